#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"
#include "masterdata/worktime/working_hour_table.h"

class TDmod;

// Writing working-hour tables: each call is one action in the shared timesheet
// transaction, committed once.
namespace WorkingHourTables {

inline const CodeTable kTable{QStringLiteral("PUANBILGI")};

// The plans that name a table keep it from being deleted.
const QList<DefinitionUse>& uses();

// Every table in code order.
QList<WorkingHourTable> list(TDmod& dmod);
// The names of the band and threshold lookups: every payroll field, in the order the
// table gives them.
QStringList payrollFieldNames(TDmod& dmod);

// The checks in their order (name empty, name taken, entry and exit times, pay bands),
// then the table under the next code.
WorkingHourCheck insert(TDmod& dmod, const WorkingHourEntry& entry);
// The same checks (the name taken by another table only); then the table of the code
// is replaced under the same code, so the plans that name it keep it.
WorkingHourCheck change(TDmod& dmod, qint64 code, const QString& currentName, const WorkingHourEntry& entry);
// Refused (uses answered) while a plan names the table (any table for removeAll).
QStringList remove(TDmod& dmod, qint64 code);
QStringList removeAll(TDmod& dmod);

// The fields' texts of a stored table, payroll fields by name.
WorkingHourEntry entryOfTable(TDmod& dmod, const WorkingHourTable& table);

} // namespace WorkingHourTables

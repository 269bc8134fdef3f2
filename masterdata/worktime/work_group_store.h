#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"

class TDmod;
struct WorkGroup;

// Writing work groups: each call is one action.
namespace WorkGroups {

inline const CodeTable kTable{QStringLiteral("GRUP")};

enum class Check { Ok, EmptyName, NameTaken, MissingWorkingTime };

// Pay periods name a group and keep it from being deleted.
const QList<DefinitionUse>& uses();

// Every group, in the order the table gives them.
QList<WorkGroup> list(TDmod& dmod);

// Checks in the order name empty, name taken, period or daily time missing; then
// stores the group under the next code.
Check insert(TDmod& dmod, const WorkGroup& group);
// The same checks (the name taken by another group only), then every column but KOD.
Check change(TDmod& dmod, qint64 code, const QString& currentName, const WorkGroup& group);
// Deletes the group with its yearly plan rows and takes it off its persons; refused
// (the uses answered) while pay periods name it.
QStringList remove(TDmod& dmod, qint64 code);

} // namespace WorkGroups

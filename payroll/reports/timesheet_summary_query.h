#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/db/result_set.h"
#include "core/report/report_variables.h"
#include "personnel/filters/org_units.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The summary timesheet ("Özet Puantaj"): per day and organisation unit of one kind, how many
// PUANTAJ rows there are and how many of them carry absence, lateness, early leaving, missing
// time and each payroll item. The unit is the person's current one (KIMLIK), not the
// department the timesheet row kept.
namespace TimesheetSummary {

// "Gruplandırma", in the order of its list: group, department, position, status, service,
// company.
QStringList groupingCaptions();
OrgUnit groupingUnit(int index);
// The report's caption of the kind: "Grup Adı", "Bölüm Adı", ...
QString groupingTitle(OrgUnit unit);

struct Query {
    QDate from; // both days included
    QDate to;
    OrgUnit grouping = OrgUnit::Department;
    SqlCondition persons; // the report filter's conditions on KIMLIK
};

// TARIH, AD (the unit's name, null for persons without one), DEV, GEC, ERKEN, EKSIK, MEVC,
// then SAAT<k> per payroll field in code order; one row per day and unit name.
ResultSet rows(TDmod& dmod, const Query& query);

// The payroll items' counts as detail rows (frxDBDataset2), so that a template prints them
// across whatever the installation's items: per row of the counts and payroll item in code
// order, TARIH and AD of the row, BASLIK (the item's short caption, its name when it has none)
// and SAYI.
ResultSet itemRows(TDmod& dmod, const ResultSet& counts);

// Gruplama: the caption of the kind; BASTAR and BITTAR: the days counted.
ReportVariables variables(const Query& query);

} // namespace TimesheetSummary

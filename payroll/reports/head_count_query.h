#pragma once

#include <QString>

#include "core/db/result_set.h"
#include "core/report/report_variables.h"
#include "personnel/filters/org_units.h"

class TDmod;

// How many persons belong to each unit of one organisation table, as the head-count report
// prints them: COUNT and AD (the unit's name), one row per unit code that has persons.
namespace HeadCountQuery {

enum class Employment {
    Active, // "Aktif Çalışan": no leaving date
    Left,   // "İşten Ayrılanlar"
    All     // "Tümü"
};

// Persons whose unit code has no row in the table are not counted; units of the same name
// but different codes stay apart.
ResultSet rows(TDmod& dmod, OrgUnit unit, Employment employment);

// The state as the window offers it: "Aktif Çalışan", "İşten Ayrılanlar", "Tümü".
QString employmentName(Employment employment);

// CALISMA: the state's name, which the templates print under their title, so that the counts
// of the employed and of everyone do not read alike.
ReportVariables variables(Employment employment);

// The unit's template: its table name followed by "S" ("BOLUMS").
QString templateName(OrgUnit unit);

} // namespace HeadCountQuery

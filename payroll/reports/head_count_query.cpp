/*
 * Counts persons per organisation unit with one grouped query, and supplies the state's caption
 * and the template name for printing it. rows takes the table and column of the chosen unit and
 * splices in the employment filter. variables names the state on the printout, so it needs the
 * same Employment that rows was given.
 */
#include "payroll/reports/head_count_query.h"

#include "core/data/data_module.h"
#include "core/db/sql_name.h"

namespace HeadCountQuery {

namespace {

QString employmentCondition(Employment employment)
{
    switch (employment) {
    case Employment::Active:
        return QStringLiteral(" where k.ICTARIH is null");
    case Employment::Left:
        return QStringLiteral(" where k.ICTARIH is not null");
    case Employment::All:
        break;
    }
    // All adds no where clause, so %3 in the query becomes empty.
    return {};
}

} // namespace

ResultSet rows(TDmod& dmod, OrgUnit unit, Employment employment)
{
    // A table or column name cannot be bound as a query parameter, so both go into the text
    // through SqlName::identifier. The inner join drops null codes, so count(k.%2) counts each
    // joined person row.
    const QString table = SqlName::identifier(orgUnitTable(unit));
    const QString column = SqlName::identifier(orgUnitColumn(unit));
    // The engine names the count COUNT.
    return dmod.read(QStringLiteral("select count(k.%2), u.AD from KIMLIK k join %1 u on k.%2 = u.KOD%3"
                                    " group by k.%2, u.AD")
                         .arg(table, column, employmentCondition(employment)));
}

QString employmentName(Employment employment)
{
    switch (employment) {
    case Employment::Active:
        return QStringLiteral("Aktif Çalışan");
    case Employment::Left:
        return QStringLiteral("İşten Ayrılanlar");
    case Employment::All:
        break;
    }
    return QStringLiteral("Tümü");
}

ReportVariables variables(Employment employment)
{
    ReportVariables out;
    out.set(QStringLiteral("CALISMA"), employmentName(employment));
    return out;
}

QString templateName(OrgUnit unit)
{
    return orgUnitTable(unit) + u'S';
}

} // namespace HeadCountQuery

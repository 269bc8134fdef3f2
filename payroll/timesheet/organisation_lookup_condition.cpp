/*
 * Turns the names chosen in the organisation lookups into conditions on KIMLIK and lists the names
 * there are to choose from. One loop over a constant table serves all six lookups: a member
 * pointer picks the chosen name, a query finds its code, and term and value are added together so
 * that placeholders and parameters stay in step. The lists are read through the data module, not
 * the run's transaction, and leave out empty names.
 */
#include "payroll/timesheet/organisation_lookup_condition.h"

#include <optional>

#include "core/data/data_module.h"
#include "core/db/statement.h"

namespace {

struct Lookup {
    QString OrganisationLookups::*name;
    const char* table;
    // The column of KIMLIK that holds the code; it differs from the table's name for FIRMA, whose
    // code stands in SIRKET.
    const char* column;
};

// In the order the run joins them.
const Lookup kLookups[] = {
    {&OrganisationLookups::group, "GRUP", "GRUP"},      {&OrganisationLookups::department, "BOLUM", "BOLUM"},
    {&OrganisationLookups::status, "DURUM", "DURUM"},   {&OrganisationLookups::service, "SERVIS", "SERVIS"},
    {&OrganisationLookups::position, "GOREV", "GOREV"}, {&OrganisationLookups::company, "FIRMA", "SIRKET"},
};

std::optional<qint64> codeOfName(Transaction& transaction, const char* table, const QString& name)
{
    // A table name cannot be bound as a parameter, so it is put into the text from the constants
    // above.
    Statement select(transaction,
                     QStringLiteral("select KOD, AD from %1 where AD = ?").arg(QLatin1String(table)));
    select.setText(0, name);
    select.execute();
    if (!select.fetch() || select.getText(1).value_or(QString()).isEmpty())
        return std::nullopt;
    return select.getInt(0);
}

QStringList namesOf(TDmod& dmod, const char* table)
{
    QStringList names;
    const ResultSet rows = dmod.read(QStringLiteral("select AD from %1").arg(QLatin1String(table)));
    for (const QVariantList& row : rows.rows())
        if (!row.value(0).toString().isEmpty())
            names << row.value(0).toString();
    return names;
}

} // namespace

SqlCondition organisationLookupCondition(Transaction& transaction, const OrganisationLookups& lookups)
{
    SqlCondition condition;
    for (const Lookup& lookup : kLookups) {
        const QString& name = lookups.*lookup.name;
        if (name.isEmpty())
            continue;
        if (const std::optional<qint64> code = codeOfName(transaction, lookup.table, name))
            condition.add(QStringLiteral("KIMLIK.%1 = ?").arg(QLatin1String(lookup.column)), {*code});
    }
    return condition;
}

OrganisationLookupNames organisationLookupNames(TDmod& dmod)
{
    OrganisationLookupNames names;
    names.groups = namesOf(dmod, "GRUP");
    names.departments = namesOf(dmod, "BOLUM");
    names.services = namesOf(dmod, "SERVIS");
    names.companies = namesOf(dmod, "FIRMA");
    names.statuses = namesOf(dmod, "DURUM");
    names.positions = namesOf(dmod, "GOREV");
    return names;
}

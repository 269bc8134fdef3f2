/*
 * Maps each organisation unit to its code table and person column, and reads the codes and names
 * in those tables. loadOrgUnitLists calls orgUnitEntries once per unit. A name becomes a code
 * either by a fresh query in orgCodeOfName or by a scan of a loaded list in orgCodeInList;
 * orgUnitCondition then turns a code into a bound comparison.
 */
#include "personnel/filters/org_units.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace {

// Table and column are kept apart because they differ for Company: table FIRMA, column SIRKET.
struct UnitNames {
    const char* table;
    const char* column;
};

// By OrgUnit.
constexpr UnitNames kUnitNames[] = {{"GRUP", "GRUP"},   {"BOLUM", "BOLUM"},   {"GOREV", "GOREV"},
                                    {"DURUM", "DURUM"}, {"SERVIS", "SERVIS"}, {"FIRMA", "SIRKET"}};

} // namespace

QString orgUnitTable(OrgUnit unit)
{
    return QString::fromLatin1(kUnitNames[size_t(unit)].table);
}

QString orgUnitColumn(OrgUnit unit)
{
    return QString::fromLatin1(kUnitNames[size_t(unit)].column);
}

QList<OrgUnitEntry> orgUnitEntries(TDmod& dmod, OrgUnit unit, OrgOrder order)
{
    // KOD after the name settles the order of rows with equal names.
    const QString orderBy = order == OrgOrder::ByName
                                ? SqlName::nameOrder(QStringLiteral("AD")) + QStringLiteral(", KOD")
                                : QStringLiteral("KOD");
    const ResultSet rows = dmod.read(QStringLiteral("select KOD, AD from %1 order by %2")
                                         .arg(SqlName::identifier(orgUnitTable(unit)), orderBy));
    QList<OrgUnitEntry> entries;
    entries.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows())
        entries.append({row.value(0).toLongLong(), row.value(1).toString()});
    return entries;
}

OrgUnitLists loadOrgUnitLists(TDmod& dmod, OrgOrder order)
{
    OrgUnitLists lists;
    for (OrgUnit unit : kOrgUnits)
        lists[size_t(unit)] = orgUnitEntries(dmod, unit, order);
    return lists;
}

std::optional<qint64> orgCodeOfName(TDmod& dmod, OrgUnit unit, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // Rows may share a name; the lowest code is taken, so a name on codes 4 and 9 gives 4.
    const QVariant code =
        dmod.readValue(QStringLiteral("select first 1 KOD from %1 where AD = ? order by KOD")
                           .arg(SqlName::identifier(orgUnitTable(unit))),
                       {name});
    // Null counts as no match; toLongLong would turn it into 0, which could pass for a code.
    if (code.isNull())
        return std::nullopt;
    return code.toLongLong();
}

std::optional<qint64> orgCodeInList(const QList<OrgUnitEntry>& entries, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // Both load orders place equal names by rising KOD, so the first match has the lowest code.
    for (const OrgUnitEntry& entry : entries) {
        if (entry.name == name)
            return entry.code;
    }
    return std::nullopt;
}

SqlCondition orgUnitCondition(OrgUnit unit, qint64 code, const QString& qualifier)
{
    return {qualifiedColumn(qualifier, orgUnitColumn(unit)) + QStringLiteral(" = ?"), {code}};
}

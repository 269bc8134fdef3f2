/*
 * Counts timesheet rows per day and organisation unit, then unfolds the counts of the payroll
 * items for the report. rows() builds one grouped statement whose SAAT columns depend on the codes
 * in BORDRO. itemRows() takes that result and finds the same columns by name, so it has to run
 * after rows() and on its result. The captions, the units and the window's list index are tied
 * together by their order alone.
 */
#include "payroll/reports/timesheet_summary_query.h"

#include "core/data/data_module.h"
#include "core/db/sql_name.h"

namespace TimesheetSummary {

namespace {

// Runs parallel to groupingCaptions(): position 1 is Department here and "Bölüm" there. A change
// to one order needs the same change in the other.
constexpr OrgUnit kGroupings[] = {OrgUnit::Group,  OrgUnit::Department, OrgUnit::Position,
                                  OrgUnit::Status, OrgUnit::Service,    OrgUnit::Company};

} // namespace

QStringList groupingCaptions()
{
    return {QStringLiteral("Grup"),  QStringLiteral("Bölüm"),  QStringLiteral("Görev"),
            QStringLiteral("Durum"), QStringLiteral("Servis"), QStringLiteral("Firma")};
}

OrgUnit groupingUnit(int index)
{
    // An index outside the table, such as the -1 of a combo box without a selection, gives
    // Department.
    return index >= 0 && index < int(std::size(kGroupings)) ? kGroupings[index] : OrgUnit::Department;
}

QString groupingTitle(OrgUnit unit)
{
    switch (unit) {
    case OrgUnit::Group:
        return QStringLiteral("Grup Adı");
    // Department shares the title after the switch, which also serves a value outside the
    // enumeration.
    case OrgUnit::Department:
        break;
    case OrgUnit::Position:
        return QStringLiteral("Görev Adı");
    case OrgUnit::Status:
        return QStringLiteral("Durum Adı");
    case OrgUnit::Service:
        return QStringLiteral("Servis Adı");
    case OrgUnit::Company:
        return QStringLiteral("Firma Adı");
    }
    return QStringLiteral("Bölüm Adı");
}

ResultSet rows(TDmod& dmod, const Query& query)
{
    const QString unitName = SqlName::identifier(orgUnitTable(query.grouping)) + QStringLiteral(".AD");
    // count(column) passes over nulls while count(*) takes each row, so of 20 rows with 3 filled
    // GECS, GEC is 3 and MEVC is 20.
    QString columns = QStringLiteral("PUANTAJ.TARIH, ") + unitName +
                      QStringLiteral(", count(PUANTAJ.DEVAMSIZLIKS) as DEV, count(PUANTAJ.GECS) as GEC, "
                                     "count(PUANTAJ.ERKENS) as ERKEN, count(PUANTAJ.EKSIKS) as EKSIK, "
                                     "count(*) as MEVC");
    const ResultSet fields = dmod.read(QStringLiteral("select KOD from BORDRO order by KOD"));
    for (int f = 0; f < fields.rowCount(); ++f) {
        const QString text = SqlName::withCode(QStringLiteral("SAAT"), fields.value(f, 0).toLongLong());
        // arg() replaces both %1, so the count carries the name of the column it counts.
        // itemRows() looks it up under that name.
        columns += QStringLiteral(", count(PUANTAJ.%1) as %1").arg(text);
    }
    const SqlCondition where =
        allOf({{QStringLiteral("PUANTAJ.TARIH between ? and ?"), {query.from, query.to}}, query.persons});
    // Only the person and the unit counted: the filter's conditions are on the person, and every other
    // unit's join would cost a look-up a row for nothing.
    const QString unitTable = SqlName::identifier(orgUnitTable(query.grouping));
    // Left joins keep timesheet rows whose person or unit is not found; they are counted under a
    // null unit name.
    const QString from =
        QStringLiteral(" from PUANTAJ left join KIMLIK on PUANTAJ.PKNO = KIMLIK.PKNO left join ") +
        unitTable + QStringLiteral(" on KIMLIK.") + SqlName::identifier(orgUnitColumn(query.grouping)) +
        QStringLiteral(" = ") + unitTable + QStringLiteral(".KOD");
    // Grouping goes by the unit's name, not its code, so two units with the same name share one
    // row per day.
    return dmod.read(QStringLiteral("select ") + columns + from + where.whereClause() +
                         QStringLiteral(" group by PUANTAJ.TARIH, ") + unitName,
                     where.values);
}

ResultSet itemRows(TDmod& dmod, const ResultSet& counts)
{
    QList<std::pair<QString, QString>> items; // caption, count column
    const ResultSet fields = dmod.read(QStringLiteral("select KOD, KAD, AD from BORDRO order by KOD"));
    for (int f = 0; f < fields.rowCount(); ++f) {
        const QString shortName = fields.value(f, 1).toString();
        // The column name is built just as in rows(), from the same code, so that the lookup below
        // meets the alias given there.
        items.append({shortName.isEmpty() ? fields.value(f, 2).toString() : shortName,
                      SqlName::withCode(QStringLiteral("SAAT"), fields.value(f, 0).toLongLong())});
    }
    QList<QVariantList> out;
    out.reserve(counts.rowCount() * items.size());
    for (int r = 0; r < counts.rowCount(); ++r) {
        // Each item gets a row even where its count is 0, so 60 count rows and 4 items make 240
        // detail rows.
        for (const auto& [caption, column] : items)
            out.append({counts.value(r, QStringLiteral("TARIH")), counts.value(r, QStringLiteral("AD")),
                        caption, counts.value(r, column)});
    }
    return ResultSet(
        {QStringLiteral("TARIH"), QStringLiteral("AD"), QStringLiteral("BASLIK"), QStringLiteral("SAYI")},
        out);
}

ReportVariables variables(const Query& query)
{
    ReportVariables v = ReportVariables::dateRange(query.from, query.to);
    v.set(QStringLiteral("Gruplama"), groupingTitle(query.grouping));
    return v;
}

} // namespace TimesheetSummary

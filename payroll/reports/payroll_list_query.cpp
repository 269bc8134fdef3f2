/*
 * Builds and runs the select behind the payroll lists and pay slips. rows starts from the fixed
 * columns, appends those that vary with BORDRO and the extra kinds, and then filters by period,
 * person and employment. Because the column list depends on table contents, the fields and kinds
 * are fetched before the main query is put together.
 */
#include "payroll/reports/payroll_list_query.h"

#include <QStringList>

#include "core/data/data_module.h"
#include "core/db/sql_name.h"
#include "masterdata/organisation/extra_kind.h"

namespace PayrollListQuery {

namespace {

// k.AD, b.AD and g.AD share one name, so their sequence decides which becomes AD1 and which AD2.
// NET is null if either remainder is null.
const QString kFixedColumns = QStringLiteral(
    "k.PKNO, k.AD, k.SOYAD, k.MAAS, k.BHNO, k.SSKNO, k.IGTARIH, k.ICTARIH, k.SICILNO, k.MSUCRET, "
    "k.NSUCRET, u.BASTAR, u.BITTAR, u.DEVG, u.DEVS, u.DEVU, u.DEVCEZAS, u.DEVCEZAU, u.GECG, u.GECS, "
    "u.GECU, u.GECCEZAS, u.GECCEZAU, u.EKG, u.EKS, u.EKU, u.EKCEZAS, u.EKCEZAU, u.ERG, u.ERS, u.ERU, "
    "u.ERCEZAS, u.ERCEZAU, u.EKKES, u.EKKAZ, u.YOLU, u.YEMEKU, u.DEVIR, u.AYS, u.AYU, u.TOPEKS, u.NCGUN, "
    "u.NCSAAT, u.NCUCRET, u.NCODENEN, u.NCKALAN, u.NCMAAS, u.FMSAAT, u.FMUCRET, u.FMODENEN, u.FMKALAN, "
    "(u.NCKALAN + u.FMKALAN) as NET, b.AD, g.AD");

// The card orders two persons of one name, who would otherwise come in any order.
QString orderBy(Order order)
{
    switch (order) {
    case Order::CardNo:
        return QStringLiteral("k.PKNO");
    case Order::NameSurname:
        return SqlName::nameOrder(QStringLiteral("k.AD")) + QStringLiteral(", ") +
               SqlName::nameOrder(QStringLiteral("k.SOYAD")) + QStringLiteral(", k.PKNO");
    case Order::SurnameName:
        break;
    }
    return SqlName::nameOrder(QStringLiteral("k.SOYAD")) + QStringLiteral(", ") +
           SqlName::nameOrder(QStringLiteral("k.AD")) + QStringLiteral(", k.PKNO");
}

} // namespace

ResultSet rows(TDmod& dmod, const Query& query)
{
    QStringList columns{kFixedColumns};
    const ResultSet fields = dmod.read(QStringLiteral("select KOD from BORDRO order by KOD"));
    for (int f = 0; f < fields.rowCount(); ++f) {
        const qint64 code = fields.value(f, 0).toLongLong();
        // Three columns per field: two fields and one extra kind add 2 * 3 + 1 = 7 columns.
        for (const char* stem : {"SAAT", "GUN", "UCRET"})
            columns << QStringLiteral("u.") + SqlName::withCode(QString::fromLatin1(stem), code);
    }
    for (const ExtraKind& kind : ExtraKinds::list(dmod))
        columns << QStringLiteral("u.") + ExtraKinds::columnName(kind.id);

    // The period has to match a wage row exactly, whereas employment needs an overlap. For 1 to 31
    // March, someone who left on 1 March is kept, while someone who left on 28 February or starts
    // on 1 April is not. The inner brackets matter because "and" binds tighter than "or".
    const SqlCondition where =
        allOf({{QStringLiteral("u.BASTAR = ? and u.BITTAR = ?"), {query.from, query.to}},
               query.persons,
               {QStringLiteral("(k.ICTARIH is null or k.ICTARIH >= ?) and k.IGTARIH <= ?"),
                {query.from, query.to}}});
    // One arg call fills the three places together, so percent signs in inserted text are not
    // replaced again.
    return dmod.read(QStringLiteral("select %1 from KIMLIK k join BOLUM b on b.KOD = k.BOLUM "
                                    "join UCRETLER u on u.PKNO = k.PKNO join GRUP g on g.KOD = k.GRUP%2 "
                                    "order by %3")
                         .arg(columns.join(QStringLiteral(", ")), where.whereClause(), orderBy(query.order)),
                     where.values);
}

ReportVariables variables(const QDate& from, const QDate& to)
{
    return ReportVariables::dateRange(from, to);
}

} // namespace PayrollListQuery

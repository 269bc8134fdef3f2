/*
 * Builds and runs the select behind the extra items report. Date range, person conditions and
 * optional kind are merged into one where clause, whose values are passed along in the matching
 * order.
 */
#include "payroll/reports/extra_items_report_query.h"

#include "core/data/data_module.h"
#include "core/db/sql_name.h"

namespace ExtraItemsReportQuery {

ResultSet rows(TDmod& dmod, const Query& query)
{
    QList<SqlCondition> parts{{QStringLiteral("e.ISTAR between ? and ?"), {query.from, query.to}},
                              query.persons};
    if (query.kind)
        parts << SqlCondition{QStringLiteral("e.EXTURID = ?"), {*query.kind}};
    const SqlCondition where = allOf(parts);
    // Both names always sort; the order setting just decides which comes first.
    const QString name = SqlName::nameOrder(QStringLiteral("k.AD"));
    const QString surname = SqlName::nameOrder(QStringLiteral("k.SOYAD"));
    const QString names = query.order == Order::NameSurname ? name + QStringLiteral(", ") + surname
                                                            : surname + QStringLiteral(", ") + name;
    // Card number comes last in the sort to give people of the same name a fixed order. The left
    // joins keep entries that lack a person, department or kind.
    return dmod.read(
        QStringLiteral("select k.PKNO, k.AD, k.SOYAD, k.MAAS, k.IGTARIH, e.VERTAR, e.ISTAR, e.MIKTAR, "
                       "e.ACIKLAMA, b.AD, t.EXTURID, t.AD from EXUCRET e "
                       "left join KIMLIK k on e.PERID = k.PS left join BOLUM b on k.BOLUM = b.KOD "
                       "left join EXTUR t on e.EXTURID = t.EXTURID%1 "
                       "order by e.ISTAR, t.EXTURID, %2, k.PKNO")
            .arg(where.whereClause(), names),
        where.values);
}

} // namespace ExtraItemsReportQuery

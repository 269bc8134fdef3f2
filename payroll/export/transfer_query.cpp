#include "payroll/export/transfer_query.h"

#include <QStringList>

#include "core/data/data_module.h"
#include "core/db/sql_name.h"

namespace TransferQuery {

namespace {

QString personColumns(TDmod& dmod)
{
    const ResultSet names =
        dmod.read(QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf "
                                 "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                 "where rf.rdb$relation_name = ? and f.rdb$field_type <> 261 "
                                 "order by rf.rdb$field_position"),
                  {QStringLiteral("KIMLIK")});
    QStringList columns;
    for (int r = 0; r < names.rowCount(); ++r)
        columns << QStringLiteral("kimlik.") + SqlName::identifier(names.value(r, 0).toString());
    return columns.join(QStringLiteral(", "));
}

} // namespace

QString orderClause(Order order)
{
    // The card breaks ties, so two persons of the same name or hire day never interleave;
    // the entry time orders the rows of a day split between departments.
    const QString person = QStringLiteral("puantaj.pkno,puantaj.tarih,puantaj.giris");
    switch (order) {
    case Order::CardNo:
        return QStringLiteral(" order by kimlik.pkno,") + person;
    case Order::NameSurname:
        return QStringLiteral(" order by %1,%2,")
                   .arg(SqlName::nameOrder(QStringLiteral("kimlik.AD")),
                        SqlName::nameOrder(QStringLiteral("kimlik.SOYAD"))) +
               person;
    case Order::SurnameName:
        return QStringLiteral(" order by %1,%2,")
                   .arg(SqlName::nameOrder(QStringLiteral("kimlik.SOYAD")),
                        SqlName::nameOrder(QStringLiteral("kimlik.AD"))) +
               person;
    case Order::HireDate:
        return QStringLiteral(" order by kimlik.igtarih,") + person;
    }
    return {};
}

ResultSet rows(TDmod& dmod, const Query& query)
{
    const QString sql = QStringLiteral("select puantaj.*, ") + personColumns(dmod) +
                        QStringLiteral(", ucretler.* from puantaj "
                                       "left join kimlik on kimlik.pkno = puantaj.pkno "
                                       "left join ucretler on ucretler.pkno = puantaj.pkno "
                                       "where puantaj.tarih >= ? and puantaj.tarih <= ? "
                                       "and ucretler.bastar = ? and ucretler.bittar = ?") +
                        query.persons.andClause() + orderClause(query.order);
    QVariantList params{query.from, query.to, query.from, query.to};
    params += query.persons.values;
    return dmod.read(sql, params);
}

} // namespace TransferQuery

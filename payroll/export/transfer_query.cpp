#include "payroll/export/transfer_query.h"

#include "core/data/data_module.h"

namespace TransferQuery {

QString orderClause(Order order)
{
    // The card breaks ties, so two persons of the same name or hire day never interleave;
    // the entry time orders the rows of a day split between departments.
    const QString person = QStringLiteral("puantaj.pkno,puantaj.tarih,puantaj.giris");
    switch (order) {
    case Order::CardNo:
        return QStringLiteral(" order by kimlik.pkno,") + person;
    case Order::NameSurname:
        return QStringLiteral(" order by kimlik.ad,kimlik.soyad,") + person;
    case Order::SurnameName:
        return QStringLiteral(" order by kimlik.soyad,kimlik.ad,") + person;
    case Order::HireDate:
        return QStringLiteral(" order by kimlik.igtarih,") + person;
    }
    return {};
}

ResultSet rows(TDmod& dmod, const Query& query)
{
    const QString sql = QStringLiteral("select puantaj.*, kimlik.*, ucretler.* from puantaj "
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

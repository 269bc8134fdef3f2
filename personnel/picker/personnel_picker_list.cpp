#include "personnel/picker/personnel_picker_list.h"

#include "core/data/data_module.h"

namespace PersonnelPickerList {

ResultSet load(TDmod& dmod, const QString& namePrefix, Order order)
{
    QString orderBy;
    switch (order) {
    case Order::CardNo:
        orderBy = QStringLiteral("PS");
        break;
    case Order::Name:
        orderBy = QStringLiteral("AD");
        break;
    case Order::Surname:
        orderBy = QStringLiteral("SOYAD");
        break;
    case Order::HireDate:
        orderBy = QStringLiteral("IGTARIH");
        break;
    }
    QString sql = QStringLiteral("select PKNO, AD, SOYAD, IGTARIH from KIMLIK");
    QVariantList params;
    if (!namePrefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" where AD like ?");
        params << namePrefix + u'%';
    }
    sql += QStringLiteral(" order by ") + orderBy;
    return dmod.read(sql, params);
}

} // namespace PersonnelPickerList

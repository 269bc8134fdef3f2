#include "personnel/picker/personnel_picker_list.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace PersonnelPickerList {

QList<Person> load(TDmod& dmod, const QString& namePrefix, Order order)
{
    QString orderBy;
    switch (order) {
    case Order::CardNo:
        orderBy = QStringLiteral("PS");
        break;
    case Order::Name:
        orderBy = SqlName::nameOrder(QStringLiteral("AD"));
        break;
    case Order::Surname:
        orderBy = SqlName::nameOrder(QStringLiteral("SOYAD"));
        break;
    case Order::HireDate:
        orderBy = QStringLiteral("IGTARIH");
        break;
    }
    QString sql = QStringLiteral("select PKNO, AD, SOYAD, IGTARIH from KIMLIK");
    QVariantList params;
    if (!namePrefix.trimmed().isEmpty()) {
        // Against the column's own type a pattern longer than the column would be cut by
        // the engine ("string right truncation") and a letter Windows-1254 lacks refused.
        // Compared in UTF-8 with a parameter as long as the text, such a pattern simply
        // finds nobody.
        const QString pattern = namePrefix + u'%';
        sql += QStringLiteral(" where cast(AD as varchar(15) character set UTF8)"
                              " like cast(? as varchar(%1) character set UTF8)")
                   .arg(pattern.size());
        params << pattern;
    }
    sql += QStringLiteral(" order by ") + orderBy;
    const ResultSet rows = dmod.read(sql, params);
    QList<Person> persons;
    for (int r = 0; r < rows.rowCount(); ++r)
        persons.append({rows.value(r, QStringLiteral("PKNO")).toString(),
                        rows.value(r, QStringLiteral("AD")).toString(),
                        rows.value(r, QStringLiteral("SOYAD")).toString(),
                        rows.value(r, QStringLiteral("IGTARIH")).toDate()});
    return persons;
}

} // namespace PersonnelPickerList

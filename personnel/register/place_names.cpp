/*
 * Reads provinces and districts from ILILCE, building the where clause from the kind of condition
 * and an optional name prefix. districtsOf turns a province's name into a condition that list can
 * then apply.
 */
#include "personnel/register/place_names.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"

namespace PlaceNames {

Condition districtsOf(TDmod& dmod, const QString& provinceName)
{
    // If several rows share the name, the lowest KOD decides. A KOD of 3401 would give the prefix
    // 34.
    const QString code =
        dmod.readValue(QStringLiteral("select first 1 KOD from ILILCE where AD = ? order by KOD"),
                       {provinceName})
            .toString();
    return {Condition::Kind::Districts, code.left(2)};
}

QList<Place> list(TDmod& dmod, const Condition& condition, const QString& namePrefix)
{
    QString sql = QStringLiteral("select KOD, PKOD, AD from ILILCE where ");
    QVariantList params;
    switch (condition.kind) {
    case Condition::Kind::Every:
        sql += QStringLiteral("KOD is not null");
        break;
    case Condition::Kind::Provinces:
        sql += QStringLiteral("PKOD is not null");
        break;
    case Condition::Kind::Districts:
        sql += QStringLiteral("PKOD is null and KOD starting with ?");
        params << condition.codePrefix;
        break;
    }
    // Trimming only decides whether there is a prefix; the text is bound with its blanks. Its
    // value is appended after the district code because the question marks are filled in order.
    if (!namePrefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" and AD starting with ?");
        params << namePrefix;
    }
    sql += QStringLiteral(" order by KOD");
    const ResultSet rows = dmod.read(sql, params);
    QList<Place> places;
    places.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        places.append(
            {rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString()});
    return places;
}

} // namespace PlaceNames

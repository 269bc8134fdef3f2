/*
 * Turns the wide wage columns of each person into one row per payroll item, to serve as detail
 * data. It first builds the item list from BORDRO and the extra kinds, then crosses it with the
 * persons' rows, looking the values up by column name. persons must therefore carry PKNO and the
 * columns that PayrollListQuery::rows adds for these items.
 */
#include "payroll/reports/payroll_item_rows.h"

#include "core/data/data_module.h"
#include "core/db/sql_name.h"
#include "masterdata/organisation/extra_kind.h"

namespace PayrollItemRows {

ResultSet of(TDmod& dmod, const ResultSet& persons)
{
    struct Item {
        QString caption;
        QString time; // column names in the persons' rows; empty for an extra kind
        QString days;
        QString amount;
    };
    QList<Item> items;
    const ResultSet fields = dmod.read(QStringLiteral("select KOD, KAD, AD from BORDRO order by KOD"));
    for (int f = 0; f < fields.rowCount(); ++f) {
        const qint64 code = fields.value(f, 0).toLongLong();
        const QString shortName = fields.value(f, 1).toString();
        // The column names built here must match those PayrollListQuery::rows selects; both use
        // SqlName::withCode with the same stems.
        items.append({shortName.isEmpty() ? fields.value(f, 2).toString() : shortName,
                      SqlName::withCode(QStringLiteral("SAAT"), code),
                      SqlName::withCode(QStringLiteral("GUN"), code),
                      SqlName::withCode(QStringLiteral("UCRET"), code)});
    }
    // An extra kind has an amount column alone, so its time and days stay empty and become null
    // values below.
    for (const ExtraKind& kind : ExtraKinds::list(dmod))
        items.append({kind.name, {}, {}, ExtraKinds::columnName(kind.id)});

    QList<QVariantList> out;
    // Each person yields one row per item: 3 persons with 5 items make 15 rows.
    out.reserve(persons.rowCount() * items.size());
    for (int p = 0; p < persons.rowCount(); ++p) {
        const QVariant card = persons.value(p, QStringLiteral("PKNO"));
        for (const Item& item : items)
            out.append({card, item.caption, item.time.isEmpty() ? QVariant() : persons.value(p, item.time),
                        item.days.isEmpty() ? QVariant() : persons.value(p, item.days),
                        persons.value(p, item.amount)});
    }
    return ResultSet({QStringLiteral("PKNO"), QStringLiteral("BASLIK"), QStringLiteral("SAAT"),
                      QStringLiteral("GUN"), QStringLiteral("UCRET")},
                     out);
}

} // namespace PayrollItemRows

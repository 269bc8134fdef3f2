/*
 * Turns one row of the timesheet list into the report's detail rows, one per payroll item that has
 * a time. The column positions are looked up once in rowsOf and kept in the returned function, so
 * each list row is then read by position alone. That function holds its own copies and shares no
 * state with the caller.
 */
#include "payroll/reports/timesheet_report_items.h"

#include <algorithm>

#include "core/db/sql_name.h"
#include "masterdata/organisation/payroll_field.h"

namespace TimesheetReportItems {

namespace {

// The first column of the name: a name a join repeats is numbered after its first.
int columnOf(const QStringList& columns, const QString& name)
{
    // The first match wins, whatever its case, and -1 stands for a name the list doesn't have.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

struct Item {
    int column;
    QString caption;
    int overtimeMinutes; // DAKIKA<k> of an overtime item; -1 for the others
};

} // namespace

QStringList columns()
{
    return {QStringLiteral("PKNO"), QStringLiteral("TARIH"), QStringLiteral("BASLIK"), QStringLiteral("SAAT"),
            QStringLiteral("MESAIDAKIKA")};
}

DetailRowsOf rowsOf(const QStringList& listColumns, QList<PayrollField> fields)
{
    // The fields came by value, so sorting them leaves the caller's list in its order.
    std::sort(fields.begin(), fields.end(),
              [](const PayrollField& a, const PayrollField& b) { return a.code < b.code; });
    QList<Item> items;
    for (const PayrollField& field : fields) {
        const int column = columnOf(listColumns, SqlName::withCode(QStringLiteral("SAAT"), field.code));
        const int minutes =
            field.kind == QLatin1String("M")
                ? columnOf(listColumns, SqlName::withCode(QStringLiteral("DAKIKA"), field.code))
                : -1;
        // An item whose SAAT column the list lacks is dropped here and gives no detail row.
        if (column >= 0)
            items.append({column, field.shortName.isEmpty() ? field.name : field.shortName, minutes});
    }
    const int card = columnOf(listColumns, QStringLiteral("PKNO"));
    const int day = columnOf(listColumns, QStringLiteral("TARIH"));
    return [items, card, day](const QVariantList& row, QList<QVariantList>& detail) {
        for (const Item& item : items) {
            const QVariant time = row.value(item.column);
            // As the engine compares texts: trailing blanks do not count.
            const QString text = time.toString();
            // all_of holds for an empty text as well, so null, empty and blank times are all
            // skipped.
            if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; }))
                continue;
            // A card or day position of -1 is harmless to QList::value, which gives an empty
            // QVariant for it.
            detail.append({row.value(card), row.value(day), item.caption, time,
                           item.overtimeMinutes >= 0 ? row.value(item.overtimeMinutes) : QVariant()});
        }
    };
}

} // namespace TimesheetReportItems

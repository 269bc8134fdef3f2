/*
 * Turns one amount in whole kuruş into dated monthly parts and stores them, or one corrected item,
 * in EXUCRET. plan asks refusalText first, so the message and the split rest on the same limits.
 * Amounts stay unsigned whole numbers until the write, where BulkExtras::signedAmount takes the
 * kind and the kuruş for the stored value.
 */
#include "payroll/items/installments.h"

#include <cmath>

#include "core/data/data_module.h"
#include "core/db/statement.h"
#include "payroll/items/bulk_extras.h"

namespace Installments {

namespace {

// The whole count of `by` under "Adet"; none when it is no whole number from 1.
std::optional<qint64> wholeCount(double by)
{
    // The negated comparison refuses a NaN too, and the bounds hold before the cast below.
    if (!(by >= 1) || by != std::floor(by) || by > kMostInstallments)
        return std::nullopt;
    return qint64(by);
}

} // namespace

QString refusalText(qint64 amountKurus, Split split, double by)
{
    if (split == Split::Count) {
        if (!wholeCount(by))
            return QStringLiteral(
                       "Taksit adedi 1 ile %1 arasında bir tam sayı olmalıdır. Lütfen taksit adedini "
                       "kontrol ediniz..!")
                .arg(kMostInstallments);
        return {};
    }
    const qint64 unit = std::llround(by * 100);
    if (unit <= 0)
        return QStringLiteral("Taksit miktarı sıfırdan büyük olmalıdır. Lütfen taksit miktarını giriniz..!");
    // Rounds up, as the last installment may be smaller: 1000 kuruş in units of 300 give (1000 +
    // 299) / 300 = 4.
    if ((amountKurus + unit - 1) / unit > kMostInstallments)
        return QStringLiteral("Taksit sayısı %1 adedi geçemez. Lütfen taksit miktarını kontrol ediniz..!")
            .arg(kMostInstallments);
    return {};
}

std::optional<QList<Part>> plan(qint64 amountKurus, Split split, double by, const QDate& firstDate,
                                const QString& note)
{
    // Past this check the count or the unit is at least 1, so the divisions below cannot meet a
    // zero.
    if (amountKurus <= 0 || !refusalText(amountKurus, split, by).isEmpty())
        return std::nullopt;
    qint64 count = 0;
    qint64 each = 0;
    if (split == Split::Count) {
        count = *wholeCount(by);
        each = amountKurus / count;
    } else {
        // A unit above the amount shrinks to the amount, which gives a single part.
        each = std::min(std::llround(by * 100), amountKurus);
        count = (amountKurus + each - 1) / each;
    }
    QList<Part> parts;
    for (qint64 n = 1; n <= count; ++n) {
        // 1000 kuruş by a count of 3 become 333, 333 and 334; by a unit of 300 they become 300,
        // 300, 300 and 100.
        const qint64 kurus = n < count ? each : amountKurus - each * (count - 1);
        // Months are added to the first date, not to the part before: 31 January, 28 or 29
        // February, then 31 March again.
        parts.append({firstDate.addMonths(int(n - 1)), kurus,
                      (note + QString::number(n) + QStringLiteral(". Taksit")).left(30)});
    }
    return parts;
}

qint64 shownQuotient(double amount, double by)
{
    // Catches a NaN as well and keeps a zero out of the division.
    if (!(by > 0))
        return qint64(amount);
    return qint64(amount / by);
}

void InsertInstallments(TDmod& dmod, const QString& cardNo, const Item& item, const QList<Part>& parts)
{
    dmod.runAction([&](Transaction& t) {
        Statement insert(
            t, QStringLiteral("insert into EXUCRET (PERID, ISTAR, VERTAR, EXTURID, MIKTAR, ACIKLAMA) "
                              "values (?, ?, ?, ?, ?, ?)"));
        for (const Part& part : parts) {
            insert.setText(0, cardNo.trimmed());
            insert.setDay(1, part.date);
            insert.setDay(2, item.payDate);
            insert.setInt(3, item.kindId);
            insert.setDouble(4, BulkExtras::signedAmount(t, item.kindId, part.kurus));
            insert.setText(5, part.note);
            insert.execute();
        }
    });
}

void UpdateExtraItem(TDmod& dmod, qint64 id, const Item& item, const QDate& date, qint64 kurus,
                     const QString& note)
{
    dmod.runAction([&](Transaction& t) {
        Statement update(t,
                         QStringLiteral("update EXUCRET set ISTAR = ?, VERTAR = ?, EXTURID = ?, MIKTAR = ?, "
                                        "ACIKLAMA = ? where EXUCRETID = ?"));
        update.setDay(0, date);
        update.setDay(1, item.payDate);
        update.setInt(2, item.kindId);
        update.setDouble(3, BulkExtras::signedAmount(t, item.kindId, kurus));
        update.setText(4, note);
        update.setInt(5, id);
        update.execute();
    });
}

} // namespace Installments

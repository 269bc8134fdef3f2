/*
 * Carries what is left unpaid of one period's wage rows into DEVIR of another period's.
 * LoadCarryOverRows reads the source rows, carriedAmount picks the remainder to carry, and run
 * writes it for each listed person in one transaction. The list passed to run is the only link
 * between reading and writing: the source rows are not read again. Sums are made in whole kuruş,
 * so that adding two remainders brings in no binary fractions.
 */
#include "payroll/steps/carry_over.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "payroll/wages/wage_money.h"

namespace CarryOver {

namespace {

// Keeps a null apart from 0, which total() and the list's display rely on.
std::optional<double> optionalDouble(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// rowsOf reads these columns by position, so the select list and its indexes must change together.
// The inner join leaves out persons without a wage row of exactly these two dates.
const QString kRowsSql = QStringLiteral(
    "select k.PKNO, k.AD, k.SOYAD, k.GRUP, u.NCMAAS, u.NCODENEN, u.NCKALAN, u.FMUCRET, u.FMODENEN, u.FMKALAN "
    "from KIMLIK k join UCRETLER u on u.PKNO = k.PKNO where u.BASTAR = ? and u.BITTAR = ? order by k.PS");

QList<Row> rowsOf(const ResultSet& rows)
{
    QList<Row> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Row row;
        row.card = rows.value(r, 0).toString();
        row.name = rows.value(r, 1).toString();
        row.surname = rows.value(r, 2).toString();
        if (!rows.value(r, 3).isNull())
            row.group = rows.value(r, 3).toLongLong();
        row.normalDue = optionalDouble(rows.value(r, 4));
        row.normalPaid = optionalDouble(rows.value(r, 5));
        row.normalLeft = optionalDouble(rows.value(r, 6));
        row.overtime = optionalDouble(rows.value(r, 7));
        row.overtimePaid = optionalDouble(rows.value(r, 8));
        row.overtimeLeft = optionalDouble(rows.value(r, 9));
        out << row;
    }
    return out;
}

qint64 kurusOrZero(const std::optional<double>& amount)
{
    return amount ? WageMoney::kurusOf(*amount) : 0;
}

} // namespace

std::optional<double> Row::total() const
{
    if (!normalLeft && !overtimeLeft)
        return std::nullopt;
    return WageMoney::liraOf(kurusOrZero(normalLeft) + kurusOrZero(overtimeLeft));
}

double carriedAmount(const Row& row, Remainder remainder)
{
    switch (remainder) {
    case Remainder::Normal:
        return WageMoney::liraOf(kurusOrZero(row.normalLeft));
    case Remainder::Overtime:
        return WageMoney::liraOf(kurusOrZero(row.overtimeLeft));
    case Remainder::Total:
        break;
    }
    // Where both remainders are empty, total() is too, and 0 is carried.
    return WageMoney::liraOf(kurusOrZero(row.total()));
}

// Both ends belong to the period. Where periods overlap, the order by KOD makes the lowest code
// win.
std::optional<Period> periodHolding(TDmod& dmod, const QDate& day)
{
    const ResultSet rows = dmod.read(
        QStringLiteral(
            "select first 1 BASTAR, BITTAR from DONEM where BASTAR <= ? and BITTAR >= ? order by KOD"),
        {day, day});
    if (rows.isEmpty())
        return std::nullopt;
    return Period{rows.value(0, 0).toDate(), rows.value(0, 1).toDate()};
}

std::optional<Period> sourcePeriodFor(TDmod& dmod, const QDate& today)
{
    // On 15 May this asks for the period holding 15 April.
    return periodHolding(dmod, today.addDays(-30));
}

Period targetPeriodFor(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

QList<Row> LoadCarryOverRows(TDmod& dmod, const Period& source)
{
    // An invalid date gives an empty list without a read.
    if (!source.start.isValid() || !source.end.isValid())
        return {};
    return rowsOf(dmod.read(kRowsSql, {source.start, source.end}));
}

Outcome run(TDmod& dmod, const QList<Row>& rows, const Period& target, Remainder remainder,
            const std::function<void(int, int)>& progress)
{
    return dmod.runAction(
        [&](Transaction& transaction) {
            // Created inside the action, so the counts start from zero whenever the action runs.
            Outcome outcome;
            // Both statements are set up once and executed per row with new values.
            Statement exists(
                transaction,
                QStringLiteral("select count(*) from UCRETLER where PKNO = ? and BASTAR = ? and BITTAR = ?"));
            Statement update(
                transaction,
                QStringLiteral("update UCRETLER set DEVIR = ? where PKNO = ? and BASTAR = ? and BITTAR = ?"));
            for (int r = 0; r < rows.size(); ++r) {
                const Row& row = rows[r];
                exists.setText(0, row.card).setDay(1, target.start).setDay(2, target.end);
                exists.execute();
                // The count decides which tally the row goes to; a missing or null result is taken
                // as no wage row.
                const bool hasWageRow = exists.fetch() && exists.getInt(0).value_or(0) > 0;
                if (hasWageRow) {
                    // DEVIR is replaced, not added to, which is why running the same list twice
                    // leaves the same amounts.
                    update.setDouble(0, carriedAmount(row, remainder))
                        .setText(1, row.card)
                        .setDay(2, target.start)
                        .setDay(3, target.end);
                    update.execute();
                    ++outcome.updated;
                } else {
                    ++outcome.withoutWageRow;
                }
                // Called while the transaction is still open, for passed-over rows as well, so the
                // last call reports the full total.
                if (progress)
                    progress(r + 1, int(rows.size()));
            }
            return outcome;
        },
        TransactionOptions::snapshot());
}

} // namespace CarryOver

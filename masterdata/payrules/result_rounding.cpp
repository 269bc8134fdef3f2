/*
 * Reads, checks, applies and writes the one row of YUVARLA. Both loaders run the same query and
 * hand its rows to one mapping function, so a timesheet or wage run inside a transaction and the
 * settings window see the row the same way. The rounding methods only pass the stored step and
 * direction on to the shared rounding functions.
 */
#include "masterdata/payrules/result_rounding.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/text/rounding.h"
#include "masterdata/kit/definition_table.h"

namespace {

// The column order is fixed by roundingOf, which reads by position: 0 SAAT, 1 SYON, 2 UCRET, 3
// UYON.
const QString kRead = QStringLiteral("select first 1 SAAT, SYON, UCRET, UYON from YUVARLA");

std::optional<ResultRounding> roundingOf(const ResultSet& rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    ResultRounding r;
    r.minuteStep = rows.value(0, 0).toLongLong();
    r.minuteDirection = rows.value(0, 1).toString();
    r.amountStep = rows.value(0, 2).toDouble();
    r.amountDirection = rows.value(0, 3).toString();
    return r;
}

} // namespace

qint64 ResultRounding::roundOvertimeMinutes(qint64 minutes) const
{
    return RoundMinutes(minuteDirection, minutes, minuteStep);
}

double ResultRounding::roundWage(double amount) const
{
    return RoundAmount(amountDirection, amount, amountStep);
}

std::optional<ResultRounding> loadResultRounding(Transaction& transaction)
{
    return roundingOf(Sql::query(transaction, kRead));
}

std::optional<ResultRounding> loadResultRounding(TDmod& dmod)
{
    return roundingOf(dmod.read(kRead));
}

ResultRoundingProblem validateResultRounding(const ResultRounding& rounding)
{
    // The money step is tested first, so when both steps are wrong only AmountStep is reported.
    if (rounding.amountStep <= 0)
        return ResultRoundingProblem::AmountStep;
    if (rounding.minuteStep < 0)
        return ResultRoundingProblem::MinuteStep;
    return ResultRoundingProblem::None;
}

void saveResultRounding(TDmod& dmod, const ResultRounding& r)
{
    dmod.runAction([&](Transaction& t) {
        const QString table = QStringLiteral("YUVARLA");
        const ColumnValues values{{QStringLiteral("SAAT"), r.minuteStep},
                                  {QStringLiteral("UYON"), r.amountDirection},
                                  {QStringLiteral("SYON"), r.minuteDirection},
                                  {QStringLiteral("UCRET"), r.amountStep}};
        // Count and write share one transaction. The update has no row condition, so should the
        // table hold several rows they all get the same values, and the unordered "first 1" of the
        // read cannot pick a stale one.
        if (Sql::scalar(t, QStringLiteral("select count(*) from YUVARLA")).toLongLong() > 0)
            Definitions::updateAllRows(t, table, values);
        else
            Definitions::insertRow(t, table, values);
    });
}

#include "masterdata/payrules/result_rounding.h"

#include "core/data/data_module.h"
#include "core/text/rounding.h"

namespace {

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
    if (rounding.amountStep <= 0)
        return ResultRoundingProblem::AmountStep;
    if (rounding.minuteStep <= 0)
        return ResultRoundingProblem::MinuteStep;
    return ResultRoundingProblem::None;
}

void saveResultRounding(TDmod& dmod, const ResultRounding& r)
{
    dmod.runAction([&](Transaction& t) {
        const QVariantList values{r.minuteStep, r.amountDirection, r.minuteDirection, r.amountStep};
        if (Sql::scalar(t, QStringLiteral("select count(*) from YUVARLA")).toLongLong() > 0)
            Sql::execute(t, QStringLiteral("update YUVARLA set SAAT = ?, UYON = ?, SYON = ?, UCRET = ?"),
                         values);
        else
            Sql::execute(t,
                         QStringLiteral("insert into YUVARLA (SAAT, UYON, SYON, UCRET) values (?, ?, ?, ?)"),
                         values);
    });
}

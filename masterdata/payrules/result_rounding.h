#pragma once

#include <QString>

#include <optional>

class TDmod;
class Transaction;

// The one row of result roundings (YUVARLA): the daily timesheet run rounds the minutes of
// overtime payroll items by SAAT and SYON, the period wage run the wage totals by UCRET
// and UYON.
struct ResultRounding {
    qint64 minuteStep = 1;                         // SAAT
    QString minuteDirection = QStringLiteral("+"); // SYON
    double amountStep = 0.01;                      // UCRET
    QString amountDirection = QStringLiteral("+"); // UYON

    qint64 roundOvertimeMinutes(qint64 minutes) const;
    double roundWage(double amount) const;
};

// The row; none when the table is empty.
std::optional<ResultRounding> loadResultRounding(Transaction& transaction);
std::optional<ResultRounding> loadResultRounding(TDmod& dmod);

// A money step of zero or less is refused: the wage run could not round by it. A minute step of
// 0 rounds nothing (RoundMinutes leaves the minutes); one below 0 is refused.
enum class ResultRoundingProblem { None, MinuteStep, AmountStep };
ResultRoundingProblem validateResultRounding(const ResultRounding& rounding);

// Updates the row in place; a database without it gets it inserted. One action.
void saveResultRounding(TDmod& dmod, const ResultRounding& rounding);

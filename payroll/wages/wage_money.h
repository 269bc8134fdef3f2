#pragma once

#include <QtGlobal>

// Money of the wage run in whole kuruş. Stored amounts (salaries, hourly wages, items,
// payments) are doubles: they are read to six decimals, as RoundAmount reads them, and every
// product is computed exactly from that reading and rounded once to the nearest kuruş, half
// away from zero, so 600 minutes at 17002.10 per 12000 give 850.11 whatever the doubles hold.
namespace WageMoney {

// Millionths of a lira. Throws std::range_error for an amount that is not a number or is
// too large to compute with (9 × 10^12 lira or more).
qint64 microsOf(double amount);
// The amount in whole kuruş.
qint64 kurusOf(double amount);
// micros × count × numerator / denominator in whole kuruş; the denominator is above 0.
qint64 kurusOfProduct(qint64 micros, qint64 count, qint64 numerator = 1, qint64 denominator = 1);
// Whole kuruş as the double a money column holds.
double liraOf(qint64 kurus);

} // namespace WageMoney

// A rate per minute kept as an amount per so many minutes: MAAS per TSAAT, MSUCRET per 60.
struct MinuteRate {
    qint64 micros = 0;  // the amount, in millionths of a lira
    qint64 minutes = 1; // above 0

    // The money of the minutes at the factor r + r × percent / 100, in whole kuruş.
    qint64 amount(qint64 minutes, int percent = 0) const;
};

/*
 * Turns stored lira amounts into integer millionths, multiplies and divides them as 128-bit
 * integers and rounds once, at the end, to whole kuruş. Everything passes through microsOf first,
 * so its range check guards the later products.
 */
#include "payroll/wages/wage_money.h"

#include <QString>

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kMicrosPerLira = 1e6;
constexpr qint64 kMicrosPerKurus = 10000;
constexpr double kLimit = 9e12; // keeps the millionths inside 64 bits

} // namespace

namespace WageMoney {

qint64 microsOf(double amount)
{
    // Written as a negated "less than" so that NaN, for which every comparison is false, is
    // refused too.
    if (!(std::fabs(amount) < kLimit))
        throw std::range_error(
            QStringLiteral("%1 tutarı ile hesap yapılamaz.").arg(amount, 0, 'f', 2).toStdString());
    return std::llround(amount * kMicrosPerLira);
}

qint64 kurusOf(double amount)
{
    return kurusOfProduct(microsOf(amount), 1);
}

qint64 kurusOfProduct(qint64 micros, qint64 count, qint64 numerator, qint64 denominator)
{
    // The largest product (2^31 minutes × 9 × 10^18 millionths × 1099 %) stays far inside 128 bits.
    const __int128 dividend = __int128(micros) * count * numerator;
    const __int128 divisor = __int128(denominator) * kMicrosPerKurus;
    __int128 quotient = dividend / divisor;
    const __int128 remainder = dividend % divisor;
    // 600 minutes at 17002.10 per 12000 leave 85010 and a remainder of exactly half the divisor,
    // so the result is 85011.
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
        quotient += dividend < 0 ? -1 : 1;
    return qint64(quotient);
}

double liraOf(qint64 kurus)
{
    return double(kurus) / 100.0;
}

} // namespace WageMoney

qint64 MinuteRate::amount(qint64 count, int percent) const
{
    return WageMoney::kurusOfProduct(micros, count, 100 + qint64(percent), minutes * 100);
}

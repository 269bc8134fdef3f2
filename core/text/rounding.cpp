/*
 * Rounds whole numbers up or down to a multiple of a step. Minutes go in directly; amounts are
 * first turned into integer millionths, so both share the same integer arithmetic.
 */
#include "core/text/rounding.h"

#include <cmath>

namespace {

enum class Direction { Up, Down, None };

Direction directionOf(const QString& text)
{
    const QString d = text.trimmed();
    if (d == u"+")
        return Direction::Up;
    if (d == u"-")
        return Direction::Down;
    return Direction::None;
}

// value rounded to a multiple of step (> 0), towards plus or minus infinity.
qint64 roundToMultiple(qint64 value, qint64 step, Direction direction)
{
    // With value -7 and step 5 the division gives -5, which lies above the value, so the floor
    // becomes -10; rounding up then gives -5.
    qint64 floor = value / step * step;
    if (floor > value)
        floor -= step; // integer division truncates towards zero
    if (floor == value || direction == Direction::Down)
        return floor;
    return floor + step;
}

} // namespace

qint64 RoundMinutes(const QString& direction, qint64 minutes, qint64 step)
{
    const Direction d = directionOf(direction);
    if (step <= 0 || d == Direction::None)
        return minutes;
    return roundToMultiple(minutes, step, d);
}

double RoundAmount(const QString& direction, double amount, double step)
{
    // Millionths of a lira: 10^4 units to the kuruş.
    constexpr double kUnitsPerLira = 1e6;
    constexpr qint64 kUnitsPerKurus = 10000;
    constexpr double kLimit = 9e12; // keeps amount × 10^6 inside 64 bits

    const Direction d = directionOf(direction);
    // The negated comparisons also catch NaN, which fails every comparison, and leave the amount
    // as it is.
    if (d == Direction::None || !(step > 0) || !(std::fabs(amount) < kLimit) || !(step < kLimit))
        return amount;
    const qint64 stepKurus = std::llround(step * 100.0);
    if (stepKurus <= 0)
        return amount;
    const qint64 units = std::llround(amount * kUnitsPerLira);
    // For 10.005 and a step of 0.01, 10005000 units go up to 10010000, which is 1001 kuruş, or
    // 10.01.
    const qint64 rounded = roundToMultiple(units, stepKurus * kUnitsPerKurus, d);
    return double(rounded / kUnitsPerKurus) / 100.0;
}

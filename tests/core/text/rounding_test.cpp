/*
 * Checks rounding to a multiple of a step, for whole minutes and for money amounts. "+" goes to
 * the next multiple up and "-" to the next one down, and a value already on a multiple stays. An
 * unknown direction, or a step of zero or less, returns the value unchanged.
 */
#include "core/text/rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, RoundMinutes)
{
    // Up and down follow the number line, not the size: -7 by 5 gives -5 for "+" and -10 for "-".
    // Plain integer division cuts toward zero and would not tell these apart.
    const struct {
        const char* direction;
        qint64 minutes;
        qint64 step;
        qint64 rounded;
    } cases[] = {
        {"+", 31, 15, 45}, {"-", 31, 15, 30}, {"+", 45, 15, 45},     {"-", 45, 15, 45}, {"+", 0, 15, 0},
        {"+", 1, 30, 30},  {"-", 29, 30, 0},  {"+", 1441, 60, 1500}, {"+", 31, 0, 31},  {"-", 31, -15, 31},
        {"+", -7, 5, -5},  {"-", -7, 5, -10}, {"", 31, 15, 31},      {"x", 31, 15, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundMinutes(c.direction, c.minutes, c.step), c.rounded)
            << c.direction << ' ' << c.minutes << " by " << c.step;
}

TEST(Rounding, RoundAmountInWholeKurus)
{
    // 0.1 + 0.2 is slightly more than 0.3 in binary, so a bare ceiling would give 0.4.
    const struct {
        const char* direction;
        double amount;
        double step;
        double rounded;
    } cases[] = {
        {"+", 10.005, 0.01, 10.01},    {"-", 10.005, 0.01, 10.00},
        {"+", 0.1 + 0.2, 0.1, 0.3}, // an exact multiple despite the binary fraction
        {"-", 0.1 + 0.2, 0.1, 0.3},    {"+", 1234.56, 0.05, 1234.60},
        {"-", 1234.56, 0.05, 1234.55}, {"+", 1234.01, 1, 1235},
        {"-", 1234.99, 1, 1234},       {"+", 1250, 100, 1300},
        {"+", 1200, 100, 1200},        {"+", -12.34, 0.1, -12.3},
        {"-", -12.34, 0.1, -12.4},     {"+", 12.345, 0, 12.345},
        {"-", 12.345, -1, 12.345},     {"+", 12.345, 0.001, 12.345}, // under half a kuruş: no step
        {"", 12.345, 0.01, 12.345},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundAmount(c.direction, c.amount, c.step), c.rounded)
            << c.direction << ' ' << c.amount << " by " << c.step;
}

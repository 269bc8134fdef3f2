/*
 * Pins how lira amounts held as double become whole kuruş: microsOf takes the amount in,
 * MinuteRate or kurusOfProduct multiplies it, and halves round away from zero.
 */
#include "payroll/wages/wage_money.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

TEST(WageMoneyTest, RateAmountsInWholeKurusHalfAwayFromZero)
{
    // The percent comes on top of the full rate: 30000 / 12000 × 600 × 1.5 is 2250 lira, so 225000
    // kuruş, and -100 leaves nothing.
    const struct {
        double amount;
        qint64 perMinutes;
        qint64 minutes;
        int percent;
        qint64 kurus;
    } cases[] = {
        {30000, 12000, 600, 0, 150000},     // 2.5 per minute
        {30000, 12000, 600, 50, 225000},    // factor 1.5
        {90, 60, 120, 50, 27000},           // hourly 90: 120 × (1.5 + 0.75)
        {17002.10, 12000, 600, 0, 85011},   // 850.105: the half goes up
        {17002.10, 12000, -600, 0, -85011}, // and away from zero below it
        {17001.90, 12000, 600, 0, 85010},   // 850.095
        {30000.0 / 210, 60, 120, 0, 28571}, // an hourly wage with more decimals than kuruş
        {0.1 + 0.2, 1, 1, 0, 30},           // binary noise is read away
        {30000, 12000, 0, 50, 0},           {30000, 12000, 600, -100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ((MinuteRate{WageMoney::microsOf(c.amount), c.perMinutes}.amount(c.minutes, c.percent)),
                  c.kurus)
            << c.amount << " / " << c.perMinutes << " × " << c.minutes << " at " << c.percent << "%";
}

TEST(WageMoneyTest, StoredAmountsToKurusAndBack)
{
    EXPECT_EQ(WageMoney::kurusOf(10000.5), 1000050);
    EXPECT_EQ(WageMoney::kurusOf(-250), -25000);
    // Exactly half a kuruş moves away from zero on both sides; 0.004999 lies just under the half
    // and gives 0.
    EXPECT_EQ(WageMoney::kurusOf(0.005), 1);
    EXPECT_EQ(WageMoney::kurusOf(-0.005), -1);
    EXPECT_EQ(WageMoney::kurusOf(0.004999), 0);
    EXPECT_DOUBLE_EQ(WageMoney::liraOf(85011), 850.11);
    // 12.5 × 20 is 250 lira, returned as 25000 kuruş.
    EXPECT_EQ(WageMoney::kurusOfProduct(WageMoney::microsOf(12.5), 20), 25000);
}

TEST(WageMoneyTest, AmountsThatCannotBeComputedAreRefused)
{
    for (double amount : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 9e12, -1e15})
        EXPECT_THROW(WageMoney::microsOf(amount), std::range_error) << amount;
    // The largest accepted amount lies between 8.9e12 and 9e12 lira; from there on microsOf
    // throws.
    EXPECT_NO_THROW(WageMoney::microsOf(8.9e12));
}

} // namespace

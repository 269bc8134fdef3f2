/*
 * Checks Turkish dates and amounts against fixed texts, including dates that do not exist and
 * amounts that round to zero.
 */
#include "core/platform/turkish_format.h"

#include <gtest/gtest.h>

TEST(TurkishFormat, Dates)
{
    const QDate d(2026, 12, 15);
    EXPECT_EQ(TurkishFormat::shortDate(d), "15.12.2026");
    EXPECT_EQ(TurkishFormat::longDate(d), QStringLiteral("15 Aralık 2026 Salı"));
    EXPECT_EQ(TurkishFormat::mediumDate(d), QStringLiteral("15 Ara 2026 Sal"));
    EXPECT_EQ(TurkishFormat::parseShortDate("05.01.2027"), QDate(2027, 1, 5));
    EXPECT_FALSE(TurkishFormat::parseShortDate("31.02.2027").isValid());
}

TEST(TurkishFormat, Money)
{
    // Halves round away from zero as written in decimal: 2.675 is stored slightly below that
    // value, yet must give 2,68.
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {1234567.5, "1.234.567,50"}, {0.1 + 0.2, "0,30"}, {-12.345, "-12,35"}, {2.675, "2,68"},
        {999.999, "1.000,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TurkishFormat::money(c.amount), QString::fromUtf8(c.text)) << c.amount;
    EXPECT_EQ(TurkishFormat::money(0.0), QString(QChar(0x00A0)));
    // Blankness is decided after rounding: 0.004 becomes 0,00 and so shows as a no-break space.
    EXPECT_EQ(TurkishFormat::money(0.004), QString(QChar(0x00A0)));
    EXPECT_EQ(TurkishFormat::moneyWithZero(0.0), "0,00");
}

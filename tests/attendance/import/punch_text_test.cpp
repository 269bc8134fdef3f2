/*
 * Feeds the two text parsers tables of input and expected result. ParsePunchTime gives minutes
 * after midnight, ParsePunchDate a QDate, and both answer text they refuse with an empty optional
 * instead of a corrected value.
 */
#include <gtest/gtest.h>

#include "attendance/import/punch_text.h"

namespace {

TEST(ParsePunchTime, TwoDigitsEachWithinTheDay)
{
    // The result is hours * 60 + minutes, so "08:05" gives 8 * 60 + 5 = 485 and the last valid
    // minute is 1439. Blanks are not trimmed.
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"00:00", 0},
        {"08:05", 485},
        {"23:59", 1439},
        {"24:00", std::nullopt},
        {"99:00", std::nullopt},
        {"12:60", std::nullopt},
        {"8:05", std::nullopt},
        {"08:5", std::nullopt},
        {"08-05", std::nullopt},
        {"0a:05", std::nullopt},
        {" 8:05", std::nullopt},
        {"08:05 ", std::nullopt},
        {"", std::nullopt},
        {":", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePunchTime(QString::fromLatin1(c.text)), c.minutes) << c.text;
}

TEST(ParsePunchDate, RealCalendarDaysWithAFourDigitYear)
{
    // Day and month may have one digit, the year may not be shortened. 29 February passes in 2024,
    // a leap year, and fails in 2026.
    const struct {
        const char* text;
        std::optional<QDate> day;
    } cases[] = {
        {"02.03.2026", QDate(2026, 3, 2)},
        {"2.3.2026", QDate(2026, 3, 2)},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"29.02.2026", std::nullopt},
        {"31.04.2026", std::nullopt},
        {"00.01.2026", std::nullopt},
        {"01.13.2026", std::nullopt},
        {"01.01.26", std::nullopt},
        {"01.01.02026", std::nullopt},
        {" 1.01.2026", std::nullopt},
        {"..", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePunchDate(QString::fromLatin1(c.text)), c.day) << c.text;
}

} // namespace

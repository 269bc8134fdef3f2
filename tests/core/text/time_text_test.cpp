/*
 * Checks the conversions between minutes and two kinds of text. Clock text is a time of day, where
 * -1 stands for no time and is shown as "__:__"; duration text may pass 24 hours or be negative,
 * and unreadable input gives 0. Two tests send the text through a masked QLineEdit, since its
 * blanks are part of what must be read back.
 */
#include "core/text/time_text.h"

#include <gtest/gtest.h>

#include <QLineEdit>

TEST(TimeText, ClockTextToMinutes)
{
    // A blank among the hour digits is passed over, so "8_:30" is 510, but the minutes need both
    // digits.
    const struct {
        const char* text;
        int minutes;
    } cases[] = {
        {"00:00", 0},   {"08:30", 510},   {"23:59", 1439}, {"24:00", 1440}, {"160:00", 9600}, {"8:30", 510},
        {"8_:30", 510}, {"_8:30", 510},   {"__:__", -1},   {"  :  ", -1},   {":", -1},        {"", -1},
        {"12:3_", -1},  {"12:3", -1},     {"__:30", -1},   {"12:60", -1},   {"1234:00", -1},  {"ab:cd", -1},
        {"1230", -1},   {"12:30:00", -1}, {"-1:30", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClockTextToMinutes(c.text), c.minutes) << c.text;
}

TEST(TimeText, MinutesToClockText)
{
    // Whole days drop out: 1530 - 1440 = 90 gives "01:30". So 1440 prints as "00:00" although
    // "24:00" reads as 1440.
    const struct {
        int minutes;
        const char* text;
    } cases[] = {
        {0, "00:00"},    {5, "00:05"},         {510, "08:30"}, {1439, "23:59"}, {1440, "00:00"},
        {1530, "01:30"}, {2880 + 61, "01:01"}, {-1, "__:__"},  {-30, "__:__"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MinutesToClockText(c.minutes), c.text) << c.minutes;
}

TEST(TimeText, ClockFieldShowsAndReadsBackTheSameValue)
{
    QLineEdit field;
    field.setInputMask(QStringLiteral("99:99;_"));
    for (int minutes : {-1, 0, 59, 60, 510, 1439}) {
        field.setText(MinutesToClockText(minutes));
        // text() leaves out the mask's blanks and displayText() keeps them, so an empty field
        // arrives as ":" or "__:__"; both must read as -1.
        EXPECT_EQ(ClockTextToMinutes(field.text()), minutes) << minutes;
        EXPECT_EQ(ClockTextToMinutes(field.displayText()), minutes) << minutes;
    }
    field.setText(MinutesToClockText(-1));
    EXPECT_EQ(field.displayText(), "__:__");
}

TEST(TimeText, MinutesToDurationText)
{
    // The sign is written apart from the hours, otherwise -5 would lose it in "00".
    const struct {
        int minutes;
        const char* text;
    } cases[] = {
        {0, "00:00"},     {5, "00:05"},       {90, "01:30"},   {1439, "23:59"}, {1440, "24:00"},
        {9600, "160:00"}, {60000, "1000:00"}, {-90, "-01:30"}, {-5, "-00:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MinutesToDurationText(c.minutes), c.text) << c.minutes;
}

TEST(TimeText, DurationTextToMinutes)
{
    // Here a blank counts as the digit 0, so "0_8:3_" is 8 * 60 + 30 = 510, while a missing digit
    // as in "8:3" gives 0.
    const struct {
        const char* text;
        int minutes;
    } cases[] = {
        {"000:00", 0}, {"00:00", 0},    {"008:30", 510}, {"160:00", 9600}, {"1000:00", 60000},
        {"01:30", 90}, {"-01:30", -90}, {"0_8:3_", 510}, {"  :  ", 0},     {"", 0},
        {"8:3", 0},    {"01:60", 0},    {"ab:cd", 0},    {"0130", 0},      {"99999999:00", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationTextToMinutes(c.text), c.minutes) << c.text;
    for (int minutes : {0, 5, 90, 9600, 60000, -90})
        EXPECT_EQ(DurationTextToMinutes(MinutesToDurationText(minutes)), minutes) << minutes;
}

TEST(TimeText, DurationFieldReadsBackFromItsDisplayText)
{
    QLineEdit field;
    field.setInputMask(QStringLiteral("999:99;0"));
    for (int minutes : {0, 30, 510, 9600, 59999}) {
        // Padding to six characters puts each digit in its place in the mask: 510 goes in as
        // "008:30".
        field.setText(MinutesToDurationText(minutes).rightJustified(6, u'0'));
        // The mask's blank is '0', so text() would drop the zeros and give "8:3", which reads as
        // 0; only displayText() keeps them.
        EXPECT_EQ(DurationTextToMinutes(field.displayText()), minutes) << minutes;
    }
    field.clear();
    EXPECT_EQ(DurationTextToMinutes(field.displayText()), 0);
}

/*
 * Checks that PeriodDayCount, given dates or day.month.year text, counts both end days and gives 0
 * for a reversed period or an invalid date.
 */
#include "core/text/period_day_count.h"

#include <gtest/gtest.h>

TEST(PeriodDayCount, BothEndsIncluded)
{
    // 25.12.2026 to 05.01.2027 is 7 days in December plus 5 in January, 12.
    const struct {
        const char* first;
        const char* last;
        int days;
    } cases[] = {
        {"01.03.2026", "31.03.2026", 31},
        {"01.02.2028", "29.02.2028", 29},
        {"15.03.2026", "15.03.2026", 1},
        {"25.12.2026", "05.01.2027", 12},
        {"31.03.2026", "01.03.2026", 0},
        {"31.02.2026", "31.03.2026", 0},
        {"", "31.03.2026", 0},
        {"01.03.2026", "x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodDayCount(QString(c.first), QString(c.last)), c.days) << c.first << " - " << c.last;
    EXPECT_EQ(PeriodDayCount(QDate(2026, 1, 1), QDate(2026, 12, 31)), 365);
    EXPECT_EQ(PeriodDayCount(QDate(), QDate(2026, 12, 31)), 0);
}

/*
 * Checks the functions that decide which working day a punch, pair or leave counts for and where
 * it lies on that day's minute timeline. The placing functions take a working-hour table, the day
 * D and dated minutes; they are tried with one table whose timeline starts on D and one whose
 * timeline starts on D-1. Minutes run on past midnight, so 1800 is 06:00 of the timeline's second
 * day. Further tests cover the lookups that pick a shift from a minute and a table or holiday code
 * from the personal and group plans.
 */
#include "payroll/timesheet/day_model.h"

#include <gtest/gtest.h>

#include "tests/payroll/timesheet/timesheet_fixture.h"

using namespace TimesheetTest;

namespace {

// Replaces only the day window, its starting day and the shift end; the rest stays as exampleTable
// gives it. Minutes count from midnight of the day the timeline starts on, which is D-1 when
// countToNextDay is set, so the same minute names a different date under each setting.
WorkingHourTable dayTable(int dayStart, int dayEnd, bool countToNextDay, int shiftEnd = 1020)
{
    WorkingHourTable t = exampleTable();
    t.dayStart = dayStart;
    t.dayEnd = dayEnd;
    t.countToNextDay = countToNextDay;
    t.shiftEnd = shiftEnd;
    return t;
}

// Wraps the expected span in an optional, so placed and unplaced cases share one column type and
// compare directly with what the placing functions return.
std::optional<PlacedSpan> span(int start, int end)
{
    return PlacedSpan{start, end};
}

// Holds no value, which is different from a placed span of zero length.
const std::optional<PlacedSpan> kNotPlaced;

// The overlap is the earlier end less the later start, never below 0: for 700-730 and 720-750 it
// is 730 - 720 = 10. Spans that only touch, such as 480-720 and 720-750, share nothing.
TEST(TimesheetDayModel, IntervalOverlap)
{
    const struct {
        int a, b, c, d, overlap;
    } cases[] = {
        {480, 1020, 720, 750, 30}, {480, 720, 720, 750, 0},  {480, 1020, 1020, 1080, 0},
        {700, 730, 720, 750, 10},  {730, 740, 720, 750, 10}, {100, 200, 300, 400, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntervalOverlap(c.a, c.b, c.c, c.d), c.overlap)
            << c.a << "-" << c.b << " " << c.c << "-" << c.d;
}

// The result is the shift's number counted from 1, while the shifts array counts from 0; 0 means
// that no window holds the minute, as for 300 with two shifts. A window's end belongs to it, so
// 960 fits both shifts of that group and the order of the shifts decides.
TEST(TimesheetDayModel, ShiftWindowIndexOfTheWorkGroup)
{
    WorkGroup single;
    single.shifts[0] = {QStringLiteral("Tek"), 480, 960, -1};
    WorkGroup two;
    two.shifts[0] = {QStringLiteral("Sabah"), 480, 960, -1};
    two.shifts[1] = {QStringLiteral("Akşam"), 960, 1380, -1};
    WorkGroup night;
    night.shifts[0] = {QStringLiteral("Gündüz"), 480, 960, -1};
    night.shifts[1] = {QStringLiteral("Gece"), 1320, 1800, -1};
    const struct {
        const WorkGroup* group;
        int minute;
        int shift;
    } cases[] = {
        {&single, 100, 1},                                   // one shift: shift 1 also outside its window
        {&two, 960, 1},                                      // the first match wins
        {&two, 1000, 2},   {&two, 300, 0}, {&night, 120, 2}, // 120 + 1440 inside 1320-1800
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftWindowIndex(*c.group, c.minute), c.shift) << c.minute;
}

// The lookup asks the personal plan first, then the plan of the person's group for the day and
// shift, and gives 0 when neither names a table.
TEST(TimesheetDayModel, ShiftCodeForDayPrefersThePersonalPlan)
{
    TimesheetRunData run;
    TimesheetPersonData person;
    person.person.group = 4;
    const QDate other = kDay.addDays(1);
    const QDate third = kDay.addDays(2);
    run.groupPlans[4].tables.add(kDay, 1, 3);
    run.groupPlans[4].tables.add(kDay, 2, 8);
    run.groupPlans[4].tables.add(other, 1, 3);
    run.groupPlans[4].tables.add(other, 2, 8);
    // The null row comes first on purpose: the expected code is 0, so the lookup must stop at this
    // row and not go on to the 5 of the next one.
    run.groupPlans[4].tables.add(third, 1, std::nullopt);
    run.groupPlans[4].tables.add(third, 1, 5); // a second row of a key: the first decides
    // Personal rows are stored under shift 0 but answer for whichever shift is asked, so kDay
    // gives 7 for shifts 0, 1 and 2 although the group plans 3 and 8.
    person.workPlan.add(kDay, 0, 7);
    person.workPlan.add(other, 0, std::nullopt); // a null table falls back to the group's
    const struct {
        QDate day;
        int shift;
        qint64 code;
    } cases[] = {{kDay, 1, 7},  {kDay, 2, 7},  {kDay, 0, 7},  {other, 1, 3},
                 {other, 2, 8}, {other, 3, 0}, {third, 1, 0}, {kDay.addDays(5), 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ShiftCodeForDay(run, person, c.day, c.shift), c.code)
            << qPrintable(c.day.toString()) << " " << c.shift;

    // The day asked next has a null personal table, so the lookup does reach the group, and a
    // group missing from groupPlans must give 0.
    person.person.group = 5; // a group without a plan
    EXPECT_EQ(ShiftCodeForDay(run, person, other, 1), 0);
}

// Holidays follow the same precedence as tables but have no shift: the personal code 6 beats the
// group's 2, a null personal code falls back to 2, and a day in neither plan gives 0.
TEST(TimesheetDayModel, HolidayCodeForDayPrefersThePersonalPlan)
{
    TimesheetRunData run;
    TimesheetPersonData person;
    person.person.group = 4;
    const QDate other = kDay.addDays(1);
    run.groupPlans[4].holidays.add(kDay, 0, 2);
    run.groupPlans[4].holidays.add(other, 0, 2);
    person.holidayPlan.add(kDay, 0, 6);
    person.holidayPlan.add(other, 0, std::nullopt);
    EXPECT_EQ(HolidayCodeForDay(run, person, kDay), 6);
    EXPECT_EQ(HolidayCodeForDay(run, person, other), 2);
    EXPECT_EQ(HolidayCodeForDay(run, person, kDay.addDays(2)), 0);
}

// A pair is moved onto the timeline of D, then tested against the day window and cut to it. Under
// the plain table 22:00 to 06:30 becomes 1320 to 390 + 1440 = 1830, cut to 1800. Under the other
// table a time of D gets the 1440, so 08:00 becomes 1920; the cut at 2040 then applies to an entry
// on D, while an entry on D-1 keeps its exit at 2160.
TEST(TimesheetDayModel, PairBelongsToDay)
{
    const WorkingHourTable plain = dayTable(360, 1800, false);
    const WorkingHourTable nextDay = dayTable(1200, 2040, true); // 20:00 on D-1 to 10:00 on D
    const struct {
        const char* what;
        const WorkingHourTable* table;
        int entryDay; // relative to D
        const char* entry;
        int exitDay;
        const char* exit;
        std::optional<PlacedSpan> placed;
    } cases[] = {
        {"day pair", &plain, 0, "08:00", 0, "17:00", span(480, 1020)},
        {"into the next day, cut at the day end", &plain, 0, "22:00", 1, "06:30", span(1320, 1800)},
        {"early on D+1", &plain, 1, "03:00", 1, "05:00", span(1620, 1740)},
        {"ends before the day start", &plain, 0, "05:00", 0, "05:50", kNotPlaced},
        {"from D-1, entry taken as the day start", &plain, -1, "22:00", 0, "07:00", span(360, 420)},
        {"from D-1 to D-1", &plain, -1, "08:00", -1, "17:00", kNotPlaced},
        {"from D-1 to D+1", &plain, -1, "22:00", 1, "07:00", kNotPlaced},
        {"entry after the day end", &plain, 1, "06:30", 1, "08:00", kNotPlaced},
        {"entry at the day end on D", &plain, 0, "06:00", 1, "07:00", span(360, 1800)},
        {"night into D", &nextDay, -1, "22:00", 0, "06:00", span(1320, 1800)},
        {"night into D, not cut", &nextDay, -1, "22:00", 0, "12:00", span(1320, 2160)},
        {"morning of D, cut at the day end", &nextDay, 0, "08:00", 0, "12:00", span(1920, 2040)},
        {"entry of D at the day end", &nextDay, 0, "11:00", 0, "12:00", kNotPlaced},
        {"evening of D-1", &nextDay, -1, "21:00", -1, "23:00", span(1260, 1380)},
        {"D-1 ending before the day start", &nextDay, -1, "15:00", -1, "19:00", kNotPlaced},
        {"from D to D+1", &nextDay, 0, "08:00", 1, "01:00", span(1920, 2040)},
        {"on D+1", &nextDay, 1, "01:00", 1, "02:00", kNotPlaced},
    };
    for (const auto& c : cases) {
        const std::optional<PlacedSpan> placed = PairBelongsToDay(
            *c.table, kDay, kDay.addDays(c.entryDay), at(c.entry), kDay.addDays(c.exitDay), at(c.exit));
        EXPECT_EQ(placed, c.placed) << c.what;
    }
}

// A leave has one date for both its minutes, so both move together: 01:00 to 02:00 on D+1 becomes
// 1500 to 1560. When it ends with the shift, the table's shift end replaces its own end, and a
// leave starting later than that, such as 18:00 against 17:00, is not placed.
TEST(TimesheetDayModel, LeaveBelongsToDay)
{
    const WorkingHourTable plain = dayTable(360, 1800, false, 1020);
    const WorkingHourTable nextDay = dayTable(1200, 2040, true, 1800); // shift end 06:00 of D
    const struct {
        const char* what;
        const WorkingHourTable* table;
        int leaveDay;
        const char* start;
        const char* end;
        bool endsWithShift;
        std::optional<PlacedSpan> placed;
    } cases[] = {
        {"on D", &plain, 0, "10:00", "11:00", false, span(600, 660)},
        {"on D to the shift end", &plain, 0, "10:00", "11:00", true, span(600, 1020)},
        {"on D+1", &plain, 1, "01:00", "02:00", false, span(1500, 1560)},
        {"on D-1", &plain, -1, "10:00", "11:00", false, kNotPlaced},
        {"on D before the day start", &plain, 0, "04:00", "05:00", false, kNotPlaced},
        {"after the shift end, to the shift end", &plain, 0, "18:00", "19:00", true, kNotPlaced},
        {"under GUNKAY on D-1", &nextDay, -1, "22:00", "23:00", false, span(1320, 1380)},
        {"under GUNKAY on D", &nextDay, 0, "02:00", "03:00", false, span(1560, 1620)},
        // The shift end is a minute of the timeline: it is not moved again.
        {"under GUNKAY on D to the shift end", &nextDay, 0, "02:00", "03:00", true, span(1560, 1800)},
        {"under GUNKAY on D+1", &nextDay, 1, "01:00", "02:00", false, kNotPlaced},
    };
    for (const auto& c : cases) {
        const std::optional<PlacedSpan> placed = LeaveBelongsToDay(*c.table, kDay, at(c.start), at(c.end),
                                                                   c.endsWithShift, kDay.addDays(c.leaveDay));
        EXPECT_EQ(placed, c.placed) << c.what;
    }
}

// Both ends of the day window are excluded here: with a window of 360 to 1800, 06:00 on D is
// exactly 360 and 06:00 on D+1 is exactly 1800, and neither belongs.
TEST(TimesheetDayModel, PunchBelongsToDay)
{
    const WorkingHourTable plain = dayTable(360, 1800, false);
    const WorkingHourTable nextDay = dayTable(1200, 2040, true);
    const struct {
        const char* what;
        const WorkingHourTable* table;
        int punchDay;
        const char* minute;
        bool belongs;
    } cases[] = {
        {"D at 08:00", &plain, 0, "08:00", true},
        {"D-1 at 23:00", &plain, -1, "23:00", false},
        {"exactly the day start", &plain, 0, "06:00", false},
        {"D+1 at 05:00", &plain, 1, "05:00", true},
        {"exactly the day end", &plain, 1, "06:00", false},
        // Without GUNKAY a punch of D-1 is not on the timeline, whatever its minute.
        {"D-1 at 03:00", &plain, -1, "03:00", false},
        {"D+2 at 01:00", &plain, 2, "01:00", false},
        // With GUNKAY the timeline begins on D-1.
        {"GUNKAY, D-1 at 22:00", &nextDay, -1, "22:00", true},
        {"GUNKAY, D at 08:00", &nextDay, 0, "08:00", true},
        {"GUNKAY, D at 11:00", &nextDay, 0, "11:00", false},
        {"GUNKAY, D-1 at 19:00", &nextDay, -1, "19:00", false},
        {"GUNKAY, D+1 at 01:00", &nextDay, 1, "01:00", false},
        {"GUNKAY, D-2 at 22:00", &nextDay, -2, "22:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PunchBelongsToDay(*c.table, kDay, kDay.addDays(c.punchDay), at(c.minute)), c.belongs)
            << c.what;
    // A punch without a valid date belongs to no day, even when its minute would fit the window.
    EXPECT_FALSE(PunchBelongsToDay(plain, kDay, QDate(), at("08:00")));
}

TEST(TimesheetDayModel, NoTableReadsZero)
{
    const WorkingHourTable& none = NoWorkingHourTable();
    EXPECT_EQ(none.dayStart, 0);
    EXPECT_EQ(none.dayEnd, 0);
    EXPECT_EQ(none.shiftEnd, 0);
    EXPECT_EQ(none.requiredMinutes, 0);
    EXPECT_FALSE(none.countToNextDay);
    EXPECT_FALSE(PairBelongsToDay(none, kDay, kDay, at("08:00"), kDay, at("17:00")).has_value());
}

} // namespace

/*
 * Checks how a person's records and leaves are picked and sorted for one day, and how payroll
 * fields are looked up by code. DayRows is built over the person's data and then asked per day; it
 * returns pointers to rows, which the tests reduce to their SIRA numbers to compare the order.
 * PayrollFieldSet keeps the fields in the order given and refuses codes out of range or given
 * twice.
 */
#include "payroll/timesheet/day_rows.h"

#include <gtest/gtest.h>

#include "tests/payroll/timesheet/timesheet_fixture.h"

using namespace TimesheetTest;

namespace {

// Lies far outside the day offsets the cases use, so it cannot be mistaken for one.
constexpr int kNone = 1000; // no date

// A side with a date always gets a text, even when its minute is empty; that gives a punch whose
// time has no usable minute. A side without a date ignores the minute passed for it.
TimesheetRecord record(qint64 sira, int entryDay, std::optional<int> entry, int exitDay,
                       std::optional<int> exit, std::optional<qint64> department = std::nullopt)
{
    TimesheetRecord r;
    r.sira = sira;
    if (entryDay != kNone) {
        r.entryDate = kDay.addDays(entryDay);
        r.entryText = QStringLiteral("x");
        r.entryMinute = entry;
    }
    if (exitDay != kNone) {
        r.exitDate = kDay.addDays(exitDay);
        r.exitText = QStringLiteral("x");
        r.exitMinute = exit;
    }
    r.department = department;
    return r;
}

QList<qint64> siras(const QList<const TimesheetRecord*>& rows)
{
    QList<qint64> s;
    for (const TimesheetRecord* r : rows)
        s << r->sira;
    return s;
}

QList<qint64> siras(const QList<const TimesheetLeave*>& rows)
{
    QList<qint64> s;
    for (const TimesheetLeave* r : rows)
        s << r->sira;
    return s;
}

// With both dates present, the exit must fall on the entry's day or the day after, and at least
// one of them within D-1 to D+1: -2 to -1 is fetched, -2 to -2 is not. With a single date, that
// date must lie within D-1 to D+1.
TEST(TimesheetDayRows, TheThirteenDateCombinations)
{
    const struct {
        int entryDay; // relative to D; kNone: no date
        int exitDay;
        bool fetched;
    } cases[] = {
        {-2, -1, true},    {-1, -1, true},   {-1, 0, true},      {0, 0, true},      {0, 1, true},
        {1, 1, true},      {1, 2, true},     {-1, kNone, true},  {0, kNone, true},  {1, kNone, true},
        {kNone, -1, true}, {kNone, 0, true}, {kNone, 1, true},   {-2, -2, false},   {-3, -2, false},
        {2, 2, false},     {2, 3, false},    {-2, kNone, false}, {2, kNone, false}, {kNone, -2, false},
        {kNone, 2, false}, {-1, 1, false},   {0, 2, false},      {0, -1, false},    {kNone, kNone, false},
    };
    for (const auto& c : cases) {
        TimesheetPersonData data;
        data.records << record(1, c.entryDay, 480, c.exitDay, 1020);
        const DayRows rows(data);
        EXPECT_EQ(rows.records(kDay).size(), c.fetched ? 1 : 0) << c.entryDay << ", " << c.exitDay;
    }
}

// The keys apply in turn: department, entry date, exit date, entry minute, then SIRA. Record 8
// therefore precedes 7: its missing exit date sorts first and is compared before the entry minute
// that 7 lacks.
TEST(TimesheetDayRows, RecordsInTheRunsOrderWithNullsFirst)
{
    TimesheetPersonData data;
    data.records << record(1, 0, 600, 0, 700, 5) << record(2, 0, 480, 0, 560, 3)
                 << record(3, 0, 900, 0, 1000) // no department: first
                 << record(4, -1, 1320, 0, 360, 3) << record(5, kNone, {}, 0, 300, 3)
                 << record(6, 0, 480, 0, 560, 3) // a tie with 2, broken by SIRA
                 << record(7, 0, {}, 0, 560, 3)  // no entry minute: before the other minutes
                 << record(8, 0, 480, kNone, {}, 3);
    // Puts record 6 ahead of 2 in the input, so the tie comes out as 2, 6 only if SIRA is really
    // compared and not just the input order kept.
    std::swap(data.records[1], data.records[5]);
    const DayRows rows(data);
    EXPECT_EQ(siras(rows.records(kDay)), (QList<qint64>{3, 5, 4, 8, 7, 2, 6, 1}));
}

TEST(TimesheetDayRows, HourlyLeavesInDateAndMinuteOrder)
{
    TimesheetPersonData data;
    const auto leave = [&](qint64 sira, int day, std::optional<int> start, std::optional<int> end) {
        TimesheetLeave l;
        l.sira = sira;
        l.date = kDay.addDays(day);
        l.startMinute = start;
        l.endMinute = end;
        data.leaves << l;
    };
    leave(1, 0, 600, 660);
    leave(2, 1, 60, 120);
    leave(3, -1, 900, 960);
    leave(4, 0, {}, 300); // no start: first of its day
    leave(5, 0, 600, 630);
    leave(6, 0, 600, 630); // a tie with 5
    leave(7, 2, 60, 120);  // another day
    leave(8, -2, 60, 120);
    // A duration text turns leave 1 into a whole-day leave, so it drops out of the hourly list and
    // is found by wholeDayLeave instead.
    data.leaves[0].durationText = QStringLiteral("08:00"); // not hourly
    data.leaves[0].durationMinutes = 480;
    const DayRows rows(data);
    EXPECT_EQ(siras(rows.hourlyLeaves(kDay)), (QList<qint64>{3, 4, 5, 6, 2}));
    ASSERT_NE(rows.wholeDayLeave(kDay), nullptr);
    EXPECT_EQ(rows.wholeDayLeave(kDay)->sira, 1);
    EXPECT_EQ(rows.wholeDayLeave(kDay.addDays(1)), nullptr);
}

// The duration text alone is not enough: with 0 or negative minutes the leave is not reported as a
// whole-day leave.
TEST(TimesheetDayRows, AWholeDayLeaveNeedsMinutes)
{
    TimesheetPersonData data;
    for (const int minutes : {0, -5}) {
        TimesheetLeave l;
        l.sira = 10 + minutes;
        l.date = kDay;
        l.durationText = QStringLiteral("00:00");
        l.durationMinutes = minutes;
        data.leaves << l;
    }
    EXPECT_EQ(DayRows(data).wholeDayLeave(kDay), nullptr);
}

// indexOf turns a code into its position in the given list, so 3200 is at 0 because it was listed
// first. isOvertimeAt takes such a position, whereas isNormal takes the code itself and is false
// for a code not in the set.
TEST(TimesheetPayrollFieldSet, CodesFromOneTo3200)
{
    const PayrollFieldSet fields({field(3200, "M"), field(1, "N"), field(7, "B"), field(8, "")});
    EXPECT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.indexOf(3200), 0);
    EXPECT_EQ(fields.indexOf(7), 2);
    EXPECT_EQ(fields.indexOf(2), -1);
    EXPECT_EQ(fields.indexOf(0), -1);
    EXPECT_EQ(fields.indexOf(-1), -1);
    EXPECT_EQ(fields.indexOf(40000), -1);
    EXPECT_TRUE(fields.isOvertimeAt(0));
    EXPECT_TRUE(fields.isNormal(1));
    EXPECT_FALSE(fields.isNormal(7));
    EXPECT_FALSE(fields.isNormal(8));
    EXPECT_FALSE(fields.isNormal(2));
    for (const QList<PayrollField>& refused :
         {QList<PayrollField>{field(0, "N")}, QList<PayrollField>{field(3201, "N")},
          QList<PayrollField>{field(5, "N"), field(5, "M")}})
        EXPECT_THROW(PayrollFieldSet{refused}, std::invalid_argument);
}

} // namespace

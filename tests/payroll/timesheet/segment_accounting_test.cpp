/*
 * Checks the minutes that entry/exit pairs earn under a working hour table: field minutes,
 * presence, lateness, early leaving, missing time and penalties. The Accounting helper holds one
 * table and one tally; leaves are added first, then pairs() sends each pair through AccountPair,
 * and the results add up in the tally. ApplyHourlyLeaves and ComputeMissingTime are called after
 * the pairs, since they work on the tally these leave behind. Most cases start from the example
 * table, changed in one or two places.
 */
#include "payroll/timesheet/segment_accounting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/payroll/timesheet/timesheet_fixture.h"

using namespace TimesheetTest;

namespace {

struct PairSpan {
    const char* entry;
    const char* exit;
};

// The pairs of one day credited under a table, as the day step calls AccountPair.
class Accounting {
public:
    // The members are initialised in the order of their declaration, so fields must stay above
    // tally, which is built from it.
    explicit Accounting(WorkingHourTable t) : table(std::move(t)), tally(fields) {}

    // Must be called before pairs(), which builds its context once from the leaves known by then.
    Accounting& leave(const char* start, const char* end, qint64 payrollField = 3)
    {
        TimesheetLeave l;
        l.sira = m_leaves.size() + 1;
        l.date = kDay;
        l.startMinute = at(start);
        l.endMinute = at(end);
        l.field = payrollField;
        l.reason = QStringLiteral("Özel");
        m_leaves.append(l);
        return *this;
    }

    // The pointers lead into m_leaves, and a later leave() may move its elements, so a context is
    // made anew for each use and not kept.
    DayContext context() const
    {
        QList<const TimesheetLeave*> leaves;
        for (const TimesheetLeave& l : m_leaves)
            leaves.append(&l);
        return MakeDayContext(&table, fields, kDay, leaves);
    }

    // All pairs go into the same tally, so minutes add up over them and a later call carries on
    // where the last one ended.
    Accounting& pairs(std::initializer_list<PairSpan> spans, LateRule rule = LateRule::FirstPairOfDay)
    {
        const DayContext c = context();
        for (const PairSpan& p : spans) {
            tally.EntryMinute = at(p.entry);
            tally.ExitMinute = at(p.exit);
            AccountPair(tally, c, rule);
        }
        return *this;
    }

    int field(qint64 code) const { return tally.fieldMinutes(code); }

    const PayrollFieldSet fields = exampleFields();
    const WorkingHourTable table;
    TDayTally tally;

private:
    QList<TimesheetLeave> m_leaves;
};

// Changes a fresh copy of the example table, so no case sees the change of another.
WorkingHourTable withChange(const std::function<void(WorkingHourTable&)>& change)
{
    WorkingHourTable t = exampleTable();
    change(t);
    return t;
}

TEST(TimesheetSegmentAccounting, WorkedExamplesOfTheExampleTable)
{
    const WorkingHourTable example = exampleTable();
    // The break 08:10-08:20 lies between the shift start and the entry at 08:40, so the 40 minutes
    // of lateness fall to 30.
    const WorkingHourTable lateBreak =
        withChange([](WorkingHourTable& t) { t.breaks[1] = breakTime(490, 500); });
    // Moves the exit tolerance to 18:20-18:30. With the example table an exit at 17:20 or 17:30
    // would be set back to 17:00, and the minimum of the overtime band would never be reached by
    // such short overtime.
    const WorkingHourTable farTolerance = withChange([](WorkingHourTable& t) {
        t.earlyExitTolerance = 1100;
        t.lateExitTolerance = 1110;
    });
    // Lateness counts from the shift start and not from the end of the tolerance: 08:20 is 20
    // minutes late, not 10. An entry before the tolerance is left as it is, so 07:00 gives a
    // lateness of -60. Presence keeps overtime that the band refuses: 08:00 to 17:20 is 560
    // minutes, less the break 530, though field 2 gets nothing. With two pairs the early leaving
    // is that of the last exit, 16:00.
    const struct {
        const char* what;
        const WorkingHourTable* table;
        std::initializer_list<PairSpan> pairs;
        int field1, field2, late, early, presence;
    } cases[] = {
        {"entry inside the tolerance", &example, {{"08:05", "17:00"}}, 510, 0, 0, 0, 510},
        {"late and early", &example, {{"08:20", "16:30"}}, 460, 0, 20, 30, 460},
        {"overtime band", &example, {{"08:00", "19:00"}}, 510, 120, 0, 0, 630},
        {"exit inside the tolerance", &example, {{"08:00", "17:20"}}, 510, 0, 0, 0, 510},
        // Both bounds of both tolerances belong to them.
        {"entry at the early entry bound", &example, {{"07:30", "17:00"}}, 510, 0, 0, 0, 510},
        {"entry at the late entry bound", &example, {{"08:10", "17:00"}}, 510, 0, 0, 0, 510},
        {"exit at the early exit bound", &example, {{"08:00", "16:50"}}, 510, 0, 0, 0, 510},
        {"exit at the late exit bound", &example, {{"08:00", "17:30"}}, 510, 0, 0, 0, 510},
        {"overtime below the band's minimum", &farTolerance, {{"08:00", "17:20"}}, 510, 0, 0, 0, 530},
        {"overtime of exactly the band's minimum", &farTolerance, {{"08:00", "17:30"}}, 510, 30, 0, 0, 540},
        {"two pairs", &example, {{"08:00", "12:00"}, {"13:00", "16:00"}}, 420, 0, 0, 60, 420},
        {"lateness lowered by a break", &lateBreak, {{"08:40", "17:00"}}, 470, 0, 30, 0, 470},
        {"early arrival", &example, {{"07:00", "17:00"}}, 510, 0, -60, 0, 570},
    };
    for (const auto& c : cases) {
        Accounting a(*c.table);
        a.pairs(c.pairs);
        EXPECT_EQ(a.field(1), c.field1) << c.what;
        EXPECT_EQ(a.field(2), c.field2) << c.what;
        EXPECT_EQ(a.tally.Late, c.late) << c.what;
        EXPECT_EQ(a.tally.Early, c.early) << c.what;
        EXPECT_EQ(a.tally.TOPSUR, c.presence) << c.what;
        EXPECT_FALSE(a.tally.FirstPair) << c.what;
    }
}

// A leave inside the pair is taken out of the band by AccountPair, 510 - 120 = 390, and credited
// to its own field only by ApplyHourlyLeaves. A leave between the shift start and the entry
// cancels the 60 minutes of lateness, and the band holds 09:00 to 17:00 less the break, 450.
TEST(TimesheetSegmentAccounting, HourlyLeavesLowerTheBandsAndTheLateness)
{
    Accounting during(exampleTable());
    during.leave("13:00", "15:00").pairs({{"08:00", "17:00"}});
    EXPECT_EQ(during.field(1), 390);
    ApplyHourlyLeaves(during.tally, during.context());
    EXPECT_EQ(during.field(3), 120);
    EXPECT_EQ(during.tally.DayStatus, QStringLiteral("Özel"));

    Accounting before(exampleTable());
    before.leave("08:00", "09:00").pairs({{"09:00", "17:00"}});
    EXPECT_EQ(before.tally.Late, 0);
    EXPECT_EQ(before.field(1), 450);
}

TEST(TimesheetSegmentAccounting, ApplyHourlyLeavesCreditsEveryPlacedLeaveLessBreaks)
{
    Accounting a(exampleTable());
    a.leave("11:00", "13:00", 3).leave("15:00", "16:00", 5).leave("04:00", "05:00", 5);
    const QStringList reasons{QStringLiteral("Özel"), QStringLiteral("Hasta"), QStringLiteral("Görevli")};
    // leave() gives every leave the same reason, so the copy gets different ones to show which of
    // them ends up in the tally.
    DayContext c = a.context();
    ASSERT_EQ(c.leaves.size(), 2); // the leave before the day start is not placed
    c.leaves[0].reason = reasons[0];
    c.leaves[1].reason = reasons[1];
    ApplyHourlyLeaves(a.tally, c);
    EXPECT_EQ(a.field(3), 90); // 11:00-13:00 less the break 12:00-12:30
    EXPECT_EQ(a.field(5), 60);
    EXPECT_EQ(a.tally.DayStatus, reasons[1]); // the last placed leave's reason stands
}

// Early leaving is the time from the exit to the shift end, less the breaks and leaves in it.
// Taking these off for each normal band would lower it twice: an exit at 15:00 would give 120 - 30
// - 30 = 60 and not 90.
TEST(TimesheetSegmentAccounting, EarlyLeavingIsLoweredOncePerPairWhateverTheBands)
{
    // A second normal band over the pair, and a second break 16:00-16:30.
    const WorkingHourTable twoBands = withChange([](WorkingHourTable& t) {
        t.bands[2] = band(3, 600, 1020, 0, 600);
        t.breaks[1] = breakTime(960, 990);
    });
    const WorkingHourTable twoBandsOneBreak =
        withChange([](WorkingHourTable& t) { t.bands[2] = band(3, 600, 1020, 0, 600); });
    // No band holds a pair that ends before 10:00.
    const WorkingHourTable lateBand = withChange([](WorkingHourTable& t) {
        // The table keeps a normal band, since without one no early leaving would be counted at
        // all.
        t.bands[0] = band(1, 600, 1020, 0, 600);
        t.breaks[1] = breakTime(960, 990);
    });
    const struct {
        const char* what;
        const WorkingHourTable* table;
        const char* leaveStart; // nullptr: no leave
        const char* leaveEnd;
        PairSpan pair;
        int early;
    } cases[] = {
        {"the break after the exit, once", &twoBands, nullptr, nullptr, {"08:00", "15:00"}, 120 - 30},
        // The leave 15:30-17:00 holds the break: its part less breaks is 60.
        {"break and leave, once each", &twoBands, "15:30", "17:00", {"08:00", "15:00"}, 120 - 30 - 60},
        {"the leave, once", &twoBandsOneBreak, "15:30", "17:00", {"08:00", "15:00"}, 120 - 90},
        {"no band holds the pair", &lateBand, nullptr, nullptr, {"08:00", "09:20"}, 460 - 30 - 30},
        {"every break after the exit, once", &twoBands, nullptr, nullptr, {"08:00", "11:00"}, 360 - 30 - 30},
    };
    for (const auto& c : cases) {
        Accounting a(*c.table);
        if (c.leaveStart)
            a.leave(c.leaveStart, c.leaveEnd);
        a.pairs({c.pair});
        EXPECT_EQ(a.tally.Early, c.early) << c.what;
    }
}

TEST(TimesheetSegmentAccounting, PresenceOfAPairWithoutLengthIsZero)
{
    // The entry tolerance moves 07:50 to 08:00, after the exit at 07:55.
    Accounting a(exampleTable());
    a.pairs({{"07:50", "07:55"}});
    EXPECT_EQ(a.tally.TOPSUR, 0);
    EXPECT_EQ(a.field(1), 0);

    // An exit before the entry inside two breaks credits no band either.
    const WorkingHourTable twoBreaks = withChange([](WorkingHourTable& t) {
        t.breaks[0] = breakTime(850, 1050);
        t.breaks[1] = breakTime(860, 1040);
    });
    Accounting reversed(twoBreaks);
    // The pair runs for -100 minutes, and its overlap with each break, taken as exit less entry,
    // is -100 too. Without a floor at zero, taking off both breaks would turn this into a credit
    // of 100.
    reversed.pairs({{"16:40", "15:00"}});
    EXPECT_EQ(reversed.field(1), 0);
    EXPECT_EQ(reversed.tally.TOPSUR, 0);

    const struct {
        int entry, exit, presence;
    } cases[] = {{600, 600, 0}, {600, 500, 0}, {480, 1020, 510}, {700, 760, 30}};
    const PayrollFieldSet fields = exampleFields();
    for (const auto& c : cases) {
        TDayTally t(fields);
        AddPresenceMinutes(t, exampleTable(), c.entry, c.exit);
        EXPECT_EQ(t.TOPSUR, c.presence) << c.entry << "-" << c.exit;
    }
}

TEST(TimesheetSegmentAccounting, LatenessRules)
{
    // Only the day's first pair sets the lateness; the recount takes it from the span,
    // the recount of a split day keeps it.
    Accounting day(exampleTable());
    // The second entry at 13:00 would be 300 minutes after the shift start, 270 less the break,
    // but the 30 of the first pair must stand.
    day.pairs({{"08:30", "12:00"}, {"13:00", "17:00"}});
    EXPECT_EQ(day.tally.Late, 30);

    Accounting span(exampleTable());
    // The flag says that the day's first pair is already past, and LateRule::Span sets the
    // lateness all the same.
    span.tally.DayFirstPair = false;
    span.pairs({{"08:45", "17:00"}}, LateRule::Span);
    EXPECT_EQ(span.tally.Late, 45);

    Accounting kept(exampleTable());
    kept.tally.Late = 12;
    // The flag for the day's first pair is left as it was built, so it is LateRule::Keep alone
    // that saves the 12 from being replaced.
    kept.pairs({{"13:00", "17:00"}}, LateRule::Keep);
    EXPECT_EQ(kept.tally.Late, 12);

    Accounting secondRow(exampleTable());
    // This is how a later row of a split day starts: the lateness is set and the first pair is
    // past, so the default rule leaves the 10 alone.
    secondRow.tally.DayFirstPair = false;
    secondRow.tally.Late = 10;
    secondRow.pairs({{"13:00", "17:00"}});
    EXPECT_EQ(secondRow.tally.Late, 10);
}

TEST(TimesheetSegmentAccounting, LatenessAndEarlyLeavingAreCappedAtTheRequiredTime)
{
    Accounting a(exampleTable());
    // 20:00 is 720 minutes after the shift start, 690 less the break, which is held at the 510
    // required minutes. The hour still counts as overtime.
    a.pairs({{"20:00", "21:00"}});
    EXPECT_EQ(a.tally.Late, 510);
    EXPECT_EQ(a.field(2), 60);
}

TEST(TimesheetSegmentAccounting, NoNormalBandMeansNoLatenessEarlyLeavingOrMissingTime)
{
    // Field 2 is of kind "M", so both bands are now overtime. With a normal band this pair would
    // be 60 minutes late and 60 minutes early.
    const WorkingHourTable overtimeOnly = withChange([](WorkingHourTable& t) { t.bands[0].field = 2; });
    Accounting a(overtimeOnly);
    a.pairs({{"09:00", "16:00"}});
    EXPECT_EQ(a.tally.Late, 0);
    EXPECT_EQ(a.tally.Early, 0);
    ComputeMissingTime(a.tally, a.context());
    EXPECT_EQ(a.tally.Missing, 0);
    EXPECT_FALSE(HasNormalBand(overtimeOnly, a.fields));
    EXPECT_TRUE(HasNormalBand(exampleTable(), a.fields));
    // A band whose field is no payroll field is of no kind.
    const WorkingHourTable unknown = withChange([](WorkingHourTable& t) { t.bands[0].field = 77; });
    EXPECT_FALSE(HasNormalBand(unknown, a.fields));
}

// The penalty holds the minutes themselves plus the percentage of them, with the fraction cut off:
// 25 at 50 % is 25 + 12 = 37, and 0 % gives the minutes unchanged.
TEST(TimesheetSegmentAccounting, PenaltyMinutes)
{
    const struct {
        int minutes, percent, penalty;
    } cases[] = {{25, 50, 37}, {1, 50, 1}, {20, 50, 30}, {60, 0, 60}, {30, 100, 60}, {7, 33, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(PenaltyMinutes(c.minutes, c.percent), c.penalty) << c.minutes << " at " << c.percent;
}

// Missing time is what remains of the 510 required minutes after the normal and "B" fields, the
// lateness, the early leaving and the minutes of earlier rows: 460 + 20 + 30 leaves nothing, 240 +
// 240 leaves 30. It never goes below zero, and any absence sets it to zero. At 100 % the penalty
// is twice the missing time.
TEST(TimesheetSegmentAccounting, MissingTime)
{
    const WorkingHourTable penalised = withChange([](WorkingHourTable& t) { t.missingPenaltyPercent = 100; });
    const struct {
        const char* what;
        std::initializer_list<PairSpan> pairs;
        int overtime, deduction, earlierRows, absence;
        int missing, penalty;
    } cases[] = {
        {"late and early make up the day", {{"08:20", "16:30"}}, 0, 0, 0, 0, 0, 0},
        {"the gap between two pairs", {{"08:00", "12:00"}, {"13:00", "17:00"}}, 0, 0, 0, 0, 30, 60},
        {"overtime minutes do not count", {{"08:00", "12:00"}, {"13:00", "17:00"}}, 50, 0, 0, 0, 30, 60},
        {"minutes of a \"B\" field count", {{"08:00", "12:00"}, {"13:00", "17:00"}}, 0, 20, 0, 0, 10, 20},
        {"rows written before on the day count", {{"13:00", "17:00"}}, 0, 0, 240, 0, 30, 60},
        {"no missing time on a day of absence", {{"13:00", "17:00"}}, 0, 0, 0, 510, 0, 0},
        {"more than required", {{"08:00", "17:00"}}, 0, 30, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Accounting a(penalised);
        a.pairs(c.pairs);
        a.tally.addFieldMinutes(2, c.overtime);
        a.tally.addFieldMinutes(6, c.deduction);
        a.tally.Absence = c.absence;
        // The entry at 13:00 alone would bring 270 minutes of lateness, which would cover the gap
        // of 30 that this case is to show.
        if (c.earlierRows > 0) // the last row of a split day: the lateness is its first row's
            a.tally.Late = 0;
        ComputeMissingTime(a.tally, a.context(), c.earlierRows);
        EXPECT_EQ(a.tally.Missing, c.missing) << c.what;
        EXPECT_EQ(a.tally.MissingPenalty, c.penalty) << c.what;
    }
}

// The minutes of the fields are pooled and dealt out to the bands in order, each up to its
// maximum. A rest below the next band's minimum is lost: 470 gives 450 to band 1, and the
// remaining 20 go nowhere because band 2 starts at 30.
TEST(TimesheetSegmentAccounting, TotalBasedRedistribution)
{
    const PayrollFieldSet fields = exampleFields();
    const WorkingHourTable total = withChange([](WorkingHourTable& t) {
        t.totalBased = true;
        t.bands[0].maximum = 450;
    });
    const struct {
        int field1, field2;
        int expected1, expected2;
    } cases[] = {{510, 0, 450, 60},  {470, 0, 450, 0}, {480, 0, 450, 30},
                 {300, 100, 400, 0}, {450, 0, 450, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        TDayTally t(fields);
        t.setFieldMinutes(1, c.field1);
        t.setFieldMinutes(2, c.field2);
        // Set to values other than zero so that the reset by the redistribution can be seen.
        t.Late = 15;
        t.LatePenalty = 22;
        t.Early = 5;
        t.EarlyPenalty = 5;
        RedistributeTotalMinutes(t, total);
        EXPECT_EQ(t.fieldMinutes(1), c.expected1) << c.field1 << "+" << c.field2;
        EXPECT_EQ(t.fieldMinutes(2), c.expected2) << c.field1 << "+" << c.field2;
        EXPECT_EQ(t.Late + t.LatePenalty + t.Early + t.EarlyPenalty, 0);
    }

    // Two bands of one field: pooled once, and the later band's share replaces the earlier's.
    const WorkingHourTable shared = withChange([](WorkingHourTable& t) {
        t.totalBased = true;
        t.bands[0].maximum = 300;
        t.bands[1] = band(1, 1020, 1320, 0, 240);
    });
    TDayTally t(fields);
    t.setFieldMinutes(1, 400);
    RedistributeTotalMinutes(t, shared);
    // The first band takes 300 of the 400, then the second sets the field to the remaining 100.
    // Pooling the field once for each band would make 800, and the second band would end at its
    // maximum of 240.
    EXPECT_EQ(t.fieldMinutes(1), 100);

    int pool = 20;
    TDayTally below(fields);
    // Bands are numbered from 1 here, so 2 means bands[1]. The pool is emptied although nothing is
    // credited, which keeps the 20 minutes from passing on to a later band.
    DistributeTotalToSegment(below, total, 2, pool); // 20 is below band 2's minimum of 30
    EXPECT_EQ(pool, 0);
    EXPECT_EQ(below.fieldMinutes(2), 0);
}

// The two hours after 17:00 fall into a band with an unknown field and are dropped without
// disturbing field 1. Setting a day for that code must not write into the entry of another field
// either, so no element of FieldDay may become 1.
TEST(TimesheetSegmentAccounting, ACodeThatNamesNoPayrollFieldHoldsNothing)
{
    const WorkingHourTable unknown = withChange([](WorkingHourTable& t) { t.bands[1].field = 4000; });
    Accounting a(unknown);
    a.pairs({{"08:00", "19:00"}});
    EXPECT_EQ(a.field(1), 510);
    EXPECT_EQ(a.field(4000), 0);
    a.tally.setFieldDay(4000, 1);
    EXPECT_EQ(std::count(a.tally.FieldDay.begin(), a.tally.FieldDay.end(), 1), 0);
}

} // namespace

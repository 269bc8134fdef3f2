/*
 * Runs the calculation of one person's day from start to end and checks the timesheet rows and log
 * lines it produces. A test sets up the fixture's run (tables, plans, holidays, groups) and data
 * (records, leaves), then computes the day and compares fields, statuses and minutes. A day gives
 * one row per department worked in, and the day's totals are spread over its first and last row.
 * Where a test loops over cases, it resets the records or tables the previous case changed before
 * it computes again.
 */
#include "payroll/timesheet/day_step.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/payroll/timesheet/timesheet_fixture.h"

using namespace TimesheetTest;

namespace {

const QString kBayram = QStringLiteral("Bayram");

// Tables are edited in place in the fixture's run, so a change must be made before the day is
// computed.
class TimesheetDayStepTest : public TimesheetFixture {
protected:
    // Changes table 1 of the fixture.
    void changeTable(const std::function<void(WorkingHourTable&)>& change) { change(run.tables[1]); }
};

// The whole row is compared, so columns not set here must keep their defaults. The absence takes
// the required 480 minutes, and its penalty column holds them plus the table's 60, giving 540.
// Without any record the department is 0, not the person's own.
TEST_F(TimesheetDayStepTest, ADayWithoutWorkIsAnAbsence)
{
    changeTable([](WorkingHourTable& t) {
        t.requiredMinutes = 480;
        t.absencePenalty = 60;
    });
    TimesheetRow expected;
    expected.card = QStringLiteral("100");
    expected.date = kDay;
    expected.status = QStringLiteral("Devamsız");
    expected.department = 0;
    expected.absence = {QStringLiteral("08:00"), 480};
    expected.absenceFlag = 1;
    expected.absencePenalty = {QStringLiteral("09:00"), 540};
    expected.required = {QStringLiteral("08:00"), 480};
    // The values follow the order of the run's field set. An overtime field has no day value at
    // all, while the other fields have a day value of 0.
    for (int i = 0; i < run.fields.size(); ++i)
        expected.fields.append({{}, run.fields.isOvertimeAt(i) ? std::nullopt : std::optional<int>(0)});
    EXPECT_EQ(computeOneRow(), expected);
    EXPECT_TRUE(log.isEmpty());
}

// The leave outranks both punches and a holiday: only its field 5 is credited, with 480 minutes
// and one day. The pair's department 3 is ignored in favour of the person's 2, and nothing is
// required or missing.
TEST_F(TimesheetDayStepTest, AWholeDayLeaveIsTheWholeDay)
{
    addHoliday(4, kBayram, 240, 9, QStringLiteral("1"));
    const struct {
        const char* what;
        bool punches;
        bool holiday;
    } cases[] = {{"alone", false, false}, {"with punches", true, false}, {"on a holiday", false, true}};
    for (const auto& c : cases) {
        // Clears the leaves and records of the previous case; the person has to be filled in
        // again, since the group leads to the plans and the department is expected in the row.
        data = {};
        data.person.card = QStringLiteral("100");
        data.person.group = 1;
        data.person.department = 2;
        // The holiday plan is part of run, not data, so resetting data does not clear it.
        run.groupPlans[1].holidays = {};
        addWholeDayLeave(kDay, 480, 5, QStringLiteral("Yıllık İzin"));
        if (c.punches)
            addPair("08:00", "17:00", 3);
        if (c.holiday)
            planHoliday(kDay, 4);
        const TimesheetRow row = computeOneRow();
        EXPECT_EQ(minutesOf(row, 5), 480) << c.what;
        EXPECT_EQ(dayOf(row, 5), 1) << c.what;
        EXPECT_EQ(minutesOf(row, 1), 0) << c.what;
        EXPECT_EQ(minutesOf(row, 9), 0) << c.what;
        EXPECT_EQ(row.status, QStringLiteral("Yıllık İzin")) << c.what;
        EXPECT_EQ(row.absenceFlag, 0) << c.what;
        EXPECT_EQ(row.missing.minutes, 0) << c.what;
        EXPECT_EQ(row.department, 2) << c.what;
        EXPECT_EQ(row.entry, QString()) << c.what;
        EXPECT_FALSE(row.entryExit.has_value()) << c.what;
        EXPECT_EQ(row.required.minutes, 0) << c.what;
    }
}

// The kind decides whether the 240 holiday minutes are credited and how the rest of the required
// 510 is booked. Kind 1 credits them and drops the work; kind 2 credits them either way, and an
// unworked day leaves 510 - 240 = 270 as absence. Kind 3 credits them only without work, leaving
// 270 as missing time. Kinds 4 and 0 credit them only with work, so an unworked day is an absence
// of the full 510.
TEST_F(TimesheetDayStepTest, HolidayKinds)
{
    const struct {
        const char* kind;
        bool worked;
        int field1, field9, day9, absence, missing;
        const char* status;
    } cases[] = {
        {"1", true, 0, 240, 1, 0, 270, "Bayram"}, {"1", false, 0, 240, 1, 0, 270, "Bayram"},
        {"2", true, 510, 240, 1, 0, 0, "Bayram"}, {"2", false, 0, 240, 1, 270, 0, "Devamsız"},
        {"3", true, 510, 0, 0, 0, 0, "Bayram"},   {"3", false, 0, 240, 1, 0, 270, "Bayram"},
        {"4", true, 510, 240, 1, 0, 0, "Bayram"}, {"4", false, 0, 0, 0, 510, 0, "Devamsız"},
        {"0", true, 510, 240, 1, 0, 0, "Bayram"}, {"0", false, 0, 0, 0, 510, 0, "Devamsız"},
    };
    // The day keeps holiday code 4 throughout; the loop changes what that code stands for.
    planHoliday(kDay, 4);
    for (const auto& c : cases) {
        addHoliday(4, kBayram, 240, 9, QString::fromLatin1(c.kind));
        data.records.clear();
        if (c.worked)
            addPair("08:00", "17:00", 3);
        const TimesheetRow row = computeOneRow();
        const QString what = QStringLiteral("kind %1, %2").arg(c.kind, c.worked ? "worked" : "not worked");
        EXPECT_EQ(minutesOf(row, 1), c.field1) << qPrintable(what);
        EXPECT_EQ(minutesOf(row, 9), c.field9) << qPrintable(what);
        EXPECT_EQ(dayOf(row, 9), c.day9) << qPrintable(what);
        EXPECT_EQ(row.absence.minutes, c.absence) << qPrintable(what);
        EXPECT_EQ(row.missing.minutes, c.missing) << qPrintable(what);
        EXPECT_EQ(row.status, QString::fromUtf8(c.status)) << qPrintable(what);
    }
}

// An entry at 08:30 would otherwise give 30 minutes of lateness and department 3. Since the
// punches are dropped, the row has neither, and 510 - 240 = 270 minutes remain missing.
TEST_F(TimesheetDayStepTest, AHolidayOfKindOneDropsThePunches)
{
    addHoliday(4, kBayram, 240, 9, QStringLiteral("1"));
    planHoliday(kDay, 4);
    addPair("08:30", "17:00", 3);
    const TimesheetRow row = computeOneRow();
    EXPECT_EQ(row.entry, QString());
    EXPECT_EQ(row.exit, QString());
    EXPECT_FALSE(row.entryExit.has_value());
    EXPECT_EQ(row.department, 2); // the person's
    EXPECT_EQ(row.late.minutes, 0);
    EXPECT_EQ(row.presence.minutes, 0);
    EXPECT_EQ(row.missing, (MinutesValuePair{QStringLiteral("04:30"), 270}));
}

// The holiday covers the whole requirement, 510 - 510 = 0, so an unworked day of kind 2 is no
// absence. The table's 60 penalty minutes must not appear on their own, and the status stays the
// holiday's name.
TEST_F(TimesheetDayStepTest, AnAbsenceOnlyWhenItsMinutesAreAboveZero)
{
    changeTable([](WorkingHourTable& t) { t.absencePenalty = 60; });
    addHoliday(4, kBayram, 510, 9, QStringLiteral("2"));
    planHoliday(kDay, 4);
    const TimesheetRow row = computeOneRow();
    EXPECT_EQ(row.absence, MinutesValuePair{});
    EXPECT_EQ(row.absenceFlag, 0);
    EXPECT_EQ(row.absencePenalty, MinutesValuePair{});
    EXPECT_EQ(row.status, kBayram);
    EXPECT_EQ(minutesOf(row, 9), 510);
}

// A punch without its partner still makes the day a worked one: the row shows the side that
// exists, the status names the side that is missing, and the log gets the card, the date and that
// status.
TEST_F(TimesheetDayStepTest, LonePunches)
{
    const struct {
        const char* entry;
        const char* exit;
        const char* entryText;
        const char* exitText;
        const char* status;
        const char* logLine;
    } cases[] = {
        {"08:00", nullptr, "08:00", "", "Çıkış Eksik", "100 13.03.2024 Çıkış Eksik"},
        {nullptr, "17:00", "", "17:00", "Giriş Eksik", "100 13.03.2024 Giriş Eksik"},
    };
    for (const auto& c : cases) {
        data.records.clear();
        // A missing side has to lose its date as well as its time, because a date without a time
        // would be a different kind of record.
        addRecord(c.entry ? kDay : QDate(), c.entry, c.exit ? kDay : QDate(), c.exit, 4);
        const TimesheetRow row = computeOneRow();
        EXPECT_EQ(row.entry, QString::fromLatin1(c.entryText));
        EXPECT_EQ(row.exit, QString::fromLatin1(c.exitText));
        EXPECT_EQ(row.status, QString::fromUtf8(c.status));
        EXPECT_EQ(row.absenceFlag, 0); // the day counts as worked
        EXPECT_EQ(row.entryExit, 1);
        EXPECT_EQ(row.department, 4);
        // Exactly one line is expected in each pass, so the log must hold only the lines of the
        // latest computation.
        EXPECT_EQ(log, QStringList{QString::fromUtf8(c.logLine)});
    }
}

TEST_F(TimesheetDayStepTest, ALoneEntryOfTheDayBeforeUnderGunkay)
{
    // The day runs from 20:00 of the day before to 10:00.
    changeTable([](WorkingHourTable& t) {
        t.dayStart = 1200;
        t.dayEnd = 2040;
        t.countToNextDay = true;
    });
    // 22:00 of the day before is minute 1320 of this timeline, inside 1200 to 2040, so the punch
    // belongs to kDay. The log line still carries the punch's own date, 12.03.2024, and not the
    // day being computed.
    addRecord(kDay.addDays(-1), "22:00", QDate(), nullptr);
    const TimesheetRow row = computeOneRow();
    EXPECT_EQ(row.status, QStringLiteral("Çıkış Eksik"));
    EXPECT_EQ(row.entry, QStringLiteral("22:00"));
    EXPECT_EQ(log, QStringList{QStringLiteral("100 12.03.2024 Çıkış Eksik")});
}

// Each department gets its own row with its own entry, exit and worked minutes. The required time
// and the entryExit count appear on the first row only, so adding up the rows does not count them
// twice.
TEST_F(TimesheetDayStepTest, ADaySplitBetweenDepartments)
{
    addPair("08:30", "12:00", 3);
    addPair("13:00", "16:00", 5);
    // The leave goes on the last row: its 60 minutes are credited to field 3 and its name becomes
    // that row's status.
    addHourlyLeave(kDay, "16:00", "17:00", 3, QStringLiteral("Görevli"));
    const QList<TimesheetRow> rows = computeDay();
    ASSERT_EQ(rows.size(), 2);
    const TimesheetRow& first = rows[0];
    const TimesheetRow& last = rows[1];
    EXPECT_EQ(first.department, 3);
    EXPECT_EQ(first.entry, QStringLiteral("08:30"));
    EXPECT_EQ(first.exit, QStringLiteral("12:00"));
    EXPECT_EQ(minutesOf(first, 1), 210);
    EXPECT_EQ(first.presence.minutes, 210);
    EXPECT_EQ(first.required.minutes, 510);
    EXPECT_EQ(first.entryExit, 1);
    EXPECT_EQ(first.status, QString());
    // The day's lateness, early leaving and missing time go on its last row only.
    for (const MinutesValuePair* v : {&first.late, &first.latePenalty, &first.early, &first.earlyPenalty,
                                      &first.missing, &first.missingPenalty})
        EXPECT_EQ(*v, MinutesValuePair{});
    EXPECT_EQ(first.lateFlag + first.earlyFlag + first.missingFlag, 0);
    EXPECT_EQ(minutesOf(first, 3), 0);

    EXPECT_EQ(last.department, 5);
    EXPECT_EQ(last.entry, QStringLiteral("13:00"));
    EXPECT_EQ(last.exit, QStringLiteral("16:00"));
    EXPECT_EQ(minutesOf(last, 1), 180);
    EXPECT_EQ(last.presence.minutes, 180);
    EXPECT_EQ(last.required.minutes, 0);
    EXPECT_FALSE(last.entryExit.has_value()); // travel and meal are paid once
    EXPECT_EQ(last.late.minutes, 30);         // from the day's first pair
    EXPECT_EQ(last.latePenalty.minutes, 45);
    EXPECT_EQ(last.early.minutes, 0); // the leave covers 16:00-17:00
    EXPECT_EQ(minutesOf(last, 3), 60);
    EXPECT_EQ(last.status, QStringLiteral("Görevli"));
    // 510 - (180 + 60 on this row + 210 on the first + 30 lateness): the gap 12:30-13:00.
    EXPECT_EQ(last.missing.minutes, 30);
}

// Only the last row is reset by the holiday; the first keeps its 240 worked minutes and its
// entryExit count. Those minutes still reduce the missing time of the last row, which comes to 30.
TEST_F(TimesheetDayStepTest, AHolidayOfKindOneOnASplitDayResetsTheLastRow)
{
    addHoliday(4, kBayram, 240, 9, QStringLiteral("1"));
    planHoliday(kDay, 4);
    addPair("08:00", "12:00", 3);
    addPair("13:00", "17:00", 5);
    const QList<TimesheetRow> rows = computeDay();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(minutesOf(rows[0], 1), 240);
    EXPECT_EQ(rows[0].entryExit, 1);
    EXPECT_EQ(rows[1].department, 2);
    EXPECT_EQ(minutesOf(rows[1], 1), 0);
    EXPECT_EQ(minutesOf(rows[1], 9), 240);
    EXPECT_EQ(rows[1].entry, QString());
    EXPECT_EQ(rows[1].status, kBayram);
    EXPECT_EQ(rows[1].missing.minutes, 510 - 240 - 240);
}

// The recount joins the pairs of one department, not those of the whole day: the hour between
// 14:00 and 15:00 turns 120 minutes into 180. Lateness still comes from the day's first entry at
// 08:30 on the other row, and leaving at 16:00 is 60 minutes early.
TEST_F(TimesheetDayStepTest, TheRecountOfASplitDayKeepsTheDaysLateness)
{
    run.recount = true;
    addPair("08:30", "12:00", 3);
    addPair("13:00", "14:00", 5);
    addPair("15:00", "16:00", 5);
    const QList<TimesheetRow> rows = computeDay();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(minutesOf(rows[0], 1), 210);
    EXPECT_EQ(minutesOf(rows[1], 1), 180); // 13:00-16:00 as one span
    EXPECT_EQ(rows[1].presence.minutes, 180);
    EXPECT_EQ(rows[1].late.minutes, 30);
    EXPECT_EQ(rows[1].early.minutes, 60);
    EXPECT_EQ(rows[1].entry, QStringLiteral("13:00"));
    EXPECT_EQ(rows[1].exit, QStringLiteral("16:00"));
}

// Pair by pair the day has 240 + 240 = 480 minutes and 30 missing. As one span it has 540, or 510
// once the break is taken off. The break lies between the pairs, so without a recount removing it
// changes nothing. Time above the required 510 gives 0 missing minutes, not a negative number.
TEST_F(TimesheetDayStepTest, TheRecountCountsTheDayAsOneSpan)
{
    const struct {
        bool recount;
        bool breakAtNoon;
        int field1, presence, missing;
    } cases[] = {
        {false, true, 480, 480, 30},
        {true, true, 510, 510, 0}, // the hour between the pairs less the break 12:00-12:30
        {true, false, 540, 540, 0},
        {false, false, 480, 480, 30},
    };
    for (const auto& c : cases) {
        run.recount = c.recount;
        // Starts from a fresh table in each pass, because an earlier pass may have emptied the
        // break.
        run.tables[1] = exampleTable();
        if (!c.breakAtNoon)
            run.tables[1].breaks[0] = {};
        data.records.clear();
        addPair("08:00", "12:00", 3);
        addPair("13:00", "17:00", 3);
        const TimesheetRow row = computeOneRow();
        const QString what = QStringLiteral("recount %1, break %2").arg(c.recount).arg(c.breakAtNoon);
        EXPECT_EQ(minutesOf(row, 1), c.field1) << qPrintable(what);
        EXPECT_EQ(row.presence.minutes, c.presence) << qPrintable(what);
        EXPECT_EQ(row.missing.minutes, c.missing) << qPrintable(what);
        EXPECT_EQ(row.entry, QStringLiteral("08:00"));
        EXPECT_EQ(row.exit, QStringLiteral("17:00"));
    }
}

// The 47 minutes after 17:00 are rounded up to the next multiple of 15, which is 60; rounding to
// the nearest would give 45. The normal 510 minutes are already a multiple of 15 and stay as they
// are.
TEST_F(TimesheetDayStepTest, OvertimeIsRounded)
{
    ResultRounding r;
    r.minuteStep = 15;
    r.minuteDirection = QStringLiteral("+");
    run.rounding = r;
    addPair("08:00", "17:47", 3);
    const TimesheetRow row = computeOneRow();
    EXPECT_EQ(row.fields[run.fields.indexOf(2)],
              (TimesheetFieldValue{{QStringLiteral("01:00"), 60}, std::nullopt}));
    EXPECT_EQ(minutesOf(row, 1), 510);
}

// Presence does not depend on the payroll fields: 08:20 to 17:00 is 520 minutes, less the 30 of
// the break.
TEST_F(TimesheetDayStepTest, WithoutPayrollFieldsOnlyTheFixedColumns)
{
    run.fields = PayrollFieldSet();
    addPair("08:20", "17:00", 3);
    const TimesheetRow row = computeOneRow();
    EXPECT_TRUE(row.fields.isEmpty());
    EXPECT_EQ(row.values().size(), 32);
    EXPECT_EQ(row.late.minutes, 0); // no band of kind "N"
    EXPECT_EQ(row.presence.minutes, 490);
}

// The day credit needs more minutes than the threshold. Leaving at 16:00 gives 480 - 30 = 450,
// which only equals it, so the day value is 0.
TEST_F(TimesheetDayStepTest, DayCreditOfTheThresholdField)
{
    changeTable([](WorkingHourTable& t) {
        t.thresholdField = 1;
        t.thresholdMinutes = 450;
    });
    const struct {
        const char* exit;
        int day1;
    } cases[] = {{"17:00", 1}, {"16:30", 1}, {"16:00", 0}}; // 510, 480 and 450 minutes
    for (const auto& c : cases) {
        data.records.clear();
        addPair("08:00", c.exit, 3);
        EXPECT_EQ(dayOf(computeOneRow(), 1), c.day1) << c.exit;
    }
}

// Without a plan the table code is 0 and the table reads as zeros. The required time is then 0, so
// the day is no absence even though no pair belongs to it, and the department falls back to the
// person's.
TEST_F(TimesheetDayStepTest, ADayWhoseTableCodeNamesNoTable)
{
    run.groupPlans.clear();
    addPair("08:00", "17:00", 3);
    const TimesheetRow row = computeOneRow();
    EXPECT_EQ(row.absenceFlag, 0);
    EXPECT_EQ(row.status, QString());
    EXPECT_EQ(row.entry, QString()); // the pair does not lie between day start and day end 0
    EXPECT_EQ(minutesOf(row, 1), 0);
    EXPECT_EQ(row.required.minutes, 0);
    EXPECT_EQ(row.department, 2);
}

// Rows are split by the departments of the belonging records. A record without a department counts
// for the person's own, here 2, so it shares a row with a record of department 2 and gets a
// separate one beside department 6. Records that were fetched but do not belong still give the
// person's department, whereas no records at all give 0.
TEST_F(TimesheetDayStepTest, OnlyRecordsOfTheDayDecideItsDepartments)
{
    const QDate before = kDay.addDays(-1);
    const struct {
        const char* what;
        std::function<void(TimesheetDayStepTest&)> records;
        QList<qint64> departments;
    } cases[] = {
        {"a record of another day in another department starts no row",
         [&](TimesheetDayStepTest& t) {
             t.addRecord(before, "08:00", before, "17:00", 7);
             t.addPair("08:00", "17:00", 3);
         },
         {3}},
        {"the first belonging record without a department takes the person's",
         [](TimesheetDayStepTest& t) {
             t.addPair("08:00", "12:00");
             t.addPair("13:00", "17:00", 2);
         },
         {2}},
        {"a record without a department after one with a department",
         [](TimesheetDayStepTest& t) {
             t.addPair("08:00", "12:00");
             t.addPair("13:00", "17:00", 6);
         },
         {2, 6}},
        {"no belonging record: the person's",
         [&](TimesheetDayStepTest& t) { t.addRecord(before, "08:00", before, "17:00", 7); },
         {2}},
        {"no record at all: 0", [](TimesheetDayStepTest&) {}, {0}},
        {"a lone punch belongs",
         [](TimesheetDayStepTest& t) { t.addRecord(kDay, "08:00", QDate(), nullptr, 4); },
         {4}},
    };
    for (const auto& c : cases) {
        data.records.clear();
        c.records(*this);
        QList<qint64> departments;
        for (const TimesheetRow& row : computeDay())
            departments << row.department;
        EXPECT_EQ(departments, c.departments) << c.what;
    }
}

// The fetched pair of the next evening must not pull in table 3: 20:00 of the next day is minute
// 2640, past that table's day end of 2520. If it did, the day would be measured against 600
// minutes instead of 510.
TEST_F(TimesheetDayStepTest, TheEndOfTheDayUsesTheTableOfTheLastBelongingRecord)
{
    // Shift 1 from 05:00 to 12:00 under table 1, shift 2 from 18:00 to 02:00 under table 3,
    // which asks 600 minutes and whose day begins at 18:00.
    WorkGroup group;
    group.shifts[0] = {QStringLiteral("Gündüz"), 300, 720, -1};
    group.shifts[1] = {QStringLiteral("Gece"), 1080, 1560, -1};
    run.groups.insert(1, group);
    WorkingHourTable night = exampleTable(3);
    night.dayStart = 1080;
    night.dayEnd = 2520;
    night.requiredMinutes = 600;
    addTable(night);
    planTable(kDay, 2, 3);

    // An evening pair of the next day is fetched for the day but does not belong to it.
    addRecord(kDay.addDays(1), "20:00", kDay.addDays(1), "23:00");
    const TimesheetRow absent = computeOneRow();
    EXPECT_EQ(absent.absence.minutes, 510); // the day's first table
    EXPECT_EQ(absent.required.minutes, 510);

    // The next day's pair stays in the data, so this checks that the day's own pair decides the
    // table even with a later record beside it.
    addPair("08:00", "17:00");
    const TimesheetRow worked = computeOneRow();
    EXPECT_EQ(worked.absenceFlag, 0);
    EXPECT_EQ(worked.missing.minutes, 0); // 510 of table 1, not 600 of table 3
    EXPECT_EQ(minutesOf(worked, 1), 510);
}

// The counterpart of the previous test: here the night pair does belong, so early leaving is
// measured with table 3. The pair covers 1200 to 1560, which is 360 minutes, and ends 1800 - 1560
// = 240 before the shift end. The penalty column holds those minutes plus 100 % of them, 480.
TEST_F(TimesheetDayStepTest, TheEndOfTheDayUsesTheTableOfABelongingNightPair)
{
    WorkGroup group;
    group.shifts[0] = {QStringLiteral("Gündüz"), 300, 720, -1};
    group.shifts[1] = {QStringLiteral("Gece"), 1080, 1560, -1};
    run.groups.insert(1, group);
    // 20:00 to 06:00, early leaving penalised at 100 %.
    WorkingHourTable night = exampleTable(3);
    night.dayStart = 1080;
    night.dayEnd = 2520;
    night.shiftStart = 1200;
    night.earlyEntryTolerance = 1170;
    night.lateEntryTolerance = 1210;
    night.shiftEnd = 1800;
    night.earlyExitTolerance = 1790;
    night.lateExitTolerance = 1830;
    night.bands[0] = band(1, 1200, 1800, 0, 600);
    // With the second band and the break emptied, all of the 360 minutes go to field 1.
    night.bands[1] = {};
    night.breaks[0] = {};
    night.requiredMinutes = 600;
    night.earlyExitPenaltyPercent = 100;
    addTable(night);
    planTable(kDay, 2, 3);
    addRecord(kDay, "20:00", kDay.addDays(1), "02:00");
    const TimesheetRow row = computeOneRow();
    EXPECT_EQ(minutesOf(row, 1), 360);
    EXPECT_EQ(row.early.minutes, 240);
    EXPECT_EQ(row.earlyPenalty.minutes, 480);
    EXPECT_EQ(row.required.minutes, 510); // the required time of the day's first table
}

// The leave with the higher SIRA is added first, so the result shows that the lowest SIRA decides,
// not the order of entry. The other leave is ignored completely and its field 5 stays at 0.
TEST_F(TimesheetDayStepTest, AWholeDayLeaveOfTheLowestSira)
{
    TimesheetLeave& later = addWholeDayLeave(kDay, 480, 5, QStringLiteral("Yıllık İzin"));
    // Set before the next leave is added, so the reference is not used after the list has grown.
    later.sira = 9;
    TimesheetLeave& earlier = addWholeDayLeave(kDay, 300, 3, QStringLiteral("Hasta"));
    earlier.sira = 4;
    const TimesheetRow row = computeOneRow();
    EXPECT_EQ(row.status, QStringLiteral("Hasta"));
    EXPECT_EQ(minutesOf(row, 3), 300);
    EXPECT_EQ(minutesOf(row, 5), 0);
}

TEST_F(TimesheetDayStepTest, MinutesOfACodeThatIsNoPayrollFieldNeverReachALaterDay)
{
    // Day 1 credits band 2 to code 44, which names no payroll field; day 2 pools the bands
    // of a total-based table that names code 44 as well.
    const QDate next = kDay.addDays(1);
    changeTable([](WorkingHourTable& t) { t.bands[1].field = 44; });
    WorkingHourTable total = exampleTable(2);
    total.totalBased = true;
    total.bands[1].field = 44;
    addTable(total);
    planTable(next, 1, 2);
    addPair("08:00", "19:00", 3);
    addRecord(next, "08:00", next, "17:00", 3);
    // One step object computes both days on purpose: minutes it kept from the first day could only
    // show up in the second if the same object is used again.
    TimesheetDayStep step(run, data);
    QList<TimesheetRow> rows;
    // Each call appends its rows to the same list, so rows[0] is kDay and rows[1] the day after.
    step.computeDay(kDay, rows, log);
    step.computeDay(next, rows, log);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(minutesOf(rows[0], 1), 510);
    EXPECT_EQ(minutesOf(rows[1], 1), 510);
}

} // namespace

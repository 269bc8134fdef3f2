/*
 * Checks how a person's hire and leaving dates narrow the range of a run, and which rows, deletion
 * and log lines come out for that person. PersonDays is tested alone with a table of cases.
 * RunPersonStep is tested over a week whose days are all planned with table 1, and a test changes
 * the person or adds records before it calls runPerson, which hands run and data to the step. The
 * tests then read the dates, flags, deletion and log of the result.
 */
#include "payroll/timesheet/person_step.h"

#include <gtest/gtest.h>

#include "tests/payroll/timesheet/timesheet_fixture.h"

using namespace TimesheetTest;

namespace {

const QDate kStart(2024, 3, 10);
const QDate kEnd(2024, 3, 16);

// A hire date after the start replaces first and a leaving date before the end replaces last, even
// where first then lies after last. So computes is not the same as first <= last: two dates inside
// the range in the wrong order still compute, while leaving before the start or being hired after
// the end does not.
TEST(TimesheetPersonDays, FirstAndLastDay)
{
    const QDate none;
    const struct {
        const char* what;
        QDate hire, leaving;
        QDate first, last;
        bool computes;
    } cases[] = {
        {"no dates", none, none, kStart, kEnd, true},
        {"hired in the range", QDate(2024, 3, 13), none, QDate(2024, 3, 13), kEnd, true},
        {"hired before", QDate(2020, 1, 1), none, kStart, kEnd, true},
        {"left in the range", none, QDate(2024, 3, 12), kStart, QDate(2024, 3, 12), true},
        {"left before the start", none, QDate(2024, 3, 5), kStart, QDate(2024, 3, 5), false},
        {"hired after the end", QDate(2024, 3, 20), none, QDate(2024, 3, 20), kEnd, false},
        {"left before hired", QDate(2024, 3, 14), QDate(2024, 3, 12), QDate(2024, 3, 14), QDate(2024, 3, 12),
         true},
    };
    for (const auto& c : cases) {
        TimesheetPerson person;
        person.hireDate = c.hire;
        person.leavingDate = c.leaving;
        const TimesheetPersonDays days = PersonDays(person, kStart, kEnd);
        EXPECT_EQ(days.first, c.first) << c.what;
        EXPECT_EQ(days.last, c.last) << c.what;
        EXPECT_EQ(days.computes, c.computes) << c.what;
        EXPECT_EQ(days.readFrom, c.first.addDays(-2)) << c.what;
        // The later of the two days counts, as first may lie after last: hired on 14 March and
        // left on 12 March gives readFrom 12 March and readTo 16 March.
        EXPECT_EQ(days.readTo, std::max(c.first, c.last).addDays(2)) << c.what;
    }
}

class TimesheetPersonStepTest : public TimesheetFixture {
protected:
    // The base constructor has already set a run of one day, so the range is widened here and
    // every day of it gets a plan.
    TimesheetPersonStepTest()
    {
        run.startDate = kStart;
        run.endDate = kEnd;
        for (QDate d = kStart; d <= kEnd; d = d.addDays(1))
            planTable(d, 1, 1);
    }

    // The callback has to run once for each row, so a person without rows must not trigger it at
    // all.
    TimesheetPersonResult runPerson()
    {
        int days = 0;
        TimesheetPersonResult result = RunPersonStep(run, data, [&] { ++days; });
        EXPECT_EQ(days, result.rows.size());
        return result;
    }

    static QList<QDate> datesOf(const TimesheetPersonResult& result)
    {
        QList<QDate> dates;
        for (const TimesheetRow& row : result.rows)
            dates << row.date;
        return dates;
    }
};

// One record on the second day tells the days apart: rows[1] is 11 March with its entry, rows[2]
// is 12 March and absent. Without hire and leaving dates the first two dates of the deletion are
// null and the last two are the whole range.
TEST_F(TimesheetPersonStepTest, EveryDayOfTheRange)
{
    addRecord(QDate(2024, 3, 11), "08:00", QDate(2024, 3, 11), "17:00");
    const TimesheetPersonResult result = runPerson();
    ASSERT_EQ(result.rows.size(), 7);
    EXPECT_EQ(result.rows.first().date, kStart);
    EXPECT_EQ(result.rows.last().date, kEnd);
    EXPECT_EQ(result.rows[1].entry, QStringLiteral("08:00"));
    EXPECT_EQ(result.rows[1].absenceFlag, 0);
    EXPECT_EQ(result.rows[2].absenceFlag, 1);
    EXPECT_EQ(result.deletion, (TimesheetDeletion{QDate(), QDate(), kStart, kEnd}));
    EXPECT_TRUE(result.log.isEmpty());
}

TEST_F(TimesheetPersonStepTest, HiredInTheRange)
{
    data.person.hireDate = QDate(2024, 3, 13);
    const TimesheetPersonResult result = runPerson();
    EXPECT_EQ(datesOf(result),
              (QList<QDate>{QDate(2024, 3, 13), QDate(2024, 3, 14), QDate(2024, 3, 15), kEnd}));
    // The hire date stands twice: as the deletion's first date and in place of the range start.
    EXPECT_EQ(result.deletion, (TimesheetDeletion{QDate(2024, 3, 13), QDate(), QDate(2024, 3, 13), kEnd}));
}

// No day is computed, yet the result still carries a deletion with the leaving date in it.
TEST_F(TimesheetPersonStepTest, LeftBeforeTheStart)
{
    data.person.leavingDate = QDate(2024, 3, 5);
    const TimesheetPersonResult result = runPerson();
    EXPECT_TRUE(result.rows.isEmpty());
    EXPECT_EQ(result.deletion.after, QDate(2024, 3, 5));
    EXPECT_TRUE(result.log.isEmpty());
}

// PersonDays gives first 14 March and last 12 March here and still says to compute. A plain loop
// from first to last would give no row, but one for 14 March is expected.
TEST_F(TimesheetPersonStepTest, LeftBeforeHiredComputesTheFirstDayAlone)
{
    data.person.hireDate = QDate(2024, 3, 14);
    data.person.leavingDate = QDate(2024, 3, 12);
    EXPECT_EQ(datesOf(runPerson()), QList<QDate>{QDate(2024, 3, 14)});
}

TEST_F(TimesheetPersonStepTest, APersonWithoutAWorkGroup)
{
    // A null, a zero and a negative group are treated alike, with one log line for the person and
    // not one for each day.
    for (const std::optional<qint64> group :
         {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(-3)}) {
        data.person.group = group;
        data.person.hireDate = QDate(2024, 3, 12);
        const TimesheetPersonResult result = runPerson();
        EXPECT_TRUE(result.rows.isEmpty());
        EXPECT_EQ(result.log, QStringList{QStringLiteral("100 Grubu Bulunamadı...")});
        // The person's rows of the range are deleted all the same.
        EXPECT_EQ(result.deletion,
                  (TimesheetDeletion{QDate(2024, 3, 12), QDate(), QDate(2024, 3, 12), kEnd}));
    }
}

TEST_F(TimesheetPersonStepTest, LogLinesInTheOrderOfTheDays)
{
    addRecord(QDate(2024, 3, 11), "08:00", QDate(), nullptr);
    // Without an entry the record is reported under its exit date.
    addRecord(QDate(), nullptr, QDate(2024, 3, 15), "17:00");
    EXPECT_EQ(runPerson().log, (QStringList{QStringLiteral("100 11.03.2024 Çıkış Eksik"),
                                            QStringLiteral("100 15.03.2024 Giriş Eksik")}));
}

} // namespace

/*
 * Checks the functions that turn a weekly pattern into dated plan rows, together with their
 * storage for groups. Weekday names are resolved to codes, planDays pairs the days of a range with
 * them, and a fill replaces the rows of that range and returns how many it wrote. The first tests
 * need no database; those on PlanFillTest write through dmod() and read the rows back. A plan is
 * addressed by its group, and the work plan by its shift number too.
 */
#include <QLocale>

#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "masterdata/worktime/group_plan.h"
#include "masterdata/worktime/plan_fill.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

const QDate kMonday(2026, 3, 2);

// A pattern with one named weekday, counted from 0 for Monday to 6 for Sunday. The other six stay
// empty, and an empty name writes no row.
WeekdayNames only(int weekday, const QString& name)
{
    WeekdayNames names;
    names[size_t(weekday)] = name;
    return names;
}

class PlanFillTest : public MasterdataTest {
protected:
    PlanFillTest()
    {
        addGroup(1, QStringLiteral("Merkez"), {QStringLiteral("Gündüz"), QStringLiteral("Gece")});
        addGroup(2, QStringLiteral("Depo"));
        addHolidayKind(1, QStringLiteral("Hafta Tatili"));
        addHolidayKind(2, QStringLiteral("Bayram"));
        addHourTable(1, QStringLiteral("Normal"));
        addHourTable(2, QStringLiteral("Cumartesi"));
    }

    // "dd.mm code" of the group's holiday rows in date order.
    QStringList holidayDays(qint64 group)
    {
        // Reads the codes straight from the table, because groupHolidayRows leaves out rows whose
        // code belongs to no kind.
        QStringList out;
        const ResultSet rows = dmod().read(
            QStringLiteral("select TARIH, TTKOD from PLANG where GKOD = ? order by TARIH"), {group});
        for (const QVariantList& row : rows.rows())
            out << row[0].toDate().toString(QStringLiteral("dd.MM ")) + row[1].toString();
        return out;
    }
};

TEST(WeekdayIndex, CalendarWeekdayWhateverTheLocale)
{
    // The default locale is shared by the whole process, so it is put back at the end. The three
    // differ in the first day of their week, Monday, Sunday and Saturday, which must not shift the
    // index.
    const QLocale saved;
    for (const QLocale& locale :
         {QLocale(QLocale::Turkish, QLocale::Turkey), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(weekdayIndex(kMonday.addDays(day)), day) << locale.name().toStdString();
        EXPECT_EQ(weekdayIndex(QDate(2024, 2, 29)), 3); // a Thursday
        EXPECT_EQ(weekdayIndex(QDate(2000, 1, 1)), 5);  // a Saturday
    }
    QLocale::setDefault(saved);
}

TEST(PlanDays, EveryDayOfTheRangeByItsWeekday)
{
    WeekdayCodes codes;
    codes[0] = 7; // Monday
    codes[6] = 9; // Sunday
    // Fourteen days hold two Mondays and two Sundays, so four pairs come back, in date order. The
    // five weekdays without a code are left out rather than paired with a zero.
    const auto days = planDays(kMonday, kMonday.addDays(13), codes);
    ASSERT_EQ(days.size(), 4);
    EXPECT_EQ(days[0], qMakePair(kMonday, qint64(7)));
    EXPECT_EQ(days[1], qMakePair(kMonday.addDays(6), qint64(9)));
    EXPECT_EQ(days[3], qMakePair(kMonday.addDays(13), qint64(9)));
    EXPECT_TRUE(planDays(kMonday, kMonday.addDays(-1), codes).isEmpty());
}

TEST(CurrentWeekRow, FirstListedDayOfTheComingWeek)
{
    // Friday 27 February, then Wednesday 4, Saturday 7 and Wednesday 11 March. Seen from Monday
    // the 2nd the next listed day is row 1; seen from Thursday the 5th, row 1 is past and row 2 is
    // next. An empty list gives -1, so callers must not use the result as a row unchecked.
    const QList<QDate> dates{kMonday.addDays(-3), kMonday.addDays(2), kMonday.addDays(5), kMonday.addDays(9)};
    EXPECT_EQ(currentWeekRow(dates, kMonday), 1);
    EXPECT_EQ(currentWeekRow(dates, kMonday.addDays(3)), 2);
    EXPECT_EQ(currentWeekRow(dates, kMonday.addDays(-10)), 0); // nothing this week: the first row
    EXPECT_EQ(currentWeekRow({}, kMonday), -1);
}

// The window opens on today .. today + 7: eight days, one or two of them Mondays.
TEST_F(PlanFillTest, MondaysOfTheOpeningRange)
{
    struct Case {
        QDate today;
        QStringList mondays;
    };
    for (const Case& c : {Case{kMonday, {QStringLiteral("02.03 1"), QStringLiteral("09.03 1")}},
                          Case{kMonday.addDays(1), {QStringLiteral("09.03 1")}}}) {
        // The second range starts on 3 March, so the row of the 2nd left by the first case would
        // lie outside it and survive the fill.
        run(QStringLiteral("delete from PLANG"));
        int steps = 0;
        const int written =
            fillGroupHolidays(dmod(), 1, c.today, c.today.addDays(7), only(0, QStringLiteral("Hafta Tatili")),
                              [&](int n) { steps = n; });
        // Progress counts the days walked through and not the rows written: eight steps, but only
        // one or two rows. The callback's last value is what remains in steps.
        EXPECT_EQ(steps, 8);
        EXPECT_EQ(written, c.mondays.size());
        EXPECT_EQ(holidayDays(1), c.mondays);
    }
}

TEST_F(PlanFillTest, OverlappingFillReplacesOnlyItsRange)
{
    WeekdayNames everyDay;
    everyDay.fill(QStringLiteral("Bayram"));
    fillGroupHolidays(dmod(), 1, kMonday, kMonday.addDays(6), everyDay); // Mon 02.03 .. Sun 08.03, code 2
    fillGroupHolidays(dmod(), 2, kMonday, kMonday.addDays(6), everyDay); // another group

    // Thursday 05.03 .. Wednesday 11.03: Saturdays and Sundays only, code 1.
    WeekdayNames weekend;
    weekend[5] = weekend[6] = QStringLiteral("Hafta Tatili");
    EXPECT_EQ(fillGroupHolidays(dmod(), 1, kMonday.addDays(3), kMonday.addDays(9), weekend), 2);

    // The second fill covers the 5th to the 11th. The old rows of the 5th and 6th are gone
    // although nothing replaces them, the 7th and 8th change from code 2 to 1, and the 2nd to 4th
    // lie before the range and stay.
    EXPECT_EQ(holidayDays(1),
              (QStringList{QStringLiteral("02.03 2"), QStringLiteral("03.03 2"), QStringLiteral("04.03 2"),
                           QStringLiteral("07.03 1"), QStringLiteral("08.03 1")}));
    EXPECT_EQ(holidayDays(2).size(), 7);
}

TEST_F(PlanFillTest, EmptyLookupsClearTheRangeAndStaleNamesWriteCodeZero)
{
    WeekdayNames everyDay;
    everyDay.fill(QStringLiteral("Bayram"));
    fillGroupHolidays(dmod(), 1, kMonday, kMonday.addDays(6), everyDay);
    // Tuesday to Saturday are cleared and nothing is written, so the result is 0, while Monday and
    // Sunday outside the range remain.
    EXPECT_EQ(fillGroupHolidays(dmod(), 1, kMonday.addDays(1), kMonday.addDays(5), WeekdayNames{}), 0);
    EXPECT_EQ(holidayDays(1), (QStringList{QStringLiteral("02.03 2"), QStringLiteral("08.03 2")}));

    // No holiday kind has this name. Unlike an empty name, which leaves the day without a row, an
    // unknown one writes a row with code 0.
    fillGroupHolidays(dmod(), 1, kMonday, kMonday, only(0, QStringLiteral("Silinmiş")));
    EXPECT_EQ(holidayDays(1).first(), QStringLiteral("02.03 0"));
    // A day whose kind names nothing is not listed.
    EXPECT_EQ(groupHolidayRows(dmod(), 1).size(), 1);
}

TEST_F(PlanFillTest, EndBeforeStartChangesNothing)
{
    fillGroupHolidays(dmod(), 1, kMonday, kMonday, only(0, QStringLiteral("Bayram")));
    int steps = 0;
    // A reversed range is no order to clear: the row on its start day stays, no step is reported
    // and the result is 0.
    EXPECT_EQ(fillGroupHolidays(dmod(), 1, kMonday, kMonday.addDays(-1), only(0, QStringLiteral("Bayram")),
                                [&](int n) { steps = n; }),
              0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(holidayDays(1), QStringList{QStringLiteral("02.03 2")});
}

TEST_F(PlanFillTest, WorkPlanIsKeptPerShiftNumber)
{
    WeekdayNames weekdays;
    for (int d = 0; d < 5; ++d)
        weekdays[size_t(d)] = QStringLiteral("Normal");
    weekdays[5] = QStringLiteral("Cumartesi");
    EXPECT_EQ(fillGroupWorkPlan(dmod(), 1, 2, kMonday, kMonday.addDays(6), weekdays), 6);
    // Same group and same dates as above, but shift 1. The count of 6 for shift 2 below shows that
    // clearing the range stops at the shift number.
    EXPECT_EQ(fillGroupWorkPlan(dmod(), 1, 1, kMonday, kMonday.addDays(6), only(0, QStringLiteral("Normal"))),
              1);

    const QList<PlanDay> shift2 = groupWorkPlanRows(dmod(), 1, 2);
    ASSERT_EQ(shift2.size(), 6);
    EXPECT_EQ(shift2[5].name, QStringLiteral("Cumartesi"));
    EXPECT_EQ(shift2[5].code, 2);
    EXPECT_EQ(shift2[0].date, kMonday);
    EXPECT_EQ(groupWorkPlanRows(dmod(), 1, 1).size(), 1);

    // Takes Saturday alone out of shift 2; the call after it takes the rest. Shift 1 keeps its
    // single row through both.
    removePlanDay(dmod(), groupWorkPlan(1, 2), kMonday.addDays(5));
    EXPECT_EQ(groupWorkPlanRows(dmod(), 1, 2).size(), 5);
    removePlan(dmod(), groupWorkPlan(1, 2));
    EXPECT_EQ(groupWorkPlanRows(dmod(), 1, 2).size(), 0);
    EXPECT_EQ(groupWorkPlanRows(dmod(), 1, 1).size(), 1);
}

TEST_F(PlanFillTest, FailedFillLeavesTheOldPlan)
{
    fillGroupHolidays(dmod(), 1, kMonday, kMonday.addDays(6), only(0, QStringLiteral("Bayram")));
    // The fill and the failing insert share one transaction. Inside it the whole week already has
    // code 1 when the insert throws, so finding Monday's code 2 alone afterwards proves that both
    // the clearing and the new rows were rolled back.
    EXPECT_THROW(runPlanAction(dmod(),
                               [&](Transaction& t) {
                                   WeekdayCodes codes;
                                   codes.fill(1);
                                   fillPlan(t, groupHolidayPlan(1), kMonday, kMonday.addDays(6), codes);
                                   Sql::execute(
                                       t, QStringLiteral("insert into PLANG (TARIH, GKOD) values (?, 1)"),
                                       {kMonday});
                               }),
                 DbError);
    EXPECT_EQ(holidayDays(1), QStringList{QStringLiteral("02.03 2")});
}

TEST_F(PlanFillTest, ShiftsOfAGroupKeepTheirNumbers)
{
    // Slots 1 and 3 are blank, one empty and one of spaces only. The list of shifts skips them,
    // yet a shift keeps the number of its slot: list index 0 is shift 2 and index 1 is shift 4.
    // Using index + 1 would reach the wrong plan rows.
    addGroup(3, QStringLiteral("Boşluklu"),
             {QString(), QStringLiteral("Öğle"), QStringLiteral("  "), QStringLiteral("Gece")});
    const auto gapped = planGroupByName(dmod(), QStringLiteral("Boşluklu"));
    ASSERT_TRUE(gapped);
    ASSERT_EQ(gapped->shifts.size(), 2);
    EXPECT_EQ(gapped->shifts[0].name, QStringLiteral("Öğle"));
    EXPECT_EQ(planShiftNumber(*gapped, 0), 2);
    EXPECT_EQ(planShiftNumber(*gapped, 1), 4);

    const auto none = planGroupByName(dmod(), QStringLiteral("Depo"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->shifts.isEmpty());
    // A group without named shifts still has one work plan, under number 1; index -1 stands for no
    // selection.
    EXPECT_EQ(planShiftNumber(*none, -1), 1);

    EXPECT_FALSE(planGroupByName(dmod(), QStringLiteral("Yok")));
    // The names come in the order of the group codes, not of the alphabet.
    EXPECT_EQ(groupNames(dmod()),
              (QStringList{QStringLiteral("Merkez"), QStringLiteral("Depo"), QStringLiteral("Boşluklu")}));
}

} // namespace

/*
 * Checks how a person's own holiday and work plans are filled, listed and deleted. A fill takes a
 * date range and one name per weekday, clears the person's days in that range and writes a row for
 * the weekdays that have a name. Holidays go to PERPLANTAT and work days to PERPLANMES, so the
 * tests read the tables back to see that the other plan, the other person and the days outside the
 * range are left alone.
 */
#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "masterdata/worktime/personal_plan.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Weekday indexes start at Monday, so with this date addDays(n) for n from 0 to 6 falls on index
// n.
const QDate kMonday(2026, 3, 2);
const QString kAda = QStringLiteral("1001");
const QString kBora = QStringLiteral("1002");

class PersonalPlanTest : public MasterdataTest {
protected:
    // Both persons get the same kinds and hour tables. everyDay names kind 2 on all seven
    // weekdays, so a fill with it writes a row for each day of its range.
    PersonalPlanTest()
    {
        addHolidayKind(1, QStringLiteral("Hafta Tatili"));
        addHolidayKind(2, QStringLiteral("Yıllık İzin"));
        addHourTable(1, QStringLiteral("Normal"));
        addHourTable(2, QStringLiteral("Gece"));
        addPerson(1001, kAda);
        addPerson(1002, kBora);
        everyDay.fill(QStringLiteral("Yıllık İzin"));
    }

    // "dd.mm code" of the person's rows of the table in date order.
    QStringList days(const QString& table, const QString& card)
    {
        // Column and table names can't be bound as SQL parameters, so they are put into the text;
        // the card number is bound.
        const QString value =
            table == QStringLiteral("PERPLANTAT") ? QStringLiteral("TATILKOD") : QStringLiteral("MESAIKOD");
        QStringList out;
        const ResultSet rows = dmod().read(
            QStringLiteral("select TARIH, %1 from %2 where PKNO = ? order by TARIH").arg(value, table),
            {card});
        for (const QVariantList& row : rows.rows())
            out << row[0].toDate().toString(QStringLiteral("dd.MM ")) + row[1].toString();
        return out;
    }
    QStringList holidays(const QString& card) { return days(QStringLiteral("PERPLANTAT"), card); }
    QStringList work(const QString& card) { return days(QStringLiteral("PERPLANMES"), card); }

    WeekdayNames everyDay;
};

// The second fill overlaps the first from Thursday to Sunday. 02.03 to 04.03 lie before it and
// stay, 05.03 and 06.03 are cleared, and 07.03 and 08.03 are rewritten with code 1.
TEST_F(PersonalPlanTest, FillReplacesTheRangeOfOnePersonOnly)
{
    fillPersonalHolidays(dmod(), kAda, kMonday, kMonday.addDays(6), everyDay);
    fillPersonalHolidays(dmod(), kBora, kMonday, kMonday.addDays(6), everyDay);

    // Thursday 05.03 .. Wednesday 11.03: weekends only.
    WeekdayNames weekend;
    weekend[5] = weekend[6] = QStringLiteral("Hafta Tatili");
    int steps = 0;
    // The fill returns the number of rows written, 2, while the callback counts the days passed, 7
    // from 05.03 to 11.03.
    EXPECT_EQ(fillPersonalHolidays(dmod(), kAda, kMonday.addDays(3), kMonday.addDays(9), weekend,
                                   [&](int n) { steps = n; }),
              2);
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(holidays(kAda), (QStringList{"02.03 2", "03.03 2", "04.03 2", "07.03 1", "08.03 1"}));
    EXPECT_EQ(holidays(kBora).size(), 7);
    EXPECT_TRUE(work(kAda).isEmpty());
}

TEST_F(PersonalPlanTest, WorkPlanFillHasItsOwnRangeAndTable)
{
    fillPersonalHolidays(dmod(), kAda, kMonday, kMonday.addDays(6), everyDay);
    WeekdayNames nights;
    nights[0] = nights[2] = QStringLiteral("Gece");
    nights[1] = QStringLiteral("Normal");
    // Tuesday 03.03 to Wednesday 11.03 includes two Tuesdays, two Wednesdays and one Monday with a
    // name, hence 5 rows.
    EXPECT_EQ(fillPersonalWorkPlan(dmod(), kAda, kMonday.addDays(1), kMonday.addDays(9), nights), 5);
    EXPECT_EQ(work(kAda), (QStringList{"03.03 1", "04.03 2", "09.03 2", "10.03 1", "11.03 2"}));
    EXPECT_EQ(holidays(kAda).size(), 7);

    const QList<PlanDay> rows = personalWorkPlanRows(dmod(), kAda);
    ASSERT_EQ(rows.size(), 5);
    // The list is in date order, so index 1 is Wednesday 04.03, whose code 2 is shown with its
    // name.
    EXPECT_EQ(rows[1].date, kMonday.addDays(2));
    EXPECT_EQ(rows[1].code, 2);
    EXPECT_EQ(rows[1].name, QStringLiteral("Gece"));
    EXPECT_TRUE(personalWorkPlanRows(dmod(), kBora).isEmpty());
}

TEST_F(PersonalPlanTest, EmptyLookupsGiveTheDaysBackToTheGroupPlan)
{
    fillPersonalWorkPlan(dmod(), kAda, kMonday, kMonday.addDays(6), [] {
        WeekdayNames all;
        all.fill(QStringLiteral("Normal"));
        return all;
    }());
    // Empty names write nothing but still clear the range, so 03.03 to 07.03 disappear and the
    // days on either side remain.
    EXPECT_EQ(fillPersonalWorkPlan(dmod(), kAda, kMonday.addDays(1), kMonday.addDays(5), WeekdayNames{}), 0);
    EXPECT_EQ(work(kAda), (QStringList{"02.03 1", "08.03 1"}));
}

TEST_F(PersonalPlanTest, ListedDaysNameTheirKindAndAStaleNameWritesCodeZero)
{
    fillPersonalHolidays(dmod(), kAda, kMonday, kMonday.addDays(1), everyDay);
    WeekdayNames stale;
    // No holiday kind has this name. The day is written all the same, with code 0. Index 2 is
    // Wednesday, matching the single day filled below.
    stale[2] = QStringLiteral("Silinmiş");
    fillPersonalHolidays(dmod(), kAda, kMonday.addDays(2), kMonday.addDays(2), stale);
    EXPECT_EQ(holidays(kAda), (QStringList{"02.03 2", "03.03 2", "04.03 0"}));
    const QList<PlanDay> rows = personalHolidayRows(dmod(), kAda);
    ASSERT_EQ(rows.size(), 2); // the day of code 0 names nothing
    EXPECT_EQ(rows[0].name, QStringLiteral("Yıllık İzin"));
    EXPECT_EQ(rows[0].date, kMonday);
}

TEST_F(PersonalPlanTest, DeletesTakeOneDayOrEveryDayOfThePerson)
{
    fillPersonalHolidays(dmod(), kAda, kMonday, kMonday.addDays(2), everyDay);
    fillPersonalHolidays(dmod(), kBora, kMonday, kMonday.addDays(2), everyDay);
    // These are holiday names, and no hour table is called that. The rows are written anyway,
    // which is enough here because only their number is checked.
    fillPersonalWorkPlan(dmod(), kAda, kMonday, kMonday.addDays(2), everyDay);

    // The plan value selects the holidays of one person: removePlanDay takes a single date from
    // them, removePlan the rest.
    removePlanDay(dmod(), personalHolidayPlan(kAda), kMonday.addDays(1));
    EXPECT_EQ(holidays(kAda), (QStringList{"02.03 2", "04.03 2"}));
    removePlan(dmod(), personalHolidayPlan(kAda));
    EXPECT_TRUE(holidays(kAda).isEmpty());
    EXPECT_EQ(holidays(kBora).size(), 3);
    EXPECT_EQ(work(kAda).size(), 3);
}

TEST_F(PersonalPlanTest, FailedFillLeavesThePlanAsItWas)
{
    // This fill is finished before the failing action starts, so it is the state the rollback must
    // return to.
    fillPersonalHolidays(dmod(), kAda, kMonday, kMonday.addDays(6), everyDay);
    // The range is deleted, then the action fails: the delete is rolled back with it.
    EXPECT_THROW(runPlanAction(dmod(),
                               [&](Transaction& t) {
                                   // With no names given, the fill only deletes the seven days;
                                   // the exception then leaves the action before it can complete.
                                   fillPlan(t, personalHolidayPlan(kAda), kMonday, kMonday.addDays(6), {});
                                   throw DbError(QStringLiteral("stopped"));
                               }),
                 DbError);
    EXPECT_EQ(holidays(kAda).size(), 7);
}

// Needs no database, so it doesn't use the fixture. First name and surname are joined by a space
// inside the quotes, and the card number is left out.
TEST(PersonalPlanQuestion, TheQuotedNameBeforeTheText)
{
    EXPECT_EQ(
        personalPlanQuestion({QStringLiteral("1001"), QStringLiteral("Ada"), QStringLiteral("Kaya")},
                             QStringLiteral(" İsimli personelin tüm çalışma planını silmek istediğinizden "
                                            "emin misiniz ?")),
        QStringLiteral(
            "\"Ada Kaya\" İsimli personelin tüm çalışma planını silmek istediğinizden emin misiniz ?"));
}

} // namespace

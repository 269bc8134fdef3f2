// README.md's "The first month" as a clerk follows it: the definitions typed into their windows,
// persons with a salary, a month of full attendance imported from the terminal's file, the
// daily and the wage run. A month of full attendance pays the monthly salary; a person who
// joins on the 10th is paid by the hour for his days.
#include <gtest/gtest.h>

#include "tests/app/first_month_fixture.h"

namespace {

class FirstMonthTest : public FirstMonthFixture {
protected:
    void define()
    {
        defineCommon();
        typeGroup(kDayGroup);
        typeTable(kDayTable);
        typePlan(kDayGroup, QStringLiteral("Normal Gün"), kMondayToFriday);
        typePeriod(kDayPeriod);
    }

    // Every working day from the hire date on, from 07:55 to 17:05, as the terminal writes it.
    static QByteArray fullAttendance(const PersonEntry& person)
    {
        QByteArray lines;
        for (QDate day = std::max(kFirst, person.hired); day <= kLast; day = day.addDays(1)) {
            if (day.dayOfWeek() > 5)
                continue;
            lines += line(person.card, day, "07:55:12", false);
            lines += line(person.card, day, "17:05:40", true);
        }
        return lines;
    }
};

TEST_F(FirstMonthTest, AMonthOfFullAttendancePaysTheMonthlySalary)
{
    define();
    const struct {
        PersonEntry person;
        const char* hours;
        int days;
        double pay;
        const char* adjustment;
    } cases[] = {
        // 23 weekdays of 8:00 and 8 weekend days of 7:30 less the period's 19:00 and 1 day.
        {{"1001", "Ayşe", "Yılmaz", "Merkez", QDate(2026, 11, 2), 30000}, "225:00", 30, 30000, "-19:00"},
        // From the 10th: 16 weekdays and 6 weekend days, 173:00 by the hour, no period.
        {{"1002", "Can", "Demir", "Merkez", QDate(2026, 12, 10), 30000}, "173:00", 22, 23066.67, ""},
    };
    QByteArray lines;
    for (const auto& c : cases) {
        addPerson(c.person);
        lines += fullAttendance(c.person);
    }
    EXPECT_EQ(importLines(lines).accepted, 46 + 32);
    runTimesheet();
    runWages();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.person.card);
        expectPaid(c.person.card, c.hours, c.days, c.pay, c.adjustment);
    }
}

} // namespace

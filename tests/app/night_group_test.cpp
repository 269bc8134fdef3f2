// README.md's night group as a clerk follows it: a group whose shift runs from 22:00 to 06:00,
// its table with the day from 12:00 to 12:00, planned on every day with the weekend as
// "Hafta Tatili", a month of nights imported without key mode, the daily and the wage run.
// And one simulated terminal for a site of a day and a night group.
#include <QDir>

#include <gtest/gtest.h>

#include "drivers/frame/access_file_writer.h"
#include "drivers/simulator/punch_generator.h"
#include "drivers/simulator/roster.h"
#include "tests/app/first_month_fixture.h"

namespace {

constexpr GroupEntry kNightGroup{"Gece", "225:00", "07:30", "12:00", "18:00", "10:00", "Gece"};
constexpr TableEntry kNightTable{"Gece Çalışması",
                                 "12:00",
                                 "12:00",
                                 "22:00",
                                 "06:00",
                                 "22:05",
                                 "21:30",
                                 "06:00",
                                 "06:30",
                                 {"22:00", "06:00", "00:00", "07:30"},
                                 {"06:30", "12:00", "00:30", "05:30"},
                                 "07:30",
                                 "Ara",
                                 {"02:00", "02:30"},
                                 false};
// 31 days of 7:30 less 7:30 and 1 day are the 225:00 and 30 days the salary pays.
constexpr PeriodEntry kNightPeriod{"Aralık 2026 Gece", "Gece", "07:30", "1"};

// The same table counting every night into the day on which it ends.
constexpr TableEntry kNextDayTable = [] {
    TableEntry t = kNightTable;
    t.nextDay = true;
    return t;
}();

class NightGroupTest : public FirstMonthFixture {
protected:
    void defineNight(const QList<int>& planned, const TableEntry& table = kNightTable,
                     const QList<int>& holidays = kWeekend)
    {
        typeGroup(kNightGroup);
        typeTable(table);
        typePlan(kNightGroup, QString::fromUtf8(table.name), planned, holidays);
        typePeriod(kNightPeriod);
    }

    // A night from 21:55 to 06:05 the next morning for every day of the month from the hire
    // date on that is no holiday: the night that begins on the day, or the night before it
    // when the table counts a night into the day on which it ends.
    static QByteArray fullAttendance(const PersonEntry& person, bool nextDay, const QList<int>& holidays)
    {
        QByteArray lines;
        for (QDate day = std::max(kFirst, person.hired); day <= kLast; day = day.addDays(1)) {
            if (holidays.contains(day.dayOfWeek()))
                continue;
            const QDate evening = nextDay ? day.addDays(-1) : day;
            lines += line(person.card, evening, "21:55:12", false);
            lines += line(person.card, evening.addDays(1), "06:05:40", true);
        }
        return lines;
    }
};

struct PayCase {
    const char* name;
    QList<int> planned; // the weekdays the night table is planned on
    bool nextDay;       // "Çalışmayı Bir Sonraki Güne Say"
    QList<int> holidays;
    PersonEntry person;
    const char* hours;
    int days;
    double pay;
    const char* adjustment;
};

class NightMonthTest : public NightGroupTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(NightMonthTest, PaysTheNightsAndTheHolidays)
{
    const PayCase& c = GetParam();
    defineCommon();
    defineNight(c.planned, c.nextDay ? kNextDayTable : kNightTable, c.holidays);
    addPerson(c.person);
    const QByteArray lines = fullAttendance(c.person, c.nextDay, c.holidays);
    EXPECT_EQ(importLines(lines).accepted, lines.count('\n'));
    runTimesheet();
    runWages();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    expectPaid(c.person.card, c.hours, c.days, c.pay, c.adjustment);
}

const PersonEntry kNightBaker{"2001", "Emine", "Fırıncı", "Gece", QDate(2026, 11, 2), 36000};

INSTANTIATE_TEST_SUITE_P(
    Plans, NightMonthTest,
    ::testing::Values(
        // 31 days of 7:30: the nights and the weekend days, less the period's 7:30 and 1 day.
        PayCase{"TableOnEveryDay", kEveryDay, false, kWeekend, kNightBaker, "225:00", 30, 36000, "-07:30"},
        // From the 10th: 16 nights and 6 weekend days by the hour, no period.
        PayCase{"JoinerOnThe10th",
                kEveryDay,
                false,
                kWeekend,
                {"2002", "Hakan", "Hamurcu", "Gece", QDate(2026, 12, 10), 36000},
                "165:00",
                22,
                26400,
                ""},
        // Without the table the morning exit belongs to the Saturday, which then counts as
        // worked: the four Saturdays after a Friday night credit nothing.
        PayCase{"TableOnWeekdaysOnly", kMondayToFriday, false, kWeekend, kNightBaker, "195:00", 26, 31200,
                "-07:30"},
        // Counted into the day on which it ends, Friday's night is Saturday's work: the plan
        // has Sunday and Monday off.
        PayCase{
            "NightCountedToTheNextDay", kEveryDay, true, {7, 1}, kNightBaker, "225:00", 30, 36000, "-07:30"}),
    [](const ::testing::TestParamInfo<PayCase>& info) { return std::string(info.param.name); });

TEST_F(NightGroupTest, OneSimulatedTerminalServesTheDayAndTheNightGroup)
{
    defineCommon();
    typeGroup(kDayGroup);
    typeTable(kDayTable);
    typePlan(kDayGroup, QStringLiteral("Normal Gün"), kMondayToFriday);
    typePeriod(kDayPeriod);
    defineNight(kEveryDay);
    addPerson({"1001", "Ayşe", "Yılmaz", "Merkez", QDate(2026, 11, 2), 30000});
    addPerson({"2001", "Emine", "Fırıncı", "Gece", QDate(2026, 11, 2), 36000});

    // The simulator's month for the persons of the database, as the driver writes it.
    GenerationRequest request;
    request.from = kFirst;
    request.to = kLast;
    const GeneratedPunches generated =
        generatePunches(readPlannedRoster(db.dmod().database(), kFirst, kLast), request);
    ASSERT_EQ(generated.byPerson.size(), 2u);
    QDir(root).mkpath(QStringLiteral("Pendrake"));
    AccessFileWriter writer(root + QStringLiteral("/Pendrake"));
    size_t total = 0;
    for (const auto& punches : generated.byPerson) {
        for (const TerminalSimulator::Punch& p : punches)
            ASSERT_TRUE(writer.WriteAccessLine(1, std::stoi(p.enrolNumber), p.inOut == 0 ? 1 : 2,
                                               QDate(p.year, p.month, p.day),
                                               QTime(p.hour, p.minute, p.second)));
        total += punches.size();
    }
    const Imported imported = importLines({});
    EXPECT_EQ(imported.repeated, generated.doubleTaps);
    EXPECT_EQ(size_t(imported.accepted + imported.repeated), total);

    // The day person's night shift and his forgotten exit, the night person's forgotten exit.
    const QString log = runTimesheet();
    EXPECT_EQ(log.count(QStringLiteral("1001 ")), 2) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("2001 ")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral(" Çıkış Eksik")), 3) << log.toStdString();

    // Every night the night person worked paired into its own day; every weekend day is a
    // holiday, whether a night ended on it or not.
    const ResultSet rows = db.dmod().read(
        QStringLiteral("select TARIH, STATUS, GIRIS from PUANTAJ where PKNO = '2001' order by TARIH"));
    ASSERT_EQ(rows.rowCount(), 31);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate day = rows.value(r, QStringLiteral("TARIH")).toDate();
        const QString status = rows.value(r, QStringLiteral("STATUS")).toString();
        const QTime entry =
            QTime::fromString(rows.value(r, QStringLiteral("GIRIS")).toString(), QStringLiteral("HH:mm"));
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        if (day.dayOfWeek() > 5) {
            EXPECT_EQ(status, QStringLiteral("Hafta Tatili"));
            EXPECT_FALSE(entry.isValid());
        } else {
            EXPECT_GE(entry, QTime(21, 45));
            EXPECT_LE(entry, QTime(22, 45));
        }
    }
}

} // namespace

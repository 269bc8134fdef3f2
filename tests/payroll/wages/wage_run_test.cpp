#include "payroll/wages/wage_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/db/db_error.h"
#include "core/db/transaction.h"
#include "payroll/wages/wage_reader.h"
#include "tests/payroll/wages/wage_database.h"

namespace {

QDate march(int day)
{
    return QDate(2024, 3, day);
}

// Six persons for March 2024, with wage rows of earlier runs:
// "100": group 1, salary 30000 (2.5 per minute); two worked days, one absent day, a row of
//        February that does not count; two advances, a bonus, and an item of April; a payment.
// "200": group 1, hired on 10.03; a row before the hire; required time above 32767 minutes.
// "300": group 2 (period working time 0), with an old row of the period.
// "400": a group without a row.
// "500": group 1 without timesheet rows, with old rows of this and of another period.
// "600": group 1, salary 30000, one worked day.
class WageRunTest : public WageDatabaseTest {
protected:
    WageRunTest()
    {
        addPerson(1, "100", 1, QDate(2020, 1, 1), 30000);
        addPerson(2, "200", 1, march(10), 30000);
        addPerson(3, "300", 2, QDate(2020, 1, 1), 30000);
        addPerson(4, "400", 9, QDate(2020, 1, 1), 30000);
        addPerson(5, "500", 1, QDate(2020, 1, 1), 30000);
        addPerson(6, "600", 1, QDate(2020, 1, 1), 30000);
        for (int day : {4, 5})
            addDay("100", march(day),
                   {{"DAKIKA1", 300},
                    {"GUN1", 1},
                    {"DAKIKA2", 60},
                    {"GIRCIK", 1},
                    {"SSKD", 1},
                    {"CALSURDAK", 510},
                    {"TOPSURDAK", 560}});
        addDay("100", march(6), {{"DEVAMSIZLIKD", 480}, {"DEVAMSIZLIKG", 1}, {"CALSURDAK", 0}});
        addDay("100", QDate(2024, 2, 29), {{"DAKIKA1", 9000}, {"GIRCIK", 1}, {"SSKD", 1}});
        addItem(100, march(5), advance, -100);
        addItem(100, march(20), advance, -150);
        addItem(100, march(25), bonus, 400);
        addItem(100, QDate(2024, 4, 1), bonus, 1000);
        run("insert into ODEME (BASTAR, BITTAR, PKNO, NODENEN, FMODENEN) values (?, ?, '100', 500, 50)",
            {kFirst, kLast});
        addDay("200", march(5), {{"DAKIKA1", 480}, {"GUN1", 1}, {"GIRCIK", 1}, {"SSKD", 1}});
        addDay("200", march(11),
               {{"DAKIKA1", 480}, {"GUN1", 1}, {"GIRCIK", 1}, {"SSKD", 1}, {"CALSURDAK", 20000}});
        addDay("200", march(12), {{"CALSURDAK", 20000}, {"TOPSURDAK", 30000}});
        addOldRow("300", kFirst, kLast, 999);
        addOldRow("500", kFirst, kLast, 888);
        addOldRow("500", QDate(2024, 2, 1), QDate(2024, 2, 29), 777);
        addDay("600", march(4), {{"DAKIKA1", 480}, {"GUN1", 1}, {"GIRCIK", 1}, {"SSKD", 1}});
    }

    WageRun::State runToEnd(const TimesheetPersonFilter& persons = {})
    {
        wageRun = std::make_unique<WageRun>(dmod().database(), WageRunRequest{kFirst, kLast, persons});
        WageRun::State state;
        while ((state = wageRun->advance()) == WageRun::State::Running) {
        }
        return state;
    }

    std::unique_ptr<WageRun> wageRun;
};

// What a row holds with every sum 0; a case changes the columns it differs in.
QMap<QString, QString> emptyWageRow(const QString& card, qint64 advance, qint64 bonus)
{
    const QString null = QStringLiteral("<null>");
    QMap<QString, QString> r;
    r["PKNO"] = card;
    r["BASTAR"] = "2024-03-01";
    r["BITTAR"] = "2024-03-31";
    r["DONEM"] = "7";
    for (int k = 1; k <= 3; ++k) {
        r[QStringLiteral("SAAT%1").arg(k)] = null;
        r[QStringLiteral("GUN%1").arg(k)] = "0";
        r[QStringLiteral("UCRET%1").arg(k)] = "0";
    }
    for (const char* stem : {"DEV", "GEC", "ER", "EK"}) {
        const QString s = QString::fromLatin1(stem);
        r[s + "S"] = null, r[s + "U"] = "0", r[s + "G"] = "0";
        r[s + "CEZAS"] = null, r[s + "CEZAU"] = "0";
    }
    r["NCSAAT"] = null, r["NCGUN"] = "0", r["NCUCRET"] = "0";
    r["FMSAAT"] = null, r["FMUCRET"] = "0";
    r[ExtraKinds::columnName(advance).toUpper()] = null;
    r[ExtraKinds::columnName(bonus).toUpper()] = null;
    r["EKKES"] = "0", r["EKKAZ"] = "0";
    r["AYS"] = QString(), r["AYU"] = "0";
    r["YOLU"] = "0", r["YEMEKU"] = "0";
    r["NCODENEN"] = "0", r["FMODENEN"] = "0";
    r["SSKG"] = "0", r["TOPEKS"] = null, r["DEVIR"] = "0";
    r["CALSURSAAT"] = null, r["CALSURDAK"] = "0", r["TOPSURSAAT"] = null, r["TOPSURDAK"] = "0";
    r["NCMAAS"] = "0", r["NCKALAN"] = "0", r["FMKALAN"] = "0";
    return r;
}

void expectRow(const QMap<QString, QString>& actual, const QMap<QString, QString>& expected)
{
    ASSERT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(actual.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

TEST_F(WageRunTest, ARunWritesEachRatablePersonsRowColumnByColumnAndKeepsTheOthers)
{
    EXPECT_EQ(runToEnd(), WageRun::State::Completed);
    EXPECT_EQ(wageRun->personCount(), 6);
    EXPECT_EQ(wageRun->personsDone(), 6);
    EXPECT_EQ(wageRun->unratableCards(), QStringList({"300", "400"}));
    EXPECT_EQ(wageRowKeys(),
              QStringList({"100 01.03.2024 2700", "200 01.03.2024 1200", "300 01.03.2024 999",
                           "500 01.02.2024 777", "500 01.03.2024 1200", "600 01.03.2024 2400"}));
    EXPECT_TRUE(wageRow("400").isEmpty());

    // 600 minutes of field 1 and the period's 480; 120 overtime minutes at 90 per hour plus
    // 50 %; the absence on field 3 through GCEZA.
    auto full = emptyWageRow("100", advance, bonus);
    full["SAAT1"] = "18:00", full["GUN1"] = "3", full["UCRET1"] = "2700";
    full["SAAT2"] = "02:00", full["UCRET2"] = "270";
    full["SAAT3"] = "08:00", full["UCRET3"] = "-1200";
    full["DEVS"] = "08:00", full["DEVU"] = "-1200", full["DEVG"] = "1";
    full["NCSAAT"] = "18:00", full["NCGUN"] = "3", full["NCUCRET"] = "2700";
    full["FMSAAT"] = "02:00", full["FMUCRET"] = "270";
    full[ex(advance)] = "-250", full[ex(bonus)] = "400";
    full["EKKES"] = "-250", full["EKKAZ"] = "400";
    full["AYS"] = "08:00", full["AYU"] = "1200";
    full["YOLU"] = "20", full["YEMEKU"] = "40";
    full["NCODENEN"] = "500", full["FMODENEN"] = "50";
    full["SSKG"] = "1", full["TOPEKS"] = "08:00";
    full["CALSURSAAT"] = "17:00", full["CALSURDAK"] = "1020";
    full["TOPSURSAAT"] = "18:40", full["TOPSURDAK"] = "1120";
    full["NCMAAS"] = "2910", full["NCKALAN"] = "2410", full["FMKALAN"] = "220";
    expectRow(wageRow("100"), full);

    // Hired on the 10th: the row before goes uncounted, no period adjustment; the required
    // time above 32767 minutes in full.
    auto hired = emptyWageRow("200", advance, bonus);
    hired["SAAT1"] = "08:00", hired["GUN1"] = "1", hired["UCRET1"] = "1200";
    hired["NCSAAT"] = "08:00", hired["NCGUN"] = "1", hired["NCUCRET"] = "1200";
    hired["YOLU"] = "10", hired["YEMEKU"] = "20", hired["SSKG"] = "1";
    hired["CALSURSAAT"] = "666:40", hired["CALSURDAK"] = "40000";
    hired["TOPSURSAAT"] = "500:00", hired["TOPSURDAK"] = "30000";
    hired["NCMAAS"] = "1230", hired["NCKALAN"] = "1230";
    expectRow(wageRow("200"), hired);

    // No timesheet rows: only the period's adjustment.
    auto idle = emptyWageRow("500", advance, bonus);
    idle["SAAT1"] = "08:00", idle["GUN1"] = "1", idle["UCRET1"] = "1200";
    idle["NCSAAT"] = "08:00", idle["NCGUN"] = "1", idle["NCUCRET"] = "1200";
    idle["AYS"] = "08:00", idle["AYU"] = "1200", idle["SSKG"] = "-1";
    idle["NCMAAS"] = "1200", idle["NCKALAN"] = "1200";
    expectRow(wageRow("500"), idle);
}

// A database that another program wrote may hold no rate choice at all: the normal rate,
// 120 minutes × 2.5 × 1.5 instead of 120 × 1.5 × 1.5 at the hourly wage.
TEST_F(WageRunTest, ARateChoiceTheDatabaseHoldsAsNullIsTheNormalRate)
{
    run("update BORDRO set CALAN = null where KOD = 2");
    EXPECT_EQ(runToEnd(), WageRun::State::Completed);
    EXPECT_EQ(wageRow("100").value("UCRET2"), "450");
    EXPECT_EQ(wageRow("100").value("FMUCRET"), "450");
}

TEST_F(WageRunTest, TheCardRangeAndTheLookupsChooseThePersons)
{
    EXPECT_EQ(runToEnd({QStringLiteral(" 200"), QStringLiteral("500 "), {}}), WageRun::State::Completed);
    EXPECT_EQ(wageRun->personCount(), 4);
    EXPECT_EQ(wageRun->unratableCards(), QStringList({"300", "400"}));
    EXPECT_TRUE(wageRow("100").isEmpty());
    EXPECT_TRUE(wageRow("600").isEmpty());
    EXPECT_FALSE(wageRow("200").isEmpty());

    EXPECT_EQ(runToEnd({{}, {}, {QStringLiteral("KIMLIK.GRUP = ?"), {2}}}), WageRun::State::Completed);
    EXPECT_EQ(wageRun->personCount(), 1);
    EXPECT_EQ(wageRow("300")["NCUCRET"], "999");
}

// "500" is written before "600" fails: the failure takes every row of the run back.
TEST_F(WageRunTest, AFailedRunLeavesTheOldRows)
{
    run("update KIMLIK set MAAS = 1e16 where PKNO = '600'");
    const QStringList before = wageRowKeys();
    auto failing = std::make_unique<WageRun>(dmod().database(), WageRunRequest{kFirst, kLast, {}});
    EXPECT_THROW(
        {
            while (failing->advance() == WageRun::State::Running) {
            }
        },
        std::range_error);
    EXPECT_EQ(failing->state(), WageRun::State::Failed);
    EXPECT_EQ(failing->personsDone(), 5);
    EXPECT_EQ(wageRowKeys(), before);
}

// The database refuses the row of "600" after "500"'s old row was replaced.
TEST_F(WageRunTest, ARefusedStatementLeavesTheOldRows)
{
    run("alter table UCRETLER add constraint UCRETLER_TEST check (PKNO <> '600')");
    const QStringList before = wageRowKeys();
    EXPECT_THROW(runToEnd(), DbError);
    EXPECT_EQ(wageRun->state(), WageRun::State::Failed);
    EXPECT_EQ(wageRowKeys(), before);
}

// A database that grew from empty has no index statistics: a person's days are summed through
// his own index, not along the timesheet list's date index over every person.
TEST_F(WageRunTest, APersonsDaysAreSummedByHisIndex)
{
    Transaction t(dmod().database(), TransactionOptions::readOnly());
    const WageRunData run = readWageRunData(t, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const QString plan = WagePersonReader(t, run).timesheetPlan();
    EXPECT_TRUE(plan.contains(QStringLiteral("PUANTAJ_PKNO_TARIH"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("PUANTAJ_TARIH_PKNO"))) << plan.toStdString();
}

} // namespace

/*
 * Runs the timesheet calculation against a test database and compares the stored rows, the log and
 * the run's state with expected values. The fixture adds persons, records and rows of an earlier
 * run; startRun() builds a TimesheetRun with a fixed clock, and advance() then handles one person
 * per call until the run completes, is stopped or fails. A run that does not complete must leave
 * the earlier rows untouched, so its deletes and inserts may take effect only together, at the
 * final commit. Further tests cover the choice of persons, the request check, the recount option
 * and the indexes used.
 */
#include "payroll/timesheet/timesheet_run.h"

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/db/transaction.h"
#include "payroll/timesheet/timesheet_options.h"
#include "payroll/timesheet/timesheet_reader.h"
#include "payroll/timesheet/timesheet_writer.h"
#include "personnel/filters/report_filter.h"
#include "tests/payroll/timesheet/timesheet_database.h"
#include "tests/support/temp_folder.h"

namespace {

// A range of five days, both ends included.
const QDate kFirst(2024, 3, 11);
const QDate kLast(2024, 3, 15);
// The clock handed to the run. It makes the date and times in the log predictable, and start and
// end show the same 09:30:00.
const QDateTime kNow(QDate(2024, 3, 16), QTime(9, 30));

QDate march(int day)
{
    return QDate(2024, 3, day);
}

// Four persons over 11.03 to 15.03.2024, with rows of an earlier run:
// "100": group 1, department 2; 11.03 08:20-16:30, 12.03 08:00-17:47, nothing on 13.03,
//        a whole-day leave on 14.03, a lone entry on 15.03 (the group's holiday).
// "200": group 1, department 5, hired on 14.03.
// "300": no group.
// "400": group 2, department 5, left on 12.03.
class TimesheetRunTest : public TimesheetDatabaseTest {
protected:
    TimesheetRunTest()
    {
        addPerson(1, "100", 1, 2, QDate(2020, 1, 1));
        addPerson(2, "200", 1, 5, march(14));
        addPerson(3, "300", {}, 2, QDate(2020, 1, 1));
        addPerson(4, "400", 2, 5, QDate(2020, 1, 1), march(12));
        addRecord("100", march(11), "08:20", march(11), "16:30");
        addRecord("100", march(12), "08:00", march(12), "17:47");
        // The 480 minutes given here are expected in the columns of field 3, with a day flag of 1.
        addWholeDayLeave("100", march(14), 480, 3, "Yıllık İzin");
        // A null exit time leaves the entry without its pair.
        addRecord("100", march(15), "08:00", march(15), nullptr);
        // The status "eski" marks rows of the earlier run, so rowKeys() shows which of them
        // survived. Some lie outside the range and must be kept, others lie inside it and must go.
        addOldRow("100", QDate(2024, 2, 20), "eski");
        addOldRow("100", march(11), "eski");
        addOldRow("200", march(12), "eski");
        addOldRow("200", march(20), "eski");
        addOldRow("300", QDate(2024, 2, 1), "eski");
        addOldRow("300", march(12), "eski");
        addOldRow("400", march(14), "eski");
        addOldRow("400", march(20), "eski");
    }

    // The listener and the clock are handed over here, but no person is calculated until advance()
    // is called. The listener writes into this fixture's log, so the run must not outlive the
    // fixture.
    std::unique_ptr<TimesheetRun> startRun(bool recount = false, const TimesheetPersonFilter& persons = {})
    {
        TimesheetRunRequest request{kFirst, kLast, persons, recount};
        TimesheetRunListener listener;
        listener.logLine = [this](const QString& line) { log << line; };
        return std::make_unique<TimesheetRun>(dmod().database(), request, listener, [] { return kNow; });
    }
    // Returns the first state other than Running. An error thrown by advance() passes through to
    // the caller, which the test of the failed commit relies on.
    TimesheetRun::State runToEnd(TimesheetRun& run)
    {
        TimesheetRun::State state;
        while ((state = run.advance()) == TimesheetRun::State::Running) {
        }
        return state;
    }

    // The rows as the constructor leaves them, by card and then date, in the form rowKeys()
    // returns. Tests of runs that did not complete compare against this list.
    const QStringList oldRows{"100 20.02.2024 eski", "100 11.03.2024 eski", "200 12.03.2024 eski",
                              "200 20.03.2024 eski", "300 01.02.2024 eski", "300 12.03.2024 eski",
                              "400 14.03.2024 eski", "400 20.03.2024 eski"};
    QStringList log;
};

// Compares the column names first, so a column missing on either side fails at once, and then the
// values one by one, so that each differing column is reported by its name. The ASSERT leaves this
// helper but not the calling test.
void expectRow(const QMap<QString, QString>& actual, const QMap<QString, QString>& expected)
{
    ASSERT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(actual.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

TEST_F(TimesheetRunTest, ARunReplacesThePersonsRowsOfItsDaysAndWritesEveryColumn)
{
    auto run = startRun();
    // "300" is counted although he has no group and gets no new rows; he also counts as done
    // below.
    EXPECT_EQ(run->personCount(), 4);
    EXPECT_EQ(run->dayCount(), 5);
    EXPECT_EQ(runToEnd(*run), TimesheetRun::State::Completed);
    EXPECT_EQ(run->personsDone(), 4);

    // The days of the range are replaced; rows before a hire and after a leaving go; a
    // person without a group keeps only the rows outside the range.
    EXPECT_EQ(rowKeys(),
              QStringList({"100 20.02.2024 eski", "100 11.03.2024 ", "100 12.03.2024 ",
                           "100 13.03.2024 Devamsız", "100 14.03.2024 Yıllık İzin", "100 15.03.2024 Bayram",
                           "200 14.03.2024 Devamsız", "200 15.03.2024 Devamsız", "200 20.03.2024 eski",
                           "300 01.02.2024 eski", "400 11.03.2024 Devamsız", "400 12.03.2024 Devamsız"}));
    // "300" is reported before "100" because persons without a group come first. The missing exit
    // of "100" on 15.03 appears only here, since the status of that row is "Bayram".
    EXPECT_EQ(log, QStringList({"*** Hesaplama İşlemi Başladı ***", "İşlem Tarihi : 16.03.2024",
                                "İşlem Yapılan Personel Sayısı = 4", "Hesaplama Başlangıcı : 09:30:00",
                                "300 Grubu Bulunamadı...", "100 15.03.2024 Çıkış Eksik",
                                "*** Hesaplama İşlemi Tamamlandı ***", "Hesaplama Bitişi : 09:30:00"}));

    // Late 20 and early 30 minutes, a break inside the work.
    auto late = emptyDayRow("100", march(11));
    late["GIRIS"] = "08:20", late["CIKIS"] = "16:30", late["BOLUM"] = "2";
    // Late minutes and their penalty differ: 20 minutes late cost 30, while the 30 minutes of
    // leaving early below cost 30.
    late["GECS"] = "00:20", late["GECD"] = "20", late["GECG"] = "1";
    late["ERKENS"] = "00:30", late["ERKEND"] = "30", late["ERKENG"] = "1";
    late["GECCEZAS"] = "00:30", late["GECCEZAD"] = "30";
    late["ERCEZAS"] = "00:30", late["ERCEZAD"] = "30";
    late["GIRCIK"] = "1";
    // From 08:20 to 16:30 are 490 minutes, less the break of 30 gives 460. That is also the
    // required 510 less 20 late and 30 early.
    late["TOPSURSAAT"] = "07:40", late["TOPSURDAK"] = "460";
    late["CALSURSAAT"] = "08:30", late["CALSURDAK"] = "510";
    late["SAAT1"] = "07:40", late["DAKIKA1"] = "460";
    expectRow(row("100", march(11)), late);

    // 47 minutes of overtime rounded up to 60; no day flag for the overtime field.
    auto overtime = emptyDayRow("100", march(12));
    overtime["GIRIS"] = "08:00", overtime["CIKIS"] = "17:47", overtime["BOLUM"] = "2";
    overtime["GIRCIK"] = "1";
    // From 08:00 to 17:47 are 587 minutes, less the break of 30 gives 557. This total keeps the
    // real 47 minutes over 510; the rounding to 60 shows only in field 2.
    overtime["TOPSURSAAT"] = "09:17", overtime["TOPSURDAK"] = "557";
    overtime["CALSURSAAT"] = "08:30", overtime["CALSURDAK"] = "510";
    overtime["SAAT1"] = "08:30", overtime["DAKIKA1"] = "510";
    overtime["SAAT2"] = "01:00", overtime["DAKIKA2"] = "60";
    expectRow(row("100", march(12)), overtime);

    // No work: the required time as absence, its penalty 60 more.
    auto absent = emptyDayRow("100", march(13));
    absent["STATUS"] = "Devamsız", absent["BOLUM"] = "2";
    absent["DEVAMSIZLIKS"] = "08:30", absent["DEVAMSIZLIKD"] = "510", absent["DEVAMSIZLIKG"] = "1";
    // 510 + 60 = 570.
    absent["DEVCEZAS"] = "09:30", absent["DEVCEZAD"] = "570";
    absent["CALSURSAAT"] = "08:30", absent["CALSURDAK"] = "510";
    expectRow(row("100", march(13)), absent);

    auto leave = emptyDayRow("100", march(14));
    leave["STATUS"] = "Yıllık İzin", leave["BOLUM"] = "2";
    // The day counts neither as absence nor as required time: the columns not named here must keep
    // the values of an empty day.
    leave["SAAT3"] = "08:00", leave["DAKIKA3"] = "480", leave["GUN3"] = "1";
    expectRow(row("100", march(14)), leave);

    // A lone entry on a holiday of kind "2": the holiday's minutes, 30 minutes missing.
    auto holiday = emptyDayRow("100", march(15));
    holiday["GIRIS"] = "08:00", holiday["STATUS"] = "Bayram", holiday["BOLUM"] = "2";
    // The required 510 less the holiday's 480 leaves 30. With no exit there is no time worked to
    // set against it, so the TOPSUR columns stay empty.
    holiday["EKSIKS"] = "00:30", holiday["EKSIKD"] = "30", holiday["EKSIKG"] = "1";
    holiday["EKCEZAS"] = "00:30", holiday["EKCEZAD"] = "30";
    holiday["GIRCIK"] = "1";
    holiday["CALSURSAAT"] = "08:30", holiday["CALSURDAK"] = "510";
    holiday["SAAT4"] = "08:00", holiday["DAKIKA4"] = "480", holiday["GUN4"] = "1";
    expectRow(row("100", march(15)), holiday);

    // The same holiday without work: the required time less the holiday's as absence.
    auto holidayAbsent = emptyDayRow("200", march(15));
    holidayAbsent["STATUS"] = "Devamsız";
    // 510 - 480 = 30 minutes of absence, and the penalty below is again 60 more, 90. The holiday's
    // own minutes and day flag are still written, beside the status "Devamsız".
    holidayAbsent["DEVAMSIZLIKS"] = "00:30", holidayAbsent["DEVAMSIZLIKD"] = "30",
    holidayAbsent["DEVAMSIZLIKG"] = "1";
    holidayAbsent["DEVCEZAS"] = "01:30", holidayAbsent["DEVCEZAD"] = "90";
    holidayAbsent["CALSURSAAT"] = "08:30", holidayAbsent["CALSURDAK"] = "510";
    holidayAbsent["SAAT4"] = "08:00", holidayAbsent["DAKIKA4"] = "480", holidayAbsent["GUN4"] = "1";
    expectRow(row("200", march(15)), holidayAbsent);
}

TEST_F(TimesheetRunTest, AStoppedRunLeavesThePreviousRows)
{
    auto run = startRun();
    ASSERT_EQ(run->advance(), TimesheetRun::State::Running); // "300": his rows of the range deleted
    ASSERT_EQ(run->advance(), TimesheetRun::State::Running); // "100": his days written
    // Drops the opening lines and the one about the missing group, so that the comparison below
    // sees just what stop() writes.
    log.clear();
    run->stop();
    EXPECT_EQ(run->state(), TimesheetRun::State::Stopped);
    // Once stopped, a run cannot be taken up again: advance() handles nobody and returns the same
    // state.
    EXPECT_EQ(run->advance(), TimesheetRun::State::Stopped);
    EXPECT_EQ(run->personsDone(), 2);
    EXPECT_EQ(log, QStringList({"*** Hesaplama İşlemi İptal Edildi ***", "Hesaplama Bitişi : 09:30:00"}));
    // The deletes for "300" and the new rows of "100" are both undone, although these two persons
    // were already finished.
    EXPECT_EQ(rowKeys(), oldRows);
}

TEST_F(TimesheetRunTest, AFailedRunLeavesThePreviousRows)
{
    // Created in a call of its own, before the trigger that names it.
    dmod().runSchemaChanges({"create exception E_REFUSED 'refused'"});
    // Refuses rows of "200" only. Two persons are therefore finished before the error, and the
    // test shows that their changes are undone too.
    dmod().runSchemaChanges({"create trigger T_REFUSE for PUANTAJ before insert as begin "
                             "if (new.PKNO = '200') then exception E_REFUSED; end"});
    auto run = startRun();
    EXPECT_EQ(run->advance(), TimesheetRun::State::Running); // "300"
    EXPECT_EQ(run->advance(), TimesheetRun::State::Running); // "100"
    EXPECT_THROW(run->advance(), DbError);                   // "200"
    EXPECT_EQ(run->state(), TimesheetRun::State::Failed);
    // The error is thrown once; after it, advance() reports the state without throwing again.
    EXPECT_EQ(run->advance(), TimesheetRun::State::Failed);
    EXPECT_EQ(rowKeys(), oldRows);
    // No closing line claims anything.
    EXPECT_FALSE(log.contains("*** Hesaplama İşlemi Tamamlandı ***"));
}

TEST_F(TimesheetRunTest, AFailedCommitLeavesThePreviousRows)
{
    dmod().runSchemaChanges({"create exception E_REFUSED 'refused'"});
    // Fires when a transaction commits and finds an absence row of "400", the last person. Every
    // insert of the run thus succeeds and only its commit fails. The earlier rows of "400" have
    // the status "eski", so they do not set it off.
    dmod().runSchemaChanges({"create trigger T_REFUSE on transaction commit as begin "
                             "if (exists(select 1 from PUANTAJ where PKNO = '400' and STATUS = 'Devamsız')) "
                             "then exception E_REFUSED; end"});
    auto run = startRun();
    EXPECT_THROW(runToEnd(*run), DbError);
    EXPECT_EQ(run->state(), TimesheetRun::State::Failed);
    EXPECT_EQ(rowKeys(), oldRows);
}

TEST_F(TimesheetRunTest, TheRecountTakesTheDayAsOneSpanFromFirstEntryToLastExit)
{
    // Two pairs with an hour between them, of which the break covers 30 minutes.
    addRecord("200", march(14), "08:00", march(14), "12:00");
    addRecord("200", march(14), "13:00", march(14), "17:00");
    // As two pairs, 240 + 240 = 480 minutes are worked, and of the hour between them 30 minutes
    // are missing once the break is taken off. As one span, 08:00 to 17:00 is 540 minutes, less
    // the break of 30 gives the full 510 and nothing missing.
    const struct {
        bool recount;
        const char* worked;
        const char* workedMinutes;
        const char* missing;
        const char* missingMinutes;
        const char* missingFlag;
        const char* presence;
        const char* presenceMinutes;
    } cases[] = {
        {false, "08:00", "480", "00:30", "30", "1", "08:00", "480"},
        {true, "08:30", "510", "<null>", "0", "0", "08:30", "510"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recount);
        log.clear();
        // The same card at both ends restricts the run to "200". The second pass works over the
        // rows of the first, which it has to replace.
        auto run = startRun(c.recount, {"200", "200", {}});
        ASSERT_EQ(runToEnd(*run), TimesheetRun::State::Completed);
        auto expected = emptyDayRow("200", march(14));
        expected["GIRIS"] = "08:00", expected["CIKIS"] = "17:00", expected["BOLUM"] = "5";
        expected["GIRCIK"] = "1";
        expected["SAAT1"] = c.worked, expected["DAKIKA1"] = c.workedMinutes;
        // A missing time of zero has a null text, shown as "<null>", but minutes and flag of 0.
        expected["EKSIKS"] = c.missing, expected["EKSIKD"] = c.missingMinutes,
        expected["EKSIKG"] = c.missingFlag;
        expected["EKCEZAS"] = c.missing, expected["EKCEZAD"] = c.missingMinutes;
        expected["TOPSURSAAT"] = c.presence, expected["TOPSURDAK"] = c.presenceMinutes;
        expected["CALSURSAAT"] = "08:30", expected["CALSURDAK"] = "510";
        expectRow(row("200", march(14)), expected);
    }
}

TEST_F(TimesheetRunTest, TheFilterChoosesThePersonsByCardRangeAndLookups)
{
    run("insert into FIRMA (KOD, AD) values (7, 'Ana Firma')");
    run("insert into GOREV (KOD, AD) values (3, 'Usta')");
    run("insert into SERVIS (KOD, AD) values (4, 'Servis A')");
    run("insert into DURUM (KOD, AD) values (6, 'Aktif')");
    run("insert into DURUM (KOD, AD) values (8, 'Aktif')"); // the first row of a name counts
    // Both codes 6 and 8 are named "Aktif". "100" and "400" get the first and "200" the second, so
    // filtering by that name must leave "200" out.
    run("update KIMLIK set SIRKET = 7, DURUM = 6 where PKNO = '100'");
    run("update KIMLIK set GOREV = 3, DURUM = 8 where PKNO = '200'");
    run("update KIMLIK set SERVIS = 4, DURUM = 6 where PKNO = '400'");
    // Builds the person condition from lookup names. An empty name sets no condition, so a case
    // fills in just the names it is about. The card range is not part of it, hence
    // CardFilter::None; it travels in the other two members of the filter.
    const auto lookups = [this](const char* group, const char* department, const char* position,
                                const char* service, const char* status, const char* company) {
        ReportFilterInput input;
        input.name(OrgUnit::Group) = QString::fromUtf8(group);
        input.name(OrgUnit::Department) = QString::fromUtf8(department);
        input.name(OrgUnit::Position) = QString::fromUtf8(position);
        input.name(OrgUnit::Service) = QString::fromUtf8(service);
        input.name(OrgUnit::Status) = QString::fromUtf8(status);
        input.name(OrgUnit::Company) = QString::fromUtf8(company);
        return reportFilterCondition(dmod(), input, {.cardFilter = CardFilter::None}, {},
                                     QStringLiteral("KIMLIK"));
    };
    const struct {
        // As texts, "2" is greater than "100" but less than "200". As the first card it therefore
        // leaves out "100" alone, and as the last card it leaves nobody but "100".
        TimesheetPersonFilter filter;
        // The order is checked as well: "300" without a group, then "100" and "200" of group 1,
        // then "400" of group 2.
        QStringList cards; // by group, then card
    } cases[] = {
        {{}, {"300", "100", "200", "400"}},
        // Card numbers compare as texts, trimmed.
        {{"2", "", {}}, {"300", "200", "400"}},
        {{"", "2", {}}, {"100"}},
        {{" 100 ", "200 ", {}}, {"100", "200"}},
        {{"", "", lookups("Şube", "", "", "", "", "")}, {"400"}},
        {{"", "", lookups("", "Depo", "", "", "", "")}, {"200", "400"}},
        {{"", "", lookups("Merkez", "Depo", "", "", "", "")}, {"200"}},
        {{"", "", lookups("", "", "Usta", "", "", "")}, {"200"}},
        {{"", "", lookups("", "", "", "Servis A", "", "")}, {"400"}},
        {{"", "", lookups("", "", "", "", "Aktif", "")}, {"100", "400"}},
        {{"", "", lookups("", "", "", "", "", "Ana Firma")}, {"100"}},
        // A name that no row has any more sets no condition.
        {{"", "", lookups("", "Silinmiş", "", "", "", "")}, {"300", "100", "200", "400"}},
        {{"3", "", lookups("", "Üretim", "", "", "", "")}, {"300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards.join(u',').toStdString());
        const QStringList cards = dmod().runAction(
            [&](Transaction& t) {
                QStringList out;
                for (const TimesheetPerson& p : readTimesheetPersons(t, timesheetPersonCondition(c.filter)))
                    out << p.card;
                return out;
            },
            TransactionOptions::readOnly());
        EXPECT_EQ(cards, c.cards);
    }
}

TEST(TimesheetRunCheck, DatesFirstThenCardsComparedAsTrimmedTexts)
{
    // The third case has both dates and cards reversed and must report the dates. As texts "9"
    // comes after "10", so 9 to 10 is refused and 10 to 9 accepted. " 2" is reversed against "10 "
    // only after trimming, since a leading space would sort before "1". An empty card leaves its
    // end open, and a range of one day is valid.
    const struct {
        QDate start, end;
        const char* firstCard;
        const char* lastCard;
        TimesheetRunProblem problem;
    } cases[] = {
        {kFirst, kLast, "", "", TimesheetRunProblem::None},
        {kFirst, kFirst, "", "", TimesheetRunProblem::None},
        {kLast, kFirst, "9", "1", TimesheetRunProblem::DatesReversed},
        {kFirst, kLast, "9", "10", TimesheetRunProblem::CardsReversed},
        {kFirst, kLast, "10", "9", TimesheetRunProblem::None},
        {kFirst, kLast, " 2", "10 ", TimesheetRunProblem::CardsReversed},
        {kFirst, kLast, "9", "", TimesheetRunProblem::None},
        {kFirst, kLast, "", "1", TimesheetRunProblem::None},
    };
    for (const auto& c : cases) {
        TimesheetRunRequest request{c.start, c.end, {c.firstCard, c.lastCard, {}}, false};
        EXPECT_EQ(checkTimesheetRun(request), c.problem) << c.firstCard << "-" << c.lastCard;
    }
    EXPECT_EQ(timesheetRunProblemText(TimesheetRunProblem::DatesReversed),
              "Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen tarih bilgilerini düzeltiniz..!");
    EXPECT_EQ(timesheetRunProblemText(TimesheetRunProblem::CardsReversed),
              "Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen Kart no bilgilerini düzeltiniz..!");
}

TEST(TimesheetOptions, RecountIsOnForAWholeNumberOtherThanZero)
{
    // A missing file, section or key means off. Section and key are found regardless of case, and
    // -1 counts as on like 1. Of the two words, "True" turns the option on and "evet" does not.
    const struct {
        const char* settings;
        bool recount;
    } cases[] = {
        {nullptr, false},
        {"[Database]\r\nPath=x\r\n", false},
        {"[Options]\r\nEksikHesaplama=0\r\n", false},
        {"[Options]\r\nEksikHesaplama=1\r\n", true},
        {"[options]\r\neksikhesaplama=-1\r\n", true},
        {"[Options]\r\nEksikHesaplama=True\r\n", true},
        {"[Options]\r\nEksikHesaplama=evet\r\n", false},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the settings of one cannot reach the next, and the null
        // case really has no file.
        TempFolder root;
        if (c.settings)
            root.write(QStringLiteral("Data/Settings.ini"), QByteArray(c.settings));
        EXPECT_EQ(readRecountOption(root.path()), c.recount) << (c.settings ? c.settings : "no file");
    }
}

// A database that grew from empty has no index statistics: each person's records are read and
// his rows replaced through his own index, not along the lists' date indexes over every person.
TEST_F(TimesheetRunTest, APersonsRowsAreReadAndReplacedByHisIndex)
{
    // Read-only is enough, because the delete is planned here and not carried out.
    Transaction t(dmod().database(), TransactionOptions::readOnly());
    const QString read = TimesheetPersonReader(t).recordsPlan();
    // Both halves are needed: the plan must name the person's index and must not name the one in
    // list order.
    EXPECT_TRUE(read.contains(QStringLiteral("GIRCIK_PKNO_GTARIH"))) << read.toStdString();
    EXPECT_FALSE(read.contains(QStringLiteral("GIRCIK_LIST_ORDER"))) << read.toStdString();
    // The set of payroll fields can stay empty, as no row is written.
    const QString replace = TimesheetWriter(t, PayrollFieldSet()).deletePlan();
    EXPECT_TRUE(replace.contains(QStringLiteral("PUANTAJ_PKNO_TARIH"))) << replace.toStdString();
    EXPECT_FALSE(replace.contains(QStringLiteral("PUANTAJ_TARIH_PKNO"))) << replace.toStdString();
}

} // namespace

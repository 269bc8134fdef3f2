// The salary raise: the amounts, who is raised, one transaction, the window and its report.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <optional>

#include "core/db/db_error.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "payroll/steps/salary_raise.h"
#include "payroll/steps/salary_raise_window.h"
#include "personnel/filters/report_filter_panel.h"
#include "tests/payroll/steps/steps_fixture.h"

namespace {

// The three wage columns of one person, with nullopt standing for SQL NULL, so that "no salary"
// and "a salary of 0" stay different in every comparison. The tests fill it by position, so the
// order of the fields matters.
struct Salary {
    std::optional<double> salary;
    std::optional<double> previous;
    std::optional<double> hourly;
};

std::optional<double> optionalOf(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Six persons: 4711 (group 2, 180 hours) and 4712 (group 1, 160 hours) with salaries, 4713
// with a salary of 0, 4714 with none, 4715 who left, and 4716 who started today.
class SalaryRaiseTest : public StepsTest {
protected:
    // The persons go in before their salaries because setSalary() only updates: for a card not yet
    // entered it would match no row.
    SalaryRaiseTest()
    {
        addPerson(4711, "4711", "Şükrü", "Öztürk", 2);
        addPerson(4712, "4712", "Ayşe", "Çelik");
        addPerson(4713, "4713", "İsmail", "Ünal");
        addPerson(4714, "4714", "Can", "Ak");
        addPerson(4715, "4715", "Ece", "Ay", 1, 1, QDate(2025, 12, 31));
        addPerson(4716, "4716", "Ali", "Er");
        setSalary("4711", {1000, 900, 5});
        setSalary("4712", {1234.57, std::nullopt, std::nullopt});
        setSalary("4713", {0, 700, 3});
        setSalary("4714", {std::nullopt, 500, std::nullopt});
        setSalary("4715", {2000, 1800, 12.5});
        setSalary("4716", {3000, std::nullopt, std::nullopt});
        // Today lies after the limit in everybody(), so 4716 is left out for the start date alone;
        // the person is still employed and has a salary of 3000.
        run("update KIMLIK set IGTARIH = ? where PKNO = '4716'", {QDate::currentDate()});
    }

    void setSalary(const QString& card, const Salary& s)
    {
        // An empty optional is bound as a null QVariant, which writes NULL to the column, not 0.
        auto bind = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
        run("update KIMLIK set MAAS = ?, EMAAS = ?, NSUCRET = ? where PKNO = ?",
            {bind(s.salary), bind(s.previous), bind(s.hourly), card});
    }

    Salary salaryOf(const QString& card)
    {
        // The columns are selected in the order of the fields of Salary, since the result is built
        // by position.
        const ResultSet rows = dmod().read("select MAAS, EMAAS, NSUCRET from KIMLIK where PKNO = ?", {card});
        return {optionalOf(rows.value(0, 0)), optionalOf(rows.value(0, 1)), optionalOf(rows.value(0, 2))};
    }

    // The list is in card order with 4711 and 4712, the two who can be raised, at the front. Tests
    // use mid(2) to get the four who must stay as they were.
    QList<Salary> salaries()
    {
        QList<Salary> out;
        for (const char* card : {"4711", "4712", "4713", "4714", "4715", "4716"})
            out << salaryOf(card);
        return out;
    }

    // Compares exactly, without a tolerance, as it is meant for rows that nobody wrote to. The
    // size is asserted before any element is indexed; that assertion leaves only this helper, not
    // the calling test.
    static void expectSame(const QList<Salary>& a, const QList<Salary>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            // The index counts within the list passed in: 0 is 4711 for a full salaries() but 4713
            // after mid(2).
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].salary, b[i].salary);
            EXPECT_EQ(a[i].previous, b[i].previous);
            EXPECT_EQ(a[i].hourly, b[i].hourly);
        }
    }

    // The empty first part sets no bound on the cards, and the date is the latest start that still
    // counts, 365 days back.
    SalaryRaise::Selection everybody() const { return {{}, QDate::currentDate().addDays(-365)}; }
};

TEST(SalaryRaiseAmounts, RaisedSalaryInWholeKurusAndTheHourlyWage)
{
    // Each result is rounded to two decimals: 1234.57 at 10 % is 1358.027 and becomes 1358.03,
    // while 2500.55 at 999 % is 27481.0445 and becomes 27481.04. 0.1 at 5 % is 0.105, exactly half
    // a kuruş, and must go up to 0.11.
    const struct {
        double salary;
        double rate;
        double raised;
    } cases[] = {
        {1000, 10, 1100},   {1234.57, 10, 1358.03},   {1234.57, 7, 1320.99},    {999.99, 1, 1009.99},
        {0.1, 5, 0.11},     {17002.1, 100, 34004.2},  {2500.55, 999, 27481.04}, {100, 0, 100},
        {1000, 12.5, 1125}, {1234.57, 0.35, 1238.89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.salary);
        SCOPED_TRACE(c.rate);
        EXPECT_DOUBLE_EQ(SalaryRaise::raisedSalary(c.salary, c.rate), c.raised);
    }
    // 1100 over 180 hours, as the card's hourly wage.
    EXPECT_NEAR(SalaryRaise::hourlyWage(1100, 10800), 6.1111111111111, 1e-12);
    // The second argument is in minutes: 9600 / 60 = 160 hours, and 1358.03 / 160 = 8.4876875. The
    // wage is not rounded to whole kuruş as the salary is.
    EXPECT_DOUBLE_EQ(SalaryRaise::hourlyWage(1358.03, 9600), 8.4876875);
}

TEST_F(SalaryRaiseTest, RaisesEveryEmployedPersonWithASalaryWhoStartedByTheLimit)
{
    const SalaryRaise::Outcome outcome = SalaryRaise::run(dmod(), everybody(), 10);
    // Of the six only 4711 and 4712 meet every condition, and the count covers persons raised, not
    // persons looked at.
    EXPECT_EQ(outcome.raised, 2);
    EXPECT_TRUE(outcome.cardWithoutGroupMinutes.isEmpty());

    const Salary first = salaryOf("4711");
    // An optional compared with a number is unequal when empty, so a salary lost to NULL fails
    // here as well.
    EXPECT_EQ(first.salary, 1100);
    EXPECT_EQ(first.previous, 1000);
    EXPECT_NEAR(*first.hourly, 6.1111111111111, 1e-12);
    const Salary second = salaryOf("4712");
    EXPECT_EQ(second.salary, 1358.03);
    EXPECT_EQ(second.previous, 1234.57);
    EXPECT_DOUBLE_EQ(*second.hourly, 8.4876875);

    // Salary 0 or none, left, started after the limit: as they were, the previous salary too.
    QList<Salary> untouched = salaries().mid(2);
    // The expected values are those the constructor stored, from 4713 on.
    expectSame(untouched, {{0, 700, 3},
                           {std::nullopt, 500, std::nullopt},
                           {2000, 1800, 12.5},
                           {3000, std::nullopt, std::nullopt}});
}

// A rate of 0: the salary stays, the previous salary becomes it, the hourly wage is worked out
// again; the rate typed "000": only the hourly wage, the previous salary kept (emptied when it is
// not above 0). 1000 over 180 hours, 1234,57 over 160 hours.
TEST_F(SalaryRaiseTest, ARateOfZeroOrTheRate000RecomputesTheHourlyWage)
{
    using SalaryRaise::Change;
    // Each case gives the state expected afterwards for 4711 and 4712. The hourly wage comes from
    // the unchanged salary: 1000 / 180 = 5.5556 and 1234.57 / 160 = 7.7160625.
    const struct {
        const char* what;
        // Null starts 4712 with a NULL previous salary; any other value starts it with 0. The text
        // itself is not converted to a number.
        const char* previousOf4712;
        Change change;
        Salary first;
        Salary second;
    } cases[] = {
        {"0", nullptr, Change::Raise, {1000, 1000, 1000 / 180.0}, {1234.57, 1234.57, 7.7160625}},
        {"000",
         nullptr,
         Change::HourlyWageOnly,
         {1000, 900, 1000 / 180.0},
         {1234.57, std::nullopt, 7.7160625}},
        {"000 over a previous salary of 0",
         "0",
         Change::HourlyWageOnly,
         {1000, 900, 1000 / 180.0},
         {1234.57, std::nullopt, 7.7160625}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both persons are put back for each case, because the one before has rewritten them:
        // after "0" the previous salary of 4711 is 1000, and the "000" case could not then find
        // 900 kept.
        setSalary("4711", {1000, 900, 5});
        setSalary("4712",
                  {1234.57, c.previousOf4712 ? std::optional<double>(0) : std::nullopt, std::nullopt});
        const QList<Salary> others = salaries().mid(2);
        // The rate is 0 in all cases, so only the change passed last tells them apart. The empty
        // fourth argument is the place of the progress callback.
        EXPECT_EQ(SalaryRaise::run(dmod(), everybody(), 0, {}, c.change).raised, 2);
        for (const auto& [card, expected] : {std::pair{"4711", c.first}, std::pair{"4712", c.second}}) {
            SCOPED_TRACE(card);
            const Salary now = salaryOf(card);
            EXPECT_EQ(now.salary, expected.salary);
            EXPECT_EQ(now.previous, expected.previous);
            // Stops the test before an empty optional would be dereferenced on the next line.
            ASSERT_TRUE(now.hourly);
            EXPECT_NEAR(*now.hourly, *expected.hourly, 1e-9);
        }
        expectSame(salaries().mid(2), others);
    }
    // Below 0 nothing changes.
    const QList<Salary> before = salaries();
    // A negative rate is not an error at this level: the call returns normally with nobody raised.
    // The window refuses such a rate with a message of its own.
    EXPECT_EQ(SalaryRaise::run(dmod(), everybody(), -5).raised, 0);
    expectSame(salaries(), before);
    // Surrounding blanks are ignored, but only exactly three zeros select the hourly wage alone;
    // "00" and "0000" are ordinary rates of zero.
    EXPECT_EQ(SalaryRaise::changeOf(" 000 "), Change::HourlyWageOnly);
    for (const char* text : {"0", "00", "0000", "0,00", "10"})
        EXPECT_EQ(SalaryRaise::changeOf(text), Change::Raise) << text;
}

TEST_F(SalaryRaiseTest, AFailureRaisesNobodyAndTheRepeatRaisesEachOnce)
{
    // The second person (card order) cannot be written.
    dmod().runSchemaChanges({"create exception E_REFUSED 'refused'"});
    // The trigger names the exception, so the exception has to exist first. It lets 4711 through
    // and refuses 4712, which makes the raise fail with one person already written.
    dmod().runSchemaChanges({"create trigger T_REFUSE for KIMLIK before update as begin "
                             "if (new.PKNO = '4712') then exception E_REFUSED; end"});
    const QList<Salary> before = salaries();
    EXPECT_THROW(SalaryRaise::run(dmod(), everybody(), 10), DbError);
    // 4711 has to be back at 1000 too, which holds only if both updates share one transaction.
    expectSame(salaries(), before);

    dmod().runSchemaChanges({"drop trigger T_REFUSE"});
    EXPECT_EQ(SalaryRaise::run(dmod(), everybody(), 10).raised, 2);
    // Had the failed attempt left its raise behind, the repeat would give 1210 here instead of
    // 1100.
    EXPECT_EQ(salaryOf("4711").salary, 1100);
    EXPECT_EQ(salaryOf("4712").salary, 1358.03);
}

TEST_F(SalaryRaiseTest, ASalaryChangedByAnotherWorkstationDuringTheRaiseIsNotOverwritten)
{
    // A second connection to the same database file stands in for the other workstation.
    TDmod other;
    other.connect(db.path(), FixtureDatabase::login());
    bool changed = false;
    EXPECT_THROW(SalaryRaise::run(dmod(), everybody(), 10,
                                  [&](int done, int) {
                                      // The callback is called with the number of persons done. At
                                      // 1, 4711 has been handled and 4712 is still to come, so the
                                      // change falls between the reading of its old salary and its
                                      // update. The flag keeps the statement from running twice.
                                      if (done == 1 && !changed) {
                                          changed = true;
                                          other.RunStatement(
                                              "update KIMLIK set MAAS = 5000 where PKNO = '4712'");
                                      }
                                  }),
                 DbError);
    // Shows that the callback did run, so the DbError above was not thrown before the other
    // connection changed anything.
    EXPECT_TRUE(changed);
    // The other workstation's 5000 stays: neither 1358.03, worked out from the old salary, nor
    // 5500. 4711 returns to 1000 with the rollback.
    EXPECT_EQ(salaryOf("4712").salary, 5000);
    EXPECT_EQ(salaryOf("4711").salary, 1000);
}

TEST_F(SalaryRaiseTest, AGroupWithoutPeriodMinutesStopsTheRaiseBeforeAnybody)
{
    // The group's minutes are the divisor of the hourly wage, so a missing group, 0 and NULL must
    // all stop the raise. Each case hits 4712 but not 4711, whose group 2 keeps its minutes.
    const struct {
        const char* what;
        const char* statement;
    } cases[] = {
        {"no group row", "update KIMLIK set GRUP = 7 where PKNO = '4712'"},
        {"no minutes", "update GRUP set TSAAT = 0 where KOD = 1"},
        {"null minutes", "update GRUP set TSAAT = null where KOD = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.statement);
        const QList<Salary> before = salaries();
        const SalaryRaise::Outcome outcome = SalaryRaise::run(dmod(), everybody(), 10);
        EXPECT_EQ(outcome.raised, 0);
        // The problem is reported by card number in the outcome, not by an exception. 4711 comes
        // earlier in card order and is still not raised.
        EXPECT_EQ(outcome.cardWithoutGroupMinutes, "4712");
        expectSame(salaries(), before);
        // Both settings are restored after each case, whichever was changed, so that the next one
        // has a single cause to fail on.
        run("update KIMLIK set GRUP = 1 where PKNO = '4712'");
        run("update GRUP set TSAAT = 9600 where KOD = 1");
    }
}

// --- the window ---

class SalaryRaiseWindowTest : public SalaryRaiseTest {
protected:
    // Sets the limit explicitly, so the tests on this window select the same two persons whatever
    // date it opens with.
    SalaryRaiseWindowTest() { window.DateTimePicker1->setDate(QDate::currentDate().addDays(-365)); }

    TMaasArtirF window{context};
};

TEST_F(SalaryRaiseWindowTest, OpensWithTheLimitAYearAgoAndNoRate)
{
    // A window of its own, because the fixture has already set the date in the shared one.
    TMaasArtirF fresh(context);
    EXPECT_EQ(fresh.windowTitle(), "Personel Maaş Zammı");
    EXPECT_EQ(fresh.DateTimePicker1->date(), QDate::currentDate().addDays(-365));
    EXPECT_EQ(fresh.MaskEdit4->value(), 0);
    // The window is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the gauge itself is hidden.
    EXPECT_FALSE(fresh.Gauge1->isVisibleTo(&fresh));
}

TEST_F(SalaryRaiseWindowTest, RaisesAfterTheConfirmation)
{
    window.MaskEdit4->setText("10");
    // The answer is queued before the click, since the question is asked and answered while the
    // click is being handled.
    messages.answerNext(MessageService::Answer::Yes);
    QTest::mouseClick(window.dxButton1, Qt::LeftButton);
    // The messages are indexed below, so a wrong number has to end the test here, with the texts
    // shown as the reason.
    ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text, "2 personelin maaşına %10 zam yapılacak. Onaylıyor musunuz?");
    EXPECT_EQ(messages.shown()[1].caption, "Personel Maaş Zammı");
    EXPECT_EQ(messages.shown()[1].text, "Personel maaş zamları başarıyla tamamlandı..!");
    EXPECT_EQ(messages.shown()[1].icon, MessageService::Icon::Information);
    EXPECT_EQ(salaryOf("4711").salary, 1100);
    EXPECT_FALSE(window.Gauge1->isVisibleTo(&window));
}

TEST_F(SalaryRaiseWindowTest, NoAnswerNoRateAndARefusedRightChangeNothing)
{
    const QList<Salary> before = salaries();
    // "No" to the question, whatever the rate.
    for (const char* rate : {"10", "0", "000"}) {
        SCOPED_TRACE(rate);
        messages.clear();
        window.MaskEdit4->setText(rate);
        messages.answerNext(MessageService::Answer::No);
        window.dxButton1Click();
        // Only the question appears: after "No" there is no completion message.
        EXPECT_EQ(messages.shown().size(), 1);
    }
    // No rate typed.
    for (const char* rate : {"", "  "}) {
        SCOPED_TRACE(rate);
        messages.clear();
        window.MaskEdit4->setText(rate);
        window.dxButton1Click();
        // Blanks count as no rate, unlike "0", which is a rate and leads to a question.
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, "Eksik Alan Bilgisi");
    }
    // No right.
    messages.clear();
    // The right is taken away last, as the cases above need it to get as far as their own
    // messages.
    session.deny("PERBILGI");
    window.MaskEdit4->setText("10");
    window.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Yetki Kısıtlaması");
    expectSame(salaries(), before);
}

// "Zam Yap" with the rate typed "0", "00" or "000", each after its own question.
TEST_F(SalaryRaiseWindowTest, ARateOfZeroOr000RecomputesTheHourlyWageAfterTheQuestion)
{
    const char* const keep =
        "2 personelin maaşı değişmeyecek; eski maaşı bugünkü maaşı olacak ve saat ücreti "
        "yeniden hesaplanacak. Onaylıyor musunuz?";
    const struct {
        const char* typed;
        const char* question;
        // 1000 where the salary is copied into the previous salary, 900 where the old value is
        // kept.
        std::optional<double> previousOf4711;
    } cases[] = {
        {"0", keep, 1000},
        {"00", keep, 1000},
        {"000",
         "2 personelin saat ücreti maaşından yeniden hesaplanacak; maaşı ve eski maaşı değişmeyecek. "
         "Onaylıyor "
         "musunuz?",
         900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        setSalary("4711", {1000, 900, 5});
        window.MaskEdit4->clear();
        // The rate goes in key by key, as a user would type it, after clear() so that it does not
        // join the rate of the case before.
        QTest::keyClicks(window.MaskEdit4, c.typed);
        messages.answerNext(MessageService::Answer::Yes);
        QTest::mouseClick(window.dxButton1, Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(messages.shown()[1].text, "Personel maaş zamları başarıyla tamamlandı..!");
        const Salary first = salaryOf("4711");
        EXPECT_EQ(first.salary, 1000);
        EXPECT_EQ(first.previous, c.previousOf4711);
        ASSERT_TRUE(first.hourly);
        EXPECT_NEAR(*first.hourly, 1000 / 180.0, 1e-9);
    }
}

TEST_F(SalaryRaiseWindowTest, ATypedRateIsReadWholeWithItsDecimalComma)
{
    const QList<Salary> before = salaries();
    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {
        {"-10", "Oran eksi olamaz."},
        {"12,555", "Oran virgülden sonra en fazla 2 basamak alır."},
        {"1000", "Oran en fazla 999,99 olabilir."},
        {"12a", "'12a' geçerli bir oran değil."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        window.MaskEdit4->clear();
        QTest::keyClicks(window.MaskEdit4, c.typed);
        // The field keeps even a wrong text as typed; the refusal comes with the button, so it can
        // quote the whole entry.
        EXPECT_EQ(window.MaskEdit4->text(), c.typed);
        window.dxButton1Click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, "Geçersiz Bilgi");
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.refusal));
    }
    expectSame(salaries(), before);

    messages.clear();
    window.MaskEdit4->clear();
    QTest::keyClicks(window.MaskEdit4, "12,5");
    messages.answerNext(MessageService::Answer::Yes);
    window.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text, "2 personelin maaşına %12,5 zam yapılacak. Onaylıyor musunuz?");
    // 1000 at 12.5 % is 1125; a rate cut off at the comma would give 1120.
    EXPECT_EQ(salaryOf("4711").salary, 1125);
}

TEST_F(SalaryRaiseWindowTest, TheCardRangeChoosesThePersons)
{
    const struct {
        const char* start;
        const char* end;
        // The last range covers only persons who cannot be raised: salary 0, no salary, left, and
        // started after the limit. An empty end of the range is open, and blanks around a card are
        // ignored.
        QList<bool> raised; // 4711, 4712
    } cases[] = {
        {"", " 4711 ", {true, false}},
        {"4712", "", {false, true}},
        {"4711", "4712", {true, true}},
        {"4713", "4716", {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.end);
        setSalary("4711", {1000, 900, 5});
        setSalary("4712", {1234.57, std::nullopt, std::nullopt});
        messages.clear();
        window.filter->MaskEdit1->setText(c.start);
        window.filter->MaskEdit2->setText(c.end);
        window.MaskEdit4->setText("10");
        // With nobody to raise the window shows a notice instead of a question, so an answer is
        // queued only when someone is expected.
        const int count = c.raised.count(true);
        if (count > 0)
            messages.answerNext(MessageService::Answer::Yes);
        window.dxButton1Click();
        if (count == 0) {
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.shown()[0].text, "Seçilen koşullarda maaşı olan personel yok.");
        }
        // Comparing the two truth values checks both directions: a person outside the range must
        // not have the raised salary.
        EXPECT_EQ(salaryOf("4711").salary == 1100, c.raised[0]);
        EXPECT_EQ(salaryOf("4712").salary == 1358.03, c.raised[1]);
    }
}

TEST_F(SalaryRaiseWindowTest, AGroupWithoutMinutesIsReportedAndNobodyRaised)
{
    run("update GRUP set TSAAT = 0 where KOD = 1");
    const QList<Salary> before = salaries();
    window.MaskEdit4->setText("10");
    messages.answerNext(MessageService::Answer::Yes);
    window.dxButton1Click();
    // The question comes first and is answered with "Yes"; the missing minutes are reported only
    // after that, in place of the completion message.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown()[1].text.startsWith("4712 numaralı personelin")) << lastText().toStdString();
    EXPECT_EQ(messages.shown()[1].icon, MessageService::Icon::Error);
    expectSame(salaries(), before);
}

TEST_F(SalaryRaiseWindowTest, PreviewListsTheEmployedByNameWithTheRaisedSalaryAndChangesNothing)
{
    const QList<Salary> before = salaries();
    window.MaskEdit4->setText("10");
    EXPECT_TRUE(withReport([&] { window.dxButton3->click(); },
                           [&](TfrmReportView& report) {
                               EXPECT_TRUE(report.report().path().endsWith("Report/MaasZammi.fr3"));
                               const ReportDataset* rows = report.report().master();
                               // The assertion returns from the lambda only, which is enough to
                               // keep the null pointer from being used below.
                               ASSERT_NE(rows, nullptr);
                               QStringList cards;
                               for (int r = 0; r < rows->rowCount(); ++r)
                                   cards << rows->value(r, "PKNO").toString();
                               // Ayşe, Can, İsmail, Şükrü in Turkish order.
                               EXPECT_EQ(cards, QStringList({"4712", "4714", "4713", "4711"}));
                               // Rows follow the name order checked above: 0 is 4712, 1 is 4714, 2
                               // is 4713 and 3 is 4711. The preview also lists employed persons
                               // whom the raise skips, with 0 staying 0 and NULL staying NULL.
                               EXPECT_DOUBLE_EQ(rows->value(0, "YENIMAAS").toDouble(), 1358.03);
                               EXPECT_DOUBLE_EQ(rows->value(2, "YENIMAAS").toDouble(), 0);
                               EXPECT_TRUE(rows->value(1, "YENIMAAS").isNull());
                               EXPECT_EQ(rows->value(3, "AD1").toString(), "Depo");
                               EXPECT_EQ(report.report().variables().value("ORAN").toInt(), 10);
                           }));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    expectSame(salaries(), before);
}

TEST_F(SalaryRaiseTest, PreviewListsPersonsOfOneNameByCard)
{
    // Entered after 4712, not in the order of their cards.
    for (const char* card : {"4799", "4720", "4730", "4701"})
        addPerson(QString(card).toLongLong(), card, "Ayşe", "Çelik");
    QStringList cards;
    const ResultSet rows = SalaryRaise::previewRows(dmod(), everybody(), 10);
    for (int r = 0; r < rows.rowCount(); ++r)
        cards << rows.value(r, "PKNO").toString();
    // All five share one name, so the card alone decides their order. The four new ones have been
    // given no salary here and are listed all the same.
    EXPECT_EQ(cards.mid(0, 5), QStringList({"4701", "4712", "4720", "4730", "4799"}));
}

TEST_F(SalaryRaiseTest, TheMaasZammiTemplatePrintsThePersonsAndTotals)
{
    const ResultSet rows = SalaryRaise::previewRows(dmod(), everybody(), 10);
    ReportVariables variables;
    variables.set("ORAN", 10);
    const QString text = pdfTextOf("MaasZammi", reportDatasetOf(rows), variables);
    // The totals follow from the four listed: 1000 + 1234.57 + 0 = 2234.57 before and 1100 +
    // 1358.03 + 0 = 2458.03 after. 4714 has no salary and adds nothing, but counts as one of the 4
    // persons.
    for (const char* shown :
         {"PERSONEL MAAŞ ZAMMI", "Zam Oranı: %10", "Şükrü Öztürk", "Ayşe Çelik", "Depo", "06.01.2020",
          "1.234,57", "1.358,03", "1.100,00", "TOPLAM (4 kişi)", "2.234,57", "2.458,03"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

} // namespace

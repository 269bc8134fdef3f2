// The minimum living allowance: the amounts in kuruş, the rounding, the run over the items
// and the window with its settings.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/db/db_error.h"
#include "core/platform/ini_file.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "masterdata/organisation/extra_kind.h"
#include "payroll/steps/allowance_options.h"
#include "payroll/steps/living_allowance.h"
#include "payroll/steps/living_allowance_window.h"
#include "payroll/wages/wage_run.h"
#include "personnel/filters/org_filter_window.h"
#include "tests/payroll/steps/steps_fixture.h"

namespace {

using LivingAllowance::Person;
using LivingAllowance::Terms;

// RoundToStep takes and returns amounts in millionths of a lira, so 0.01 lira is 10000.
constexpr qint64 kMicros = 1000000;

// Terms for March 2026, a month of 31 days, with defaults that make the results easy to check: a
// minimum wage of 1000 and rounding to the kuruş.
Terms march(double minimumWage = 1000, double step = 0.01, const QString& direction = "+")
{
    return {QDate(2026, 3, 1), QDate(2026, 3, 31), minimumWage, step, direction};
}

// The spouse is -1 for not chosen, 0 for not working and 1 for working. The default start lies
// years before March 2026 and an empty leaving date means still employed, so without dates the
// whole period counts.
Person person(const QString& marital, int spouse, std::optional<int> children,
              const QDate& started = {2020, 1, 6}, const QDate& left = {})
{
    Person p;
    p.card = 1;
    p.maritalStatus = marital;
    p.spouseWork = spouse;
    p.children = children;
    p.started = started;
    p.left = left;
    return p;
}

// A single person gets 1000 × 0.075 = 75.00. A spouse who is not working, or not chosen, adds
// 15.00, each of the first two children 11.25 and the third and fourth 7.50 each; a fifth adds
// nothing. Married with two children is 75 + 15 + 22.50 = 112.50. The sum is then scaled by days
// out of 30 and rounded.
TEST(LivingAllowanceAmounts, ByMaritalStatusChildrenAndDaysInKurus)
{
    const struct {
        const char* what;
        Person person;
        Terms terms;
        std::optional<qint64> kurus;
    } cases[] = {
        {"single, no children", person("Bekar", -1, 0), march(), 7500},
        {"no child count", person("Bekar", -1, std::nullopt), march(), 7500},
        {"married, spouse not working, two children", person("Evli", 0, 2), march(), 11250},
        {"married, spouse not chosen", person("Evli", -1, 0), march(), 9000},
        {"married, spouse working", person("Evli", 1, 0), march(), 7500},
        {"one child", person("Bekar", -1, 1), march(), 8625},
        {"three children", person("Bekar", -1, 3), march(), 10500},
        {"four children", person("Bekar", -1, 4), march(), 11250},
        {"five children as four", person("Bekar", -1, 5), march(), 11250},
        {"started on 11 March: 21 of 30", person("Bekar", -1, 0, {2026, 3, 11}), march(), 5250},
        {"left on 20 March: 20 of 30", person("Bekar", -1, 0, {2020, 1, 6}, {2026, 3, 20}), march(), 5000},
        {"both within: 10 of 30", person("Bekar", -1, 0, {2026, 3, 11}, {2026, 3, 20}), march(), 2500},
        {"the whole month, not 31 of 30", person("Bekar", -1, 0, {2026, 3, 1}, {2026, 3, 31}), march(), 7500},
        {"left before the period", person("Evli", 0, 2, {2020, 1, 6}, {2026, 2, 28}), march(), std::nullopt},
        // 666 × 0.075 × 21 / 30 = 34.965: an exact half kuruş goes down.
        {"half a kuruş", person("Bekar", -1, 0, {2026, 3, 11}), march(666), 3496},
        {"half a kuruş, down", person("Bekar", -1, 0, {2026, 3, 11}), march(666, 0.01, "-"), 3496},
        // 86.25 × 11 / 30 = 31.625
        {"one child for 11 days", person("Bekar", -1, 1, {2026, 3, 21}), march(), 3162},
        {"step 1 up", person("Bekar", -1, 1, {2026, 3, 21}), march(1000, 1), 3200},
        {"step 1 down", person("Bekar", -1, 1, {2026, 3, 21}), march(1000, 1, "-"), 3100},
        {"step 5 up", person("Evli", 0, 2), march(1000, 5), 11000},
        // An amount not above the step stays, in whole kuruş: 666 × 0.075 / 30 = 1.665.
        {"not above the step", person("Bekar", -1, 0, {2026, 3, 31}), march(666, 5), 167},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Someone not employed in the period has no value at all, which differs from an allowance
        // of 0. With step 1, 31.625 becomes 32 upwards and 31 downwards; with step 5, 112.50 lies
        // exactly between two steps and goes down to 110. An amount not above the step skips this,
        // and there 166.5 kuruş become 167.
        EXPECT_EQ(LivingAllowance::allowanceKurus(c.person, c.terms), c.kurus);
    }
}

// "+" rounds to the nearest step, with an exact half going down: 75.5 gives 75, 75.6 gives 76. "-"
// cuts down to the step, so 75.9 gives 75. An amount not above the step comes back unchanged, as
// with 0.6 at step 1, which would otherwise turn into 1 or 0.
TEST(LivingAllowanceAmounts, RoundToStep)
{
    // Rounds while converting, because values such as 10.025 have no exact binary form. Cutting
    // off could miss the exact half that some of the cases depend on.
    auto micros = [](double lira) { return qint64(std::llround(lira * kMicros)); };
    const struct {
        const char* direction;
        double step;
        double amount;
        double rounded;
    } cases[] = {
        {"+", 1, 75.4, 75},      {"+", 1, 75.5, 75},      {"+", 1, 75.6, 76},
        {"-", 1, 75.9, 75},      {"+", 1, 76, 76},        {"+", 1, 0.6, 0.6},
        {"+", 1, 1, 1},          {"+", 0.05, 10.024, 10}, {"+", 0.05, 10.026, 10.05},
        {"+", 0.05, 10.025, 10}, {"-", 0.05, 10.049, 10}, {"+", 0.01, 34.965, 34.96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(LivingAllowance::RoundToStep(c.direction, micros(c.step), micros(c.amount)),
                  micros(c.rounded));
    }
}

TEST(LivingAllowanceAmounts, DayHelpers)
{
    // The later day comes first and both ends count: 31 - 11 + 1 = 21.
    EXPECT_EQ(LivingAllowance::DaysInclusive(QDate(2026, 3, 31), QDate(2026, 3, 11)), 21);
    EXPECT_EQ(LivingAllowance::DaysInclusive(QDate(2026, 3, 20), QDate(2026, 3, 1)), 20);
    EXPECT_EQ(LivingAllowance::DaysInclusive(QDate(2026, 3, 1), QDate(2026, 3, 1)), 1);
    // With the days in the wrong order the answer is 1, neither 0 nor a negative count.
    EXPECT_EQ(LivingAllowance::DaysInclusive(QDate(2026, 2, 1), QDate(2026, 3, 1)), 1);
    // February 2028 has 29 days, and 1 March makes 30.
    EXPECT_EQ(LivingAllowance::DaysInclusive(QDate(2028, 3, 1), QDate(2028, 2, 1)), 30);
    EXPECT_EQ(LivingAllowance::CompareDates(QDate(2026, 3, 1), QDate(2026, 3, 2)), -1);
    EXPECT_EQ(LivingAllowance::CompareDates(QDate(2026, 3, 2), QDate(2026, 3, 2)), 0);
    EXPECT_EQ(LivingAllowance::CompareDates(QDate(2026, 3, 3), QDate(2026, 3, 2)), 1);
}

// Two extra kinds ("AGİ" and "Yemek"); 4711 single (department 1), 4712 married with a spouse
// not working and two children (department 2), 4713 who started on 11 March, 4714 who left
// in February, 4715 who starts in April. 4711 has an allowance of an earlier run in March, a
// meal item in March and an allowance in February; 4714 an allowance in March.
class LivingAllowanceTest : public StepsTest {
protected:
    // The people and items cover who is paid and what a run may delete. Later tests change single
    // dates on top of this, so new rows here also change their expected lists.
    LivingAllowanceTest()
    {
        for (const char* name : {"AGİ", "Yemek"}) {
            ExtraKind kind;
            kind.name = QString::fromUtf8(name);
            ExtraKinds::insert(dmod(), kind);
            // The id is not set here, so it is read after the insert. kinds[0] is the allowance
            // and kinds[1] the meal.
            kinds << kind.id;
        }
        addPerson(4711, "4711", "Şükrü", "Öztürk");
        addPerson(4712, "4712", "Ayşe", "Çelik", 1, 2);
        addPerson(4713, "4713", "İsmail", "Ünal");
        addPerson(4714, "4714", "Can", "Ak", 1, 1, QDate(2026, 2, 20));
        addPerson(4715, "4715", "Ece", "Ay");
        // addPerson does not take family data, so it is added afterwards: married, spouse not
        // working, two children, which is worth 112.50.
        run("update KIMLIK set MEDHAL = 'Evli', ESDRM = 0, CCKSAY = 2 where PS = 4712");
        run("update KIMLIK set IGTARIH = ? where PS = 4713", {QDate(2026, 3, 11)});
        // Employed from the day after the period ends, so no allowance may appear for this card.
        run("update KIMLIK set IGTARIH = ? where PS = 4715", {QDate(2026, 4, 1)});
        // This item has to be replaced by a March run; the next two must survive, one for its kind
        // and one for its month.
        item(4711, QDate(2026, 3, 5), 70, kinds[0]);
        item(4711, QDate(2026, 3, 5), 40, kinds[1]);
        item(4711, QDate(2026, 2, 5), 60, kinds[0]);
        // 4714 left in February. A run has to remove this item although it writes no new one for
        // the card.
        item(4714, QDate(2026, 3, 31), 70, kinds[0]);
    }

    // Both dates of the item get the same day; only items written by a run have different ones.
    void item(qint64 card, const QDate& day, double amount, qint64 kind)
    {
        run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID) values (?, ?, ?, ?, ?)",
            {card, day, day, amount, kind});
    }

    // "card:day:amount:kind" of every item, by card, day and kind.
    QStringList items()
    {
        // ISTAR and VERTAR are both shown, so an item of a run reads "4711:25.03:02.04:75:AGİ".
        // The sort order keeps the lists comparable whatever order the rows were written in. A
        // kind other than kinds[0] is shown as "Yemek".
        const ResultSet rows = dmod().read("select PERID, ISTAR, VERTAR, MIKTAR, EXTURID from EXUCRET "
                                           "order by PERID, ISTAR, EXTURID");
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(rows.value(r, 0).toString(), rows.value(r, 1).toDate().toString("dd.MM"),
                            rows.value(r, 2).toDate().toString("dd.MM"))
                       .arg(rows.value(r, 3).toDouble())
                       .arg(QString::fromUtf8(rows.value(r, 4).toLongLong() == kinds[0] ? "AGİ" : "Yemek"));
        return out;
    }

    // The process date ends up in ISTAR and the given date, here already in April, in VERTAR. An
    // empty condition takes in all persons.
    LivingAllowance::Request request(const SqlCondition& persons = {})
    {
        LivingAllowance::Request r;
        r.terms = march();
        r.processDate = QDate(2026, 3, 25);
        r.givenDate = QDate(2026, 4, 2);
        r.kind = kinds[0];
        r.persons = persons;
        return r;
    }

    QList<qint64> kinds;
};

// Four persons are looked at and three get an item: 75 for 4711, 112.50 for 4712 and 75 × 21 / 30
// = 52.50 for 4713, who started on the 11th. The old March allowances of 4711 and 4714 are gone,
// while the meal and the February allowance stay.
TEST_F(LivingAllowanceTest, ARunReplacesTheKindsItemsOfThePeriod)
{
    const QStringList expected = {"4711:05.02:05.02:60:AGİ", "4711:05.03:05.03:40:Yemek",
                                  "4711:25.03:02.04:75:AGİ", "4712:25.03:02.04:112.5:AGİ",
                                  "4713:25.03:02.04:52.5:AGİ"};
    // Twice: the second run replaces the first one's items.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        QList<int> steps;
        const LivingAllowance::Outcome outcome =
            LivingAllowance::run(dmod(), request(), [&](int done, int total) {
                EXPECT_EQ(total, 4);
                steps << done;
            });
        EXPECT_EQ(outcome.persons, 4);
        EXPECT_EQ(outcome.written, 3);
        EXPECT_EQ(steps, QList<int>({1, 2, 3, 4}));
        // The same list after both rounds: a run that only added items would show each allowance
        // twice the second time.
        EXPECT_EQ(items(), expected);
    }
}

// The condition is SQL with its values apart, and it names the table as kimlik, so the query of
// the run must keep that name.
TEST_F(LivingAllowanceTest, TheSelectionLimitsThePersons)
{
    const struct {
        const char* what;
        SqlCondition persons;
        QStringList cards;
    } cases[] = {
        {"from 4712 on", {"kimlik.PS >= ?", {4712}}, {"4712", "4713"}},
        {"department 2", {"(kimlik.BOLUM = ?)", {2}}, {"4712"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote, so the cards read below come from this run alone.
        run("delete from EXUCRET where ISTAR = ?", {QDate(2026, 3, 25)});
        LivingAllowance::run(dmod(), request(c.persons));
        QStringList cards;
        const ResultSet rows =
            dmod().read("select PERID from EXUCRET where ISTAR = ? order by PERID", {QDate(2026, 3, 25)});
        for (int r = 0; r < rows.rowCount(); ++r)
            cards << rows.value(r, 0).toString();
        EXPECT_EQ(cards, c.cards);
    }
}

// Deleting the old items and writing the new ones belong to one transaction. If a single person
// fails, the deletion has to be undone as well, or the period would be left without its earlier
// allowances.
TEST_F(LivingAllowanceTest, AFailureWritesNothing)
{
    // The exception is created first because the trigger names it. The trigger refuses the insert
    // for 4713 only, so the other persons cause no error of their own.
    dmod().runSchemaChanges({"create exception E_REFUSED 'refused'"});
    dmod().runSchemaChanges({"create trigger T_REFUSE for EXUCRET before insert as begin "
                             "if (new.PERID = 4713) then exception E_REFUSED; end"});
    const QStringList before = items();
    EXPECT_THROW(LivingAllowance::run(dmod(), request()), DbError);
    // The comparison covers the old allowances too, which a run would otherwise have removed.
    EXPECT_EQ(items(), before);
}

// The wage run counts the items dated in the person's employed part of the period: one who
// left on 8 March, before the process date, and one who started on 28 March, after it, get
// theirs dated on their last and their first day.
TEST_F(LivingAllowanceTest, AnAllowanceForPartOfThePeriodIsDatedSoThatTheWageRunPaysIt)
{
    // Employed for 8 of 30 days: 75 × 8 / 30 = 20, dated on the last day, the 8th, instead of the
    // 25th.
    run("update KIMLIK set ICTARIH = ? where PS = 4711", {QDate(2026, 3, 8)});
    // From the 28th to the 31st are 4 days: 75 × 4 / 30 = 10, dated on the first day.
    run("update KIMLIK set IGTARIH = ? where PS = 4713", {QDate(2026, 3, 28)});
    // Must come after the two date changes and before the wage run, which reads the items written
    // here.
    LivingAllowance::run(dmod(), request());
    EXPECT_EQ(items(),
              QStringList({"4711:05.02:05.02:60:AGİ", "4711:05.03:05.03:40:Yemek", "4711:08.03:02.04:20:AGİ",
                           "4712:25.03:02.04:112.5:AGİ", "4713:28.03:02.04:10:AGİ"}));

    WageRun wages(dmod().database(), WageRunRequest{QDate(2026, 3, 1), QDate(2026, 3, 31), {}});
    // The wage run works in steps and has to be called until it no longer reports that it is
    // running.
    while (wages.advance() == WageRun::State::Running) {
    }
    // Each extra kind has its own column in the wage table. A column name cannot be passed as a
    // query value, so it is put into the SQL text below.
    const QString allowance = ExtraKinds::columnName(kinds[0]);
    const struct {
        const char* card;
        double paid;
    } cases[] = {{"4711", 20}, {"4712", 112.5}, {"4713", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_DOUBLE_EQ(value("select " + allowance + " from UCRETLER where PKNO = ? and BASTAR = ?",
                               {c.card, QDate(2026, 3, 1)})
                             .toDouble(),
                         c.paid);
    }
}

// --- the window and its settings ---

class LivingAllowanceWindowTest : public LivingAllowanceTest {
protected:
    QString optionsPath() const { return db.folder().path() + "/Data/Options.ini"; }

    // The ASSERT returns from this helper only; after a failed save the calling test goes on and
    // is marked as failed.
    void writeOptions(const QString& text)
    {
        IniFile file(optionsPath());
        file.setText(text);
        ASSERT_TRUE(file.save());
    }

    // Puts in the same values as request(), so the window must give the same items as a direct
    // run. The numbers of the date fields do not follow their meaning: 1 and 2 bound the period, 4
    // is the process date and 3 the given date.
    static void fill(TfrmAgiHesapla& window)
    {
        window.DateTimePicker1->setDate(QDate(2026, 3, 1));
        window.DateTimePicker2->setDate(QDate(2026, 3, 31));
        window.DateTimePicker4->setDate(QDate(2026, 3, 25));
        window.DateTimePicker3->setDate(QDate(2026, 4, 2));
        window.Tur->setName("AGİ");
        window.nedAUcret->setValue(1000);
        window.nedUcret->setValue(0.01);
    }

    // Ticks the named departments in the filter window and presses "Tamam".
    static void filterDepartments(TfrmAgiHesapla& window, const QStringList& names)
    {
        // The call at the end of this function does not return while the filter window is open.
        // The timer is therefore set beforehand and fires inside that window's event loop, where
        // it can tick the list and confirm.
        QTimer::singleShot(0, [&window, names] {
            QListWidget* list = window.orgFilterWindow->clbBolum;
            // Sets each entry, ticked or not, so that ticks from an earlier use of the filter do
            // not remain.
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(names.contains(list->item(i)->text()) ? Qt::Checked
                                                                                   : Qt::Unchecked);
            window.orgFilterWindow->dxButton1Click();
        });
        window.bsSkinButton1Click();
    }
};

TEST_F(LivingAllowanceWindowTest, OpensWithTheSettingsAndWritesThemBackKeepingTheRest)
{
    // The section and one key are in lower case, and one number has a comma, the other a point;
    // both forms must be read. There is no entry for the direction, so "+" has to come from the
    // default.
    writeOptions("[Program]\r\nStartPage=adres\r\n[agi]\r\nucret=1000,5\r\nYuvarla=0.5\r\nAlan=Yemek\r\n");
    {
        TfrmAgiHesapla window(context);
        EXPECT_EQ(window.windowTitle(), "Asgari Geçim İnidirimi Hesaplama");
        EXPECT_DOUBLE_EQ(window.nedAUcret->value(), 1000.5);
        EXPECT_DOUBLE_EQ(window.nedUcret->value(), 0.5);
        EXPECT_EQ(window.Tur->name(), "Yemek");
        EXPECT_EQ(window.ComboBox1->currentText(), "+");
        const QDate today = QDate::currentDate();
        EXPECT_EQ(window.DateTimePicker1->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(window.DateTimePicker2->date(), QDate(today.year(), today.month(), today.daysInMonth()));
        EXPECT_EQ(window.DateTimePicker4->date(), today);
        // The window is not shown here, so this asks whether the bar would be visible if its
        // window were.
        EXPECT_FALSE(window.Gauge1->isVisibleTo(&window));
        window.nedAUcret->setValue(1234.56);
        window.Tur->setName("AGİ");
        // Closing writes the settings, the changed ones and the unchanged ones alike.
        window.reject();
    }
    IniFile file(optionsPath());
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.value("Program", "StartPage"), "adres");
    // Found under a different spelling of section and key, because case does not count. Numbers
    // are written with a decimal comma, so the 0.5 read above comes back as 0,5.
    EXPECT_EQ(file.value("AGI", "Ucret"), "1234,56");
    EXPECT_EQ(file.value("AGI", "Yuvarla"), "0,5");
    EXPECT_EQ(file.value("AGI", "Alan"), "AGİ");
    // The section keeps its old spelling and place; a second one named "AGI" would leave two sets
    // of values in the file.
    EXPECT_EQ(file.sections(), QStringList({"Program", "agi"}));
}

// A missing file is no error here: the window opens with 666, 0.01 and the kind "AGİ".
TEST_F(LivingAllowanceWindowTest, WithoutAFileTheDefaults)
{
    TfrmAgiHesapla window(context);
    EXPECT_DOUBLE_EQ(window.nedAUcret->value(), 666);
    EXPECT_DOUBLE_EQ(window.nedUcret->value(), 0.01);
    EXPECT_EQ(window.Tur->name(), "AGİ");
    const AllowanceOptions options = AllowanceOptions::load(db.folder().path());
    EXPECT_EQ(options.kind, "AGİ");
    // Neither opening the window nor loading the options may create the file; the window has not
    // been closed yet at this point.
    EXPECT_FALSE(QFile::exists(optionsPath()));
}

TEST_F(LivingAllowanceWindowTest, ComputesIntoTheChosenKind)
{
    TfrmAgiHesapla window(context);
    fill(window);
    // Runs the whole way through the button's code, from reading the fields to writing the items.
    window.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(items().contains("4712:25.03:02.04:112.5:AGİ"));
    EXPECT_TRUE(items().contains("4713:25.03:02.04:52.5:AGİ"));
    // During a run the progress bar takes the button's place, so both must be back afterwards.
    // isHidden() is asked because the window itself is not on the screen.
    EXPECT_FALSE(window.dxButton1->isHidden());
    EXPECT_TRUE(window.Gauge1->isHidden());
}

// Each case starts from a valid form and spoils one field, so the message can be traced to that
// field. The two process dates lie just outside March, on 1 April and 28 February.
TEST_F(LivingAllowanceWindowTest, RefusalsWriteNothing)
{
    const struct {
        const char* what;
        std::function<void(TfrmAgiHesapla&)> change;
        const char* caption;
        const char* text;
    } cases[] = {
        {"no kind", [](TfrmAgiHesapla& w) { w.Tur->clearChoice(); }, "Eksik Alan Bilgisi",
         "Ekleneceği alanı seçiniz."},
        {"a step of 0", [](TfrmAgiHesapla& w) { w.nedUcret->setValue(0); }, "Uyarı",
         "Ücret yuvarlaması en az 0,01 olmalıdır."},
        {"process date after the period",
         [](TfrmAgiHesapla& w) {
             w.DateTimePicker4->setDate({2026, 4, 1});
         },
         "Uyarı", "İşlem tarihi aktarılacak dönemin içinde olmalıdır."},
        {"process date before the period",
         [](TfrmAgiHesapla& w) {
             w.DateTimePicker4->setDate({2026, 2, 28});
         },
         "Uyarı", "İşlem tarihi aktarılacak dönemin içinde olmalıdır."},
        {"a card that is no number", [](TfrmAgiHesapla& w) { w.edtPKNOBas->setText("12a"); },
         "Geçersiz Bilgi", nullptr},
    };
    // Read once before the loop: as no case may write, the same list holds for all of them.
    const QStringList before = items();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        TfrmAgiHesapla window(context);
        fill(window);
        // Has to follow fill(), which would otherwise put the valid value back.
        c.change(window);
        window.dxButton1Click();
        ASSERT_GE(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, c.caption);
        // A case without a text checks the caption alone.
        if (c.text) {
            EXPECT_EQ(messages.shown()[0].text, c.text);
        }
        EXPECT_EQ(items(), before);
    }
    messages.clear();
    // Comes last because the denial stays in the session and would stop the other cases before
    // their own check. The form is valid here, so the message can only come from the missing
    // right.
    session.deny("EKKK");
    TfrmAgiHesapla window(context);
    fill(window);
    window.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Yetki Kısıtlaması");
    EXPECT_EQ(items(), before);
}

// The filter in force is shown on the window; a choice of nothing leaves it, and the next window
// given the same kept filter (as the menu gives it until the program ends) works with it.
TEST_F(LivingAllowanceWindowTest, TheOrganisationFilterIsShownAndLastsAndAnEmptyChoiceKeepsIt)
{
    // Counts by the process date. The items of the fixture have other dates, so only those of a
    // run are found.
    const auto itemsOfTheRun = [&] {
        return count("select count(*) from EXUCRET where ISTAR = ?", {QDate(2026, 3, 25)});
    };
    // Declared outside the inner block because it has to outlive the first window and carry the
    // filter to the second.
    OrgFilter kept;
    {
        TfrmAgiHesapla window(context, kept);
        fill(window);
        EXPECT_EQ(window.orgFilterShown->text(), "Filitre: Tüm personel");
        filterDepartments(window, {"Çevre"});
        EXPECT_EQ(window.orgFilterShown->text(), "Filitre: Bölüm: Çevre");
        window.dxButton1Click();
        // Only 4712 belongs to the chosen department; without the filter there would be three
        // items.
        EXPECT_EQ(itemsOfTheRun(), 1);

        // Confirms the filter window with nothing ticked. This must not be taken as "all
        // personnel", or the next run would reach far more people than the user sees named.
        filterDepartments(window, {});
        EXPECT_EQ(window.orgFilterShown->text(), "Filitre: Bölüm: Çevre");
        EXPECT_FALSE(window.orgCondition().isEmpty());
        window.reject();
    }
    TfrmAgiHesapla again(context, kept);
    fill(again);
    EXPECT_EQ(again.orgFilterShown->text(), "Filitre: Bölüm: Çevre");
    again.dxButton1Click();
    // The second run replaces the first one's item, so the count stays 1. Had the filter been
    // lost, it would be 3.
    EXPECT_EQ(itemsOfTheRun(), 1);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    // A window opened on its own starts without a filter.
    TfrmAgiHesapla alone(context);
    EXPECT_TRUE(alone.orgCondition().isEmpty());
}

} // namespace

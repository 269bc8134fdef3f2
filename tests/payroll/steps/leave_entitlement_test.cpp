// The annual leave entitlement: whole calendar years, the bands and age limits, the settings
// file, the computed rows, the window and its report.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <sys/stat.h>

#include "core/platform/text_encoding.h"
#include "core/report/report_variables.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/steps/leave_entitlement.h"
#include "payroll/steps/leave_entitlement_window.h"
#include "tests/payroll/steps/steps_fixture.h"
#include "tests/support/other_account.h"

namespace {

using LeaveEntitlement::Rule;
using LeaveEntitlement::WholeYearsBetween;

// The current day is the first argument and the earlier day the second. A year counts once its
// month and day are reached: 15.03.2008 gives 17 on 14.03.2026 and 18 a day later. Someone born on
// 29 February reaches 19 on 28.02.2028 and 20 on the 29th, because that year has the day. A second
// date lying a full year ahead gives -1 and is not cut to 0.
TEST(LeaveEntitlementYears, WholeCalendarYears)
{
    const struct {
        QDate now;
        QDate then;
        int years;
    } cases[] = {
        {{2026, 3, 15}, {2008, 3, 15}, 18}, // on the birthday
        {{2026, 3, 14}, {2008, 3, 15}, 17}, // a day before
        {{2026, 12, 31}, {2008, 3, 15}, 18},
        {{2026, 2, 28}, {2008, 2, 29}, 17}, // 29 February: 1 March in a common year
        {{2026, 3, 1}, {2008, 2, 29}, 18},
        {{2028, 2, 28}, {2008, 2, 29}, 19},
        {{2028, 2, 29}, {2008, 2, 29}, 20},
        {{2025, 12, 31}, {2025, 1, 1}, 0},
        {{2026, 1, 1}, {2025, 1, 1}, 1},
        {{2025, 1, 1}, {2026, 1, 1}, -1},
    };
    for (const auto& c : cases) {
        // A failed comparison prints only the two year counts, so both dates are put in the trace
        // to tell which row broke.
        SCOPED_TRACE(c.now.toString("dd.MM.yyyy").toStdString());
        SCOPED_TRACE(c.then.toString("dd.MM.yyyy").toStdString());
        EXPECT_EQ(WholeYearsBetween(c.now, c.then), c.years);
    }
}

// Only the bands are set; the age limits and the minimum days stay at the defaults of Rule, which
// the expected values show to be 18, 50 and 26. The bands read from, to, days and both hold 5
// years on purpose, so that the choice between overlapping bands is tested.
Rule designRule()
{
    Rule rule;
    rule.bands = {{1, 5, 14}, {5, 15, 20}};
    return rule;
}

// Both ends of a band belong to it: 15 years still give 20 days, 16 give none. Five years lie in
// 1-5 and in 5-15, and the later band wins with 20. The age then lifts a result above 0 to the
// minimum: at 50 with 3 years, 14 becomes 26. An unknown age gets no such lift, and unknown
// service gets no leave.
TEST(LeaveEntitlementRule, TheLastBandThatHoldsTheServiceThenTheAgeFloor)
{
    const struct {
        std::optional<int> age;
        std::optional<int> years;
        int days;
    } cases[] = {
        {18, 10, 26},
        {17, 1, 26},
        {50, 3, 26},
        // No band holds the service: no leave, whatever the age.
        {17, 0, 0},
        {51, 20, 0},
        {std::nullopt, 20, 0},
        {19, 0, 0},
        {19, 1, 14},
        {19, 4, 14},
        {19, 5, 20},
        {49, 15, 20},
        {30, 16, 0},
        {std::nullopt, 3, 14},
        {30, std::nullopt, 0},
        {std::nullopt, std::nullopt, 0},
    };
    const Rule rule = designRule();
    for (const auto& c : cases) {
        // The -1 only marks an unknown age or service in the failure text; entitledDays gets the
        // empty optional itself.
        SCOPED_TRACE(c.age.value_or(-1));
        SCOPED_TRACE(c.years.value_or(-1));
        EXPECT_EQ(rule.entitledDays(c.age, c.years), c.days);
    }
}

// The settings hold text as typed, and ruleOf turns it into numbers or gives no rule and a message
// for the user.
TEST(LeaveEntitlementRule, NumbersThatAreNotWholeAreRefused)
{
    LeaveSettings settings;
    // The second band is at index 1, but the message counts rows from 1 as the user sees them,
    // hence "2. satırı".
    settings.bands = {{"1", "5", "14"}, {"5", "x", "20"}};
    QString problem;
    EXPECT_FALSE(LeaveEntitlement::ruleOf(settings, &problem));
    EXPECT_EQ(problem, "Hakediş tablosunun 2. satırı tam sayılardan oluşmalıdır.");
    // Blanks around a number are accepted, so the refusal that follows can come only from the
    // empty upper age. With "50" put back, the same bands make a rule.
    settings.bands = {{" 1", "5 ", "14"}};
    settings.upperAge.clear();
    EXPECT_FALSE(LeaveEntitlement::ruleOf(settings, &problem));
    settings.upperAge = "50";
    const std::optional<Rule> rule = LeaveEntitlement::ruleOf(settings, &problem);
    // Stops here when there is no rule, because the lines below read through the optional.
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->bands.size(), 1);
    EXPECT_EQ(rule->bands[0].to, 5);
    EXPECT_EQ(rule->upperAge, 50);
}

// The text is four lines, namely the payroll field, the lower age, the upper age and the minimum
// days, followed by bands written from#to#days$. The dollar sign ends a band, not the line break,
// so several bands may share a line and one may run over two.
TEST(LeaveEntitlementSettings, TheFileText)
{
    const struct {
        const char* what;
        const char* text;
        LeaveSettings settings;
        const char* written; // the text written back, when it differs
    } cases[] = {
        {"bands a line each",
         "Yıllık İzin\r\n18\r\n50\r\n26\r\n1#5#14$\r\n5#15#20$\r\n",
         {"Yıllık İzin", "18", "50", "26", {{"1", "5", "14"}, {"5", "15", "20"}}},
         nullptr},
        {"no bands", "Yıllık İzin\r\n18\r\n50\r\n26\r\n", {"Yıllık İzin", "18", "50", "26", {}}, nullptr},
        {"bands on one line, blanks and LF",
         "A\n 17 \n51\n20\n1 # 5#14$5#15#\n20$\n",
         {"A", "17", "51", "20", {{"1", "5", "14"}, {"5", "15", "20"}}},
         "A\r\n17\r\n51\r\n20\r\n1#5#14$\r\n5#15#20$\r\n"},
        {"fewer than four lines", "A\r\n18\r\n", {"A", "18", "", "", {}}, "A\r\n18\r\n\r\n\r\n"},
        {"an unfinished band is left",
         "A\r\n18\r\n50\r\n26\r\n1#5#14$\r\n5#15",
         {"A", "18", "50", "26", {{"1", "5", "14"}}},
         "A\r\n18\r\n50\r\n26\r\n1#5#14$\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading is tolerant and writing is strict: blanks are trimmed, a missing line becomes an
        // empty value and a band without its closing $ is dropped. The text written back has four
        // header lines even when two were read, one band a line, and CR LF throughout.
        const LeaveSettings read = LeaveSettings::fromText(QString::fromUtf8(c.text));
        EXPECT_EQ(read, c.settings);
        EXPECT_EQ(read.text(), QString::fromUtf8(c.written ? c.written : c.text));
    }
}

// Positions count from 0, and a removal moves the later bands up.
TEST(LeaveEntitlementSettings, BandRowsAndRemoval)
{
    QList<LeaveBand> bands{{"1", "5", "14"}, {"5", "15", "20"}, {"15", "99", "26"}};
    LeaveBands::remove(bands, 1);
    EXPECT_EQ(bands, QList<LeaveBand>({{"1", "5", "14"}, {"15", "99", "26"}}));
    // Two bands are left, so position 5 is outside the list and the call changes nothing.
    LeaveBands::remove(bands, 5);
    EXPECT_EQ(bands.size(), 2);
    // The same position twice empties the list, since the second band has moved to 0 after the
    // first call.
    LeaveBands::remove(bands, 0);
    LeaveBands::remove(bands, 0);
    EXPECT_TRUE(bands.isEmpty());
    // An empty list still gives one blank band, so that the grid has a row to show; that row is
    // not part of the settings.
    EXPECT_EQ(LeaveBands::rowsOf(bands), QList<LeaveBand>({LeaveBand{}}));
}

// The payroll fields "Yıllık İzin" and "Mazeret"; on 15.03.2026: 4711 18 today with 5 years of
// service and two annual leave days since 15.03.2025 (one after the day), 4712 36 with a day
// short of 5 years, 4713 36 with 5 years, 4714 who left.
class LeaveEntitlementTest : public StepsTest {
protected:
    // The fixed dates sit on the borders of the calculation, and the expected values in the tests
    // below depend on them. Moving one by a day changes several results.
    LeaveEntitlementTest()
    {
        for (const char* name : {"Yıllık İzin", "Mazeret"}) {
            PayrollField field;
            field.name = QString::fromUtf8(name);
            field.kind = "N";
            PayrollFields::insert(dmod(), field);
            // The code is not set here, so it is read after the insert. fields[0] is the annual
            // leave, fields[1] the excuse leave.
            fields << field.code;
        }
        addPerson(4711, "4711", "Şükrü", "Öztürk");
        addPerson(4712, "4712", "Ayşe", "Çelik");
        addPerson(4713, "4713", "İsmail", "Ünal");
        // He left on 31 January 2026, before the days the tests compute for, and so must appear in
        // none of the rows.
        addPerson(4714, "4714", "Can", "Ak", 1, 1, QDate(2026, 1, 31));
        person("4711", {2008, 3, 15}, {2021, 3, 15});
        // One day later than 4713's start: on 15.03.2026 this makes 4 years and 14 days of leave,
        // against 5 years and 20 days.
        person("4712", {1990, 1, 1}, {2021, 3, 16});
        person("4713", {1990, 1, 1}, {2021, 3, 15});
        // The first day of the year looked back on from 15.03.2026, which counts; the leave in the
        // next line is one day too early.
        leave(1, "4711", {2025, 3, 15}, fields[0]);
        leave(2, "4711", {2025, 3, 14}, fields[0]);
        // Lies after the day of the calculation and still counts as taken, because the period is
        // open towards the future.
        leave(3, "4711", {2026, 3, 20}, fields[0]);
        // A leave on the other payroll field, so 4712 must show 0 days taken.
        leave(4, "4712", {2026, 1, 5}, fields[1]);
    }

    // Finds the person by card number, so addPerson has to come first; without a matching row the
    // update would change nothing.
    void person(const QString& card, const QDate& born, const QDate& started)
    {
        run("update KIMLIK set DTARIH = ?, IGTARIH = ? where PKNO = ?", {born, started, card});
    }
    // EBALAN takes the code of the payroll field, which is what ties a leave day to the field
    // chosen in the settings. Each call passes its own sequence number.
    void leave(int sequence, const QString& card, const QDate& day, qint64 field)
    {
        run("insert into OZELIZIN (SIRA, PKNO, TARIH, EBALAN, TIP) values (?, ?, ?, ?, 'Ücretli')",
            {sequence, card, day, field});
    }

    QString settingsPath() const { return db.folder().path() + "/Data/Izin.inf"; }
    // Goes through LeaveSettings, so the file gets the program's own encoding and layout and not
    // the raw text given here.
    void writeSettings(const QString& text) { LeaveSettings::fromText(text).save(settingsPath()); }
    // Gives an empty array when the file cannot be opened, just as for an empty file. A test that
    // relies on it should expect some content.
    QByteArray settingsBytes() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QList<qint64> fields;
};

// The rows come sorted by name, not by card. Ayşe has 4 years, which fall in band 1-5 and give 14;
// İsmail has 5, where the later band gives 20; Şükrü would get 20 too, but at 18 he is lifted to
// 26, and his two leave days leave 24.
TEST_F(LeaveEntitlementTest, ComputesEveryEmployedPersonByName)
{
    QList<int> steps;
    const QList<LeaveEntitlement::Row> rows = LeaveEntitlement::compute(
        dmod(), designRule(), fields[0], QDate(2026, 3, 15), [&](int done, int total) {
            // The total is known from the first call on and leaves out 4714, who has left.
            EXPECT_EQ(total, 3);
            steps << done;
        });
    EXPECT_EQ(steps, QList<int>({1, 2, 3}));
    // The loop below reads three rows by index, so a different count must end the test here.
    ASSERT_EQ(rows.size(), 3);
    const struct {
        const char* name;
        int age;
        int years;
        int entitled;
        int taken;
    } expected[] = {
        {"Ayşe Çelik", 36, 4, 14, 0},
        {"İsmail Ünal", 36, 5, 20, 0},
        {"Şükrü Öztürk", 18, 5, 26, 2},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(rows[i].age, expected[i].age);
        EXPECT_EQ(rows[i].years, expected[i].years);
        EXPECT_EQ(rows[i].entitled, expected[i].entitled);
        EXPECT_EQ(rows[i].taken, expected[i].taken);
        EXPECT_EQ(rows[i].left(), expected[i].entitled - expected[i].taken);
    }
    EXPECT_EQ(rows[2].born, QDate(2008, 3, 15));
    // Without a field nothing counts as taken.
    EXPECT_EQ(LeaveEntitlement::compute(dmod(), designRule(), std::nullopt, QDate(2026, 3, 15))[2].taken, 0);
    // A day earlier Şükrü is 17 and the leave of 14.03.2025 counts too.
    const QList<LeaveEntitlement::Row> before =
        LeaveEntitlement::compute(dmod(), designRule(), fields[0], QDate(2026, 3, 14));
    EXPECT_EQ(before[2].age, 17);
    // The three are 14.03.2025, now the first day of the period, 15.03.2025 and 20.03.2026.
    EXPECT_EQ(before[2].taken, 3);
}

// One year before 29.02.2028 there is no 29 February, so the period starts on 28.02.2027. Of the
// three days around the border the 27th is left out, while the 28th and 1 March count. The service
// began on 15.03.2021 and is therefore still 6 years.
TEST_F(LeaveEntitlementTest, OnTwentyNinthFebruaryTheYearBackStartsOnTheTwentyEighth)
{
    leave(5, "4713", {2027, 2, 27}, fields[0]);
    leave(6, "4713", {2027, 2, 28}, fields[0]);
    leave(7, "4713", {2027, 3, 1}, fields[0]);
    const QList<LeaveEntitlement::Row> rows =
        LeaveEntitlement::compute(dmod(), designRule(), fields[0], QDate(2028, 2, 29));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].name, QString::fromUtf8("İsmail Ünal"));
    EXPECT_EQ(rows[1].taken, 2);
    EXPECT_EQ(rows[1].years, 6);
}

TEST_F(LeaveEntitlementTest, PersonsOfOneNameComeByCard)
{
    // Entered after 4712, not in the order of their cards.
    for (const char* card : {"4799", "4720", "4730", "4701"})
        addPerson(QString(card).toLongLong(), card, "Ayşe", "Çelik");
    const QList<LeaveEntitlement::Row> rows =
        LeaveEntitlement::compute(dmod(), designRule(), fields[0], QDate(2026, 3, 15));
    QStringList cards;
    for (const LeaveEntitlement::Row& row : rows)
        cards << row.cardNo;
    // The name ranks first: the five people called Ayşe Çelik stand together by card, then İsmail
    // with 4713 and last Şükrü, although 4711 is lower. All cards here have four digits, so the
    // result says nothing about how cards of different length are ordered.
    EXPECT_EQ(cards, QStringList({"4701", "4712", "4720", "4730", "4799", "4713", "4711"}));
}

// Prints the real template and looks for texts in the PDF. The totals are sums over the three
// rows: 14 + 20 + 26 = 60 days earned, and 14 + 20 + 24 = 58 days left.
TEST_F(LeaveEntitlementTest, TheIzinHakedisTemplatePrintsTheRowsAndTotals)
{
    const QList<LeaveEntitlement::Row> rows =
        LeaveEntitlement::compute(dmod(), designRule(), fields[0], QDate(2026, 3, 15));
    ReportVariables variables;
    // The calculation day is not a column of the rows, so the template gets it as a variable.
    variables.set("TARIH", QDate(2026, 3, 15));
    const QString text = pdfTextOf("IzinHakedis", LeaveEntitlement::reportRows(rows), variables);
    for (const char* shown :
         {"PERSONEL YILLIK İZİN HAKEDİŞİ", "Hesaplama Tarihi: 15.03.2026", "Kart No", "4712", "Ayşe Çelik",
          "4711", "Şükrü Öztürk", "15.03.2008", "16.03.2021", "TOPLAM (3 kişi)", "60", "58"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

// --- the window ---

TEST_F(LeaveEntitlementTest, AMissingFileIsReportedAndWrittenOnlyWhenTheSettingsAreChanged)
{
    {
        // The fixture has written no settings file, so opening reports it once and fills the
        // window with the design values.
        TPerKidemF window(context);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
        EXPECT_EQ(window.windowTitle(), "Personel Yıllık İzin Hakedişi");
        EXPECT_EQ(window.ned18->text(), "18");
        EXPECT_EQ(window.ned50->text(), "50");
        EXPECT_EQ(window.nedSure->text(), "26");
        EXPECT_TRUE(window.DBLookupComboBox1->name().isEmpty());
        EXPECT_EQ(window.StringGrid1->rowCount(), 1);
        EXPECT_EQ(window.DateTimePicker1->date(), QDate::currentDate());
        // Settings are written on closing, so each test that checks the file closes its window
        // through reject().
        window.reject();
    }
    // The design values alone make no file: the next opening reports it missing again.
    EXPECT_FALSE(QFile::exists(settingsPath()));
    // Drops the first window's message, so that the count below belongs to the second opening
    // alone.
    messages.clear();
    TPerKidemF window(context);
    EXPECT_EQ(messages.shown().size(), 1);
    window.nedSure->setText("20");
    window.reject();
    // No payroll field was chosen, so the first line is empty, and without bands the text ends
    // after the minimum days.
    EXPECT_EQ(settingsBytes(), QByteArray("\r\n18\r\n50\r\n20\r\n"));
}

// If the window wrote its design values over a file it could not read, the user's bands would be
// lost. It therefore keeps in mind that reading failed and refuses to save even when something was
// changed.
TEST_F(LeaveEntitlementTest, AFileThatCannotBeReadIsNotWrittenOver)
{
    writeSettings(QString::fromUtf8("Yıllık İzin\r\n18\r\n50\r\n20\r\n1#5#14$\r\n6#14#20$\r\n15#99#26$\r\n"));
    const QByteArray good = settingsBytes();
    // Takes all rights away after the good bytes were kept for the comparison at the end.
    ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFileDevice::Permissions()));
    {
        // As a clerk's account, root too: the file is another account's.
        FileRightsApply rights;
        // Declared after rights and so destroyed before it: the restricted account is in force
        // from the opening to the closing of the window.
        TPerKidemF window(context);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.shown()[0].text.endsWith("Data/Izin.inf dosyası okunamadı."));
        EXPECT_EQ(window.StringGrid1->rowCount(), 1);
        // Without a change there would be nothing to save; this edit brings up the second message
        // on closing.
        window.ned50->setText("55");
        window.reject();
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_TRUE(messages.shown()[1].text.endsWith(
            QString::fromUtf8("Data/Izin.inf dosyası okunamadığı için değişiklikler kaydedilmedi.")))
            << lastText().toStdString();
    }
    // The rights must come back before the comparison, or settingsBytes() would return an empty
    // array.
    ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(settingsBytes(), good);
}

// A new installation: the program folder as the build lays it out holds the entitlement of
// the labour law (İş Kanunu 4857, article 53).
TEST_F(LeaveEntitlementTest, ANewInstallationHoldsTheEntitlementOfTheLabourLaw)
{
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("TULVANEX_BUILD") + "/dist/Data/Izin.inf"));
    // QFile::copy does not create folders, so the target folder has to exist first.
    QDir().mkpath(db.folder().path() + "/Data");
    ASSERT_TRUE(
        QFile::copy(qEnvironmentVariable("TULVANEX_SOURCE") + "/payroll/steps/Izin.inf", settingsPath()));
    const QByteArray shipped = settingsBytes();
    LeaveSettings shown;
    {
        TPerKidemF window(context);
        EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
        // Taken from the window before it closes, so the rule below is built from what the user
        // sees and not straight from the file.
        shown = window.settings();
        window.reject();
    }
    // Opening and closing without a change must leave the supplied file byte for byte as it was.
    EXPECT_EQ(settingsBytes(), shipped);
    QString problem;
    const std::optional<Rule> rule = LeaveEntitlement::ruleOf(shown, &problem);
    ASSERT_TRUE(rule) << problem.toStdString();
    const struct {
        int age;
        int years;
        int days;
    } cases[] = {
        {30, 0, 0},                               // the right comes with the first year
        {30, 1, 14},  {30, 5, 14},                // 1 to 5 years
        {30, 6, 20},  {30, 14, 20},               // more than 5, less than 15
        {30, 15, 26}, {45, 40, 26},               // 15 and more
        {17, 3, 20},  {18, 6, 20},  {19, 3, 14},  // 18 or younger: at least 20
        {49, 3, 14},  {50, 2, 20},  {60, 30, 26}, // 50 or older: at least 20
        {17, 0, 0},   {55, 0, 0},                 // but only from the first year of service
    };
    // Here 5 years give 14 and 6 give 20, unlike the design rule, where 5 already gives 20. The
    // age limit is a floor and not a fixed value: at 50 with 2 years 14 rises to 20, but at 60
    // with 30 years the 26 of the band stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        SCOPED_TRACE(c.years);
        EXPECT_EQ(rule->entitledDays(c.age, c.years), c.days);
    }
}

TEST_F(LeaveEntitlementTest, TheSettingsSurviveClosingAndReopening)
{
    writeSettings(QString::fromUtf8("Yıllık İzin\r\n18\r\n50\r\n26\r\n1#5#14$\r\n5#15#20$\r\n"));
    const QByteArray written = settingsBytes();
    // The file is stored in Windows-1254, so the Turkish letters are compared in that encoding; a
    // UTF-8 comparison would fail.
    EXPECT_TRUE(written.startsWith(encodeWindows1254(QString::fromUtf8("Yıllık İzin\r\n"))));
    {
        TPerKidemF window(context);
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(window.DBLookupComboBox1->name(), QString::fromUtf8("Yıllık İzin"));
        EXPECT_EQ(window.StringGrid1->rowCount(), 2);
        // Row 1, column 2 holds the days of the second band; the columns are from, to and days.
        EXPECT_EQ(window.StringGrid1->item(1, 2)->text(), "20");
        window.reject();
    }
    EXPECT_EQ(settingsBytes(), written);
    {
        TPerKidemF window(context);
        window.ned50->setText("55");
        window.NumEdit1->setText("15");
        window.NumEdit2->setText("99");
        window.NumEdit3->setText("26");
        // The three number fields become a band only through this call; text left in them is not
        // part of the settings.
        window.BitBtn1Click();
        window.reject();
    }
    // A third window reads the file again, which shows that the changed age and the new band were
    // really saved and not just kept in the widgets.
    TPerKidemF window(context);
    EXPECT_EQ(
        window.settings(),
        LeaveSettings(
            {"Yıllık İzin", "18", "55", "26", {{"1", "5", "14"}, {"5", "15", "20"}, {"15", "99", "26"}}}));
}

TEST_F(LeaveEntitlementTest, AddAndRemoveBands)
{
    writeSettings(QString::fromUtf8("\r\n18\r\n50\r\n26\r\n"));
    TPerKidemF window(context);
    // Shows a row as "1-5-14", and the blank row of an empty grid as "--". It reads item()
    // directly, so it needs a cell in each column, the blank row included.
    auto grid = [&] {
        QStringList rows;
        for (int r = 0; r < window.StringGrid1->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells << window.StringGrid1->item(r, c)->text();
            rows << cells.join('-');
        }
        return rows;
    };
    EXPECT_EQ(grid(), QStringList({"--"}));
    const std::tuple<const char*, const char*, const char*> added[] = {
        {"1", "5", "14"}, {"5", "15", "20"}, {"15", "99", "26"}};
    for (const auto& [from, to, days] : added) {
        window.NumEdit1->setText(from);
        window.NumEdit2->setText(to);
        window.NumEdit3->setText(days);
        window.BitBtn1->click();
    }
    EXPECT_EQ(grid(), QStringList({"1-5-14", "5-15-20", "15-99-26"}));
    // The column does not matter: the button removes the band of the current row.
    window.StringGrid1->setCurrentCell(1, 1);
    window.BitBtn2->click();
    EXPECT_EQ(grid(), QStringList({"1-5-14", "15-99-26"}));
    window.StringGrid1->setCurrentCell(0, 0);
    window.BitBtn2->click();
    // Pressed again without choosing a row, which removes the band that has moved up into the
    // current one.
    window.BitBtn2->click();
    EXPECT_EQ(grid(), QStringList({"--"}));
    // Only the blank row is left now, and pressing again must neither fail nor remove it.
    window.BitBtn2->click();
    EXPECT_EQ(grid(), QStringList({"--"}));
}

TEST_F(LeaveEntitlementTest, ComputeShowsTheRowsAndReportHandsThemOver)
{
    writeSettings(QString::fromUtf8("Yıllık İzin\r\n18\r\n50\r\n26\r\n1#5#14$\r\n5#15#20$\r\n"));
    TPerKidemF window(context);
    // Age, service and the year looked back on all hang on this date, so it is set before the
    // button is pressed.
    window.DateTimePicker1->setDate(QDate(2026, 3, 15));
    window.dxButton1->click();
    const QAbstractItemModel* model = window.bsSkinDBGrid1->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), "Hekediş");
    EXPECT_EQ(model->index(2, 0).data().toString(), QString::fromUtf8("Şükrü Öztürk"));
    EXPECT_EQ(model->index(2, 2).data().toString(), "15.03.2008");
    EXPECT_EQ(model->index(2, 7).data().toString(), "24");
    // Computing also writes the rows to this file, in the same order as the grid.
    const QByteArray packet = db.folder().read("Temp/Perizin.xml");
    const QList<QByteArray> lines = packet.split('\n');
    // Twenty lines end in CR LF, and the split adds an empty piece after the last one, which makes
    // 21.
    ASSERT_EQ(lines.size(), 21); // 15 header lines, 3 rows, 2 closing lines, nothing after the last CR LF
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" standalone=\"yes\"?>\r");
    // The first row follows the 15 header lines. Splitting at LF leaves the CR on each line, so
    // the expected text carries it too.
    EXPECT_EQ(
        lines[15],
        QString::fromUtf8("<ROW ad=\"Ayşe Çelik\" igtarih=\"16.03.2021\" dogtarih=\"01.01.1990\" yas=\"36\" "
                          "calyil=\"4\" hakedis=\"14\" kullanilan=\"0\" kalan=\"14\" />\r")
            .toUtf8());
    EXPECT_EQ(lines[19], "</DATAPACKET>\r");
    EXPECT_TRUE(withReport([&] { window.bsSkinButton1->click(); },
                           [&](TfrmReportView& report) {
                               EXPECT_TRUE(report.report().path().endsWith("Report/IzinHakedis.fr3"));
                               ASSERT_NE(report.report().master(), nullptr);
                               EXPECT_EQ(report.report().master()->rowCount(), 3);
                               // Row 1 is İsmail with 5 full years: the report gets the computed
                               // rows as they stand in the grid.
                               EXPECT_EQ(report.report().master()->value(1, "calyil").toInt(), 5);
                               EXPECT_EQ(report.report().variables().value("TARIH").toDate(),
                                         QDate(2026, 3, 15));
                           }));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

// The ampersand, the less-than sign and the quote are escaped, while the greater-than sign may
// stay in an attribute. Dates, age and service that are not known become empty attributes, not 0.
// More days taken than earned show as a negative rest, 14 - 15 = -1.
TEST(LeaveEntitlementPacket, ValuesAreAttributeText)
{
    LeaveEntitlement::Row row;
    row.name = "A&B <\"C\">";
    row.entitled = 14;
    row.taken = 15;
    TempFolder folder;
    const QString path = folder.path() + "/Perizin.xml";
    ASSERT_TRUE(LeaveEntitlement::writePacket(path, {row}));
    EXPECT_TRUE(
        folder.read("Perizin.xml")
            .contains(
                "<ROW ad=\"A&amp;B &lt;&quot;C&quot;>\" igtarih=\"\" dogtarih=\"\" yas=\"\" calyil=\"\" "
                "hakedis=\"14\" kullanilan=\"15\" kalan=\"-1\" />\r\n</ROWDATA>\r\n"));
    // The folder "Yok" does not exist; the failure comes back as false, which the window turns
    // into its message.
    EXPECT_FALSE(LeaveEntitlement::writePacket(folder.path() + "/Yok/Perizin.xml", {row}));
}

// The packet lists every person's name and dates: never for every account of the machine.
TEST(LeaveEntitlementPacket, IsForTheOwnerAndGroupOnly)
{
    // With a mask of 0 the system removes no rights by itself, so the mode found at the end is the
    // one writePacket chose.
    const mode_t oldMask = ::umask(0);
    TempFolder folder;
    const QString path = folder.path() + "/Perizin.xml";
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    // Opens an existing packet to everyone. Writing over it must narrow the rights as well, not
    // just create new files with the right mode.
    ASSERT_TRUE(earlier.setPermissions(QFileDevice::Permissions(0x6666)));
    const bool written = LeaveEntitlement::writePacket(path, {LeaveEntitlement::Row{}});
    ::umask(oldMask);
    // Checked only after the old mask is back, because a failing ASSERT leaves the test at once
    // and would carry the mask of 0 into later tests.
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0660u);
}

TEST_F(LeaveEntitlementTest, WithoutTheTempFolderComputeStopsWithTheFileError)
{
    writeSettings(QString::fromUtf8("Yıllık İzin\r\n18\r\n50\r\n26\r\n"));
    // The packet goes into this folder. When it cannot be written the computation stops with the
    // file error, and the grid stays empty instead of showing rows that no file matches.
    QDir(db.folder().path() + "/Temp").removeRecursively();
    TPerKidemF window(context);
    window.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.endsWith("Temp/Perizin.xml dosyası oluşturulamadı."))
        << lastText().toStdString();
    EXPECT_EQ(window.bsSkinDBGrid1->model()->rowCount(), 0);
}

TEST_F(LeaveEntitlementTest, ABandThatIsNotAWholeNumberStopsTheComputation)
{
    // The file loads without complaint, since bands are kept as text; the letter is noticed only
    // when computing turns them into numbers.
    writeSettings(QString::fromUtf8("Yıllık İzin\r\n18\r\n50\r\n26\r\n1#5#14$\r\na#15#20$\r\n"));
    TPerKidemF window(context);
    window.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "Hakediş tablosunun 2. satırı tam sayılardan oluşmalıdır.");
    EXPECT_EQ(window.bsSkinDBGrid1->model()->rowCount(), 0);
}

} // namespace

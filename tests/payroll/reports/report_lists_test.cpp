// The rows of the extra items, leave, head-count and personnel-list reports.
#include <gtest/gtest.h>

#include "payroll/reports/extra_items_report_query.h"
#include "payroll/reports/head_count_query.h"
#include "payroll/reports/leave_report_query.h"
#include "payroll/reports/personnel_list_columns.h"
#include "payroll/reports/personnel_list_query.h"
#include "tests/payroll/reports/report_lists_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Keeps the row order, so a comparison with an expected list checks the sorting as well as the
// filtering.
QStringList valuesOf(const ResultSet& rows, const QString& column)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, column).toString();
    return out;
}

// "card date" per row.
QStringList cardDays(const ResultSet& rows, const QString& day)
{
    QStringList out;
    // A missing card number becomes an empty text, so the entry without a person reads " 10.01",
    // with the blank in front.
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, "PKNO").toString() + ' ' + rows.value(r, day).toDate().toString("dd.MM");
    return out;
}

using ExtraOrder = ExtraItemsReportQuery::Order;

// Date and kind come before the name: on 5 January İsmail (4713) follows Şükrü (4711) because his
// entry is of the second kind.
TEST_F(ReportListsTest, ExtraItemsByDateKindThenName)
{
    // Department 1 leaves out 4712 of department 2, and also the entry of card 9999: without a
    // person its department is null, which equals nothing.
    const SqlCondition department{"k.BOLUM = ?", {1}};
    // The two name orders differ only on 20 January, where both entries are of one kind: İsmail
    // Ünal (4713) leads by first name, Şükrü Öztürk (4711) by surname.
    const struct {
        const char* what;
        ExtraItemsReportQuery::Query query;
        QStringList rows;
    } cases[] = {
        {"name, surname",
         {from, to, {}, std::nullopt, ExtraOrder::NameSurname},
         {"4712 05.01", "4711 05.01", "4713 05.01", " 10.01", "4713 20.01", "4711 20.01"}},
        {"surname, name only within a date and kind",
         {from, to, {}, std::nullopt, ExtraOrder::SurnameName},
         {"4712 05.01", "4711 05.01", "4713 05.01", " 10.01", "4711 20.01", "4713 20.01"}},
        {"one kind",
         {from, to, {}, kinds[1], ExtraOrder::NameSurname},
         {"4713 05.01", "4713 20.01", "4711 20.01"}},
        {"a person condition drops the entry without a person",
         {from, to, department, std::nullopt, ExtraOrder::NameSurname},
         {"4711 05.01", "4713 05.01", "4713 20.01", "4711 20.01"}},
        {"both ends included",
         {.from = QDate(2026, 1, 10), .to = QDate(2026, 1, 20)},
         {" 10.01", "4713 20.01", "4711 20.01"}},
        {"nothing in range", {.from = QDate(2026, 3, 1), .to = QDate(2026, 3, 31)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cardDays(ExtraItemsReportQuery::rows(dmod(), c.query), "ISTAR"), c.rows);
    }
}

TEST_F(ReportListsTest, ExtraItemRowsCarryTheDepartmentAsAd1AndTheKindAsAd2)
{
    // The first row of this kind is the entry of 4713 on 5 January, which the checks below read.
    const ResultSet rows = ExtraItemsReportQuery::rows(dmod(), {.from = from, .to = to, .kind = kinds[1]});
    // Fixes the names and the order of the columns. Here AD1 is the department, while in the
    // personnel list the department is AD2.
    EXPECT_EQ(rows.columns(), QStringList({"PKNO", "AD", "SOYAD", "MAAS", "IGTARIH", "VERTAR", "ISTAR",
                                           "MIKTAR", "ACIKLAMA", "AD1", "EXTURID", "AD2"}));
    EXPECT_EQ(rows.value(0, "AD").toString(), "İsmail");
    EXPECT_EQ(rows.value(0, "AD1").toString(), "Üretim");
    EXPECT_EQ(rows.value(0, "AD2").toString(), "Avans");
    EXPECT_DOUBLE_EQ(rows.value(0, "MIKTAR").toDouble(), -1000);
    // The fixture sets the end one day after the start of 5 January.
    EXPECT_EQ(rows.value(0, "VERTAR").toDate(), QDate(2026, 1, 6));
    // A range of one day holds just the entry of card 9999. It must stay in the report with its
    // kind, while the person's fields are null.
    const ResultSet withoutPerson =
        ExtraItemsReportQuery::rows(dmod(), {.from = QDate(2026, 1, 10), .to = QDate(2026, 1, 10)});
    ASSERT_EQ(withoutPerson.rowCount(), 1);
    EXPECT_TRUE(withoutPerson.value(0, "AD").isNull());
    EXPECT_EQ(withoutPerson.value(0, "AD2").toString(), "Yemek Yardımı");
}

using LeaveReportQuery::Layout;
using LeaveReportQuery::Length;
using LeaveReportQuery::Pay;

TEST_F(ReportListsTest, LeaveRecordsPerPersonOrPerDayNarrowedByLengthPayAndReason)
{
    // Fills in "all" for whatever a case doesn't name, so each case shows only what it narrows by.
    auto query = [&](Layout layout, Length length = Length::All, Pay pay = Pay::All,
                     const QString& reason = {}) {
        LeaveReportQuery::Query q{from, to, {}, layout, length, pay, reason};
        return q;
    };
    // Both layouts give the same list here, because the first day already holds cards 9 and 4711;
    // the next test adds an earlier day to tell them apart. The record of 4720 appears nowhere, as
    // its department has no row.
    const struct {
        const char* what;
        LeaveReportQuery::Query query;
        QStringList rows;
    } cases[] = {
        {"per person by card value",
         query(Layout::PerPerson),
         {"9 12.01", "4711 12.01", "4711 13.01", "4712 14.01", "4713 15.01"}},
        {"per day, then card value",
         query(Layout::PerDay),
         {"9 12.01", "4711 12.01", "4711 13.01", "4712 14.01", "4713 15.01"}},
        {"whole days",
         query(Layout::PerPerson, Length::WholeDay),
         {"4711 12.01", "4711 13.01", "4712 14.01", "4713 15.01"}},
        {"hourly", query(Layout::PerPerson, Length::Hourly), {"9 12.01"}},
        {"paid",
         query(Layout::PerDay, Length::All, Pay::Paid),
         {"4711 12.01", "4711 13.01", "4712 14.01", "4713 15.01"}},
        {"unpaid", query(Layout::PerDay, Length::All, Pay::Unpaid), {"9 12.01"}},
        {"a reason",
         query(Layout::PerPerson, Length::All, Pay::All, "Yıllık İzin"),
         {"4711 12.01", "4711 13.01"}},
        {"sick note finds both spellings",
         query(Layout::PerPerson, Length::All, Pay::All, "Raporu"),
         {"4712 14.01", "4713 15.01"}},
        {"so does the other spelling",
         query(Layout::PerPerson, Length::All, Pay::All, "Raporlu"),
         {"4712 14.01", "4713 15.01"}},
        {"a reason no record carries", query(Layout::PerPerson, Length::All, Pay::All, "SSK Vizite"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cardDays(LeaveReportQuery::rows(dmod(), c.query), "TARIH"), c.rows);
    }
}

TEST_F(ReportListsTest, PerDayPutsAnEarlierDayFirstWhateverTheCard)
{
    // The day before the fixture's first record. Sorted by card, 9 would still come first; sorted
    // by day, 4711 must.
    leave("4711", QDate(2026, 1, 11), true, "Ücretli", "Özel");
    const ResultSet rows =
        LeaveReportQuery::rows(dmod(), {.from = from, .to = QDate(2026, 1, 12), .layout = Layout::PerDay});
    EXPECT_EQ(cardDays(rows, "TARIH"), QStringList({"4711 11.01", "9 12.01", "4711 12.01"}));
}

TEST_F(ReportListsTest, LeaveRowsFollowTheCardRangeAsTextAndCarryTheDepartmentAsAd1)
{
    // As text "4712" and "4713" lie in the range and "4711" does not; by value a range from 4712
    // to 9 would be empty. The order of the rows still goes by value, so 9 leads.
    const ResultSet rows = LeaveReportQuery::rows(
        dmod(), {.from = from, .to = to, .persons = {"k.PKNO between ? and ?", {"4712", "9"}}});
    EXPECT_EQ(cardDays(rows, "TARIH"), QStringList({"9 12.01", "4712 14.01", "4713 15.01"}));
    EXPECT_EQ(rows.columns(), QStringList({"AD", "SOYAD", "IGTARIH", "AD1", "TARIH", "MAZERET", "BASSAAT",
                                           "BITSAAT", "TIP", "PKNO"}));
    EXPECT_EQ(rows.value(0, "AD1").toString(), "Üretim");
    EXPECT_EQ(rows.value(0, "BASSAAT").toString(), "10:00");
    // Row 1 is card 4712, the only listed person of department 2.
    EXPECT_EQ(rows.value(1, "AD1").toString(), "Çevre");
}

TEST_F(ReportListsTest, ReasonConditionBindsItsTexts)
{
    // No reason gives an empty condition, so the report is not narrowed at all.
    EXPECT_TRUE(LeaveReportQuery::reasonCondition({}, "o").isEmpty());
    EXPECT_EQ(LeaveReportQuery::reasonCondition("Hasta", "o"), SqlCondition({"o.MAZERET = ?", {"Hasta"}}));
    // Either spelling is widened to both, with one placeholder for each; the text asked for is
    // bound first.
    EXPECT_EQ(LeaveReportQuery::reasonCondition("Raporu", "o"),
              SqlCondition({"o.MAZERET in (?, ?)", {"Raporu", "Raporlu"}}));
    // The quote and the dashes stay inside the bound value, and the SQL keeps its single
    // placeholder.
    EXPECT_EQ(LeaveReportQuery::reasonCondition("x' or 1=1 --", "o"),
              SqlCondition({"o.MAZERET = ?", {"x' or 1=1 --"}}));
}

using HeadCountQuery::Employment;

// "name count" per row, sorted: the engine's order of the groups is not part of the report.
QStringList counts(const ResultSet& rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, "AD").toString() + ' ' + rows.value(r, "COUNT").toString();
    // Sorts by character code, not by the Turkish alphabet: Ç (U+00C7) comes before Ü (U+00DC).
    // The expected lists must be written in the same order.
    out.sort();
    return out;
}

// Active persons of department 1 are 9, 4711 and 4713, which gives "Üretim 3"; 4721 in department
// 3 gives "Üretim 1". 4714 has left, so it raises the first count to 4 only when all are asked
// for.
TEST_F(ReportListsTest, HeadCountsPerUnitCodeOfPersonsInTheEmploymentState)
{
    // 4720 is missing from the departments, since code 7 has no row, but counts among the groups:
    // "Merkez 4" is 9, 4711, 4713 and 4720. Company, position and status are set for 4711 alone,
    // so they count one person.
    const struct {
        const char* what;
        OrgUnit unit;
        Employment employment;
        QStringList rows;
    } cases[] = {
        {"departments, active; a code without a row is not counted; same names stay apart",
         OrgUnit::Department,
         Employment::Active,
         {"Çevre 1", "Üretim 1", "Üretim 3"}},
        {"departments, left", OrgUnit::Department, Employment::Left, {"Üretim 1"}},
        {"departments, all", OrgUnit::Department, Employment::All, {"Çevre 1", "Üretim 1", "Üretim 4"}},
        {"groups", OrgUnit::Group, Employment::Active, {"Depo 2", "Merkez 4"}},
        {"companies by SIRKET", OrgUnit::Company, Employment::All, {"Kepla Tekstil 1"}},
        {"positions", OrgUnit::Position, Employment::Active, {"Operatör 1"}},
        {"services", OrgUnit::Service, Employment::Left, {}},
        {"statuses", OrgUnit::Status, Employment::All, {"Daimi 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(counts(HeadCountQuery::rows(dmod(), c.unit, c.employment)), c.rows);
    }
}

TEST_F(ReportListsTest, HeadCountTemplatesAreTheTableNamesWithS)
{
    // The window makes the file name from these, such as Report/BOLUMS.fr3. The company's template
    // follows its table FIRMA and not the person's column SIRKET.
    const std::pair<OrgUnit, const char*> cases[] = {
        {OrgUnit::Department, "BOLUMS"}, {OrgUnit::Group, "GRUPS"},   {OrgUnit::Position, "GOREVS"},
        {OrgUnit::Service, "SERVISS"},   {OrgUnit::Status, "DURUMS"}, {OrgUnit::Company, "FIRMAS"}};
    for (const auto& [unit, name] : cases)
        EXPECT_EQ(HeadCountQuery::templateName(unit), name);
}

using PersonnelListQuery::Filter;
using PersonnelListQuery::Grouping;
using PersonnelListQuery::Licence;
using PersonnelListQuery::Month;
using PersonnelListQuery::Order;

// Starts from an empty filter, so a case sets only the fields it tests and the others keep their
// defaults.
Filter with(const std::function<void(Filter&)>& set)
{
    Filter f;
    set(f);
    return f;
}

// Without a chosen order the cards are sorted by value, so 9 comes before 4711. Most cases narrow
// by a single field to show that it works alone.
TEST_F(ReportListsTest, PersonnelListFiltersAndOrders)
{
    // The blanks around " Ş " are dropped before the name is compared, and "%" is taken as a plain
    // character that no name starts with. The registry number, unlike the names, must match as a
    // whole.
    const struct {
        const char* what;
        Filter filter;
        QStringList cards;
    } cases[] = {
        {"no filter: persons without a group or department row are never listed",
         {},
         {"9", "4711", "4712", "4713", "4714", "4721"}},
        {"card", with([](Filter& f) { f.cardNo = 4712; }), {"4712"}},
        {"registry number as typed", with([](Filter& f) { f.registryNo = "S-1"; }), {"4711"}},
        {"name prefix without blanks", with([](Filter& f) { f.name = " Ş "; }), {"4711"}},
        {"surname prefix", with([](Filter& f) { f.surname = "Ü"; }), {"4713"}},
        {"a prefix is no pattern", with([](Filter& f) { f.name = "%"; }), {}},
        {"age 18: born on or before today less 6570 days",
         with([](Filter& f) { f.age = 18; }),
         {"4711", "4712"}},
        {"sex", with([](Filter& f) { f.sex = "K"; }), {"4712"}},
        {"military", with([](Filter& f) { f.military = "Yaptı"; }), {"4711"}},
        {"licence holders", with([](Filter& f) { f.licence = Licence::Holders; }), {"4711"}},
        {"no licence: empty or none stored",
         with([](Filter& f) { f.licence = Licence::NonHolders; }),
         {"9", "4712", "4713", "4714", "4721"}},
        {"education", with([](Filter& f) { f.education = "Lise"; }), {"4711"}},
        {"blood group", with([](Filter& f) { f.bloodGroup = "A Rh(+)"; }), {"4711"}},
        {"marital status", with([](Filter& f) { f.maritalStatus = "Evli"; }), {"4711"}},
        {"language", with([](Filter& f) { f.language = "İngilizce"; }), {"4711"}},
        {"units",
         with([](Filter& f) {
             // The condition names the persons by the alias k, as the card range of the leave
             // report does, so the query must keep that alias. Group 2 holds 4712 and 4721.
             f.units = {"k.GRUP = ?", {2}};
         }),
         {"4712", "4721"}},
        {"hiring month",
         with([](Filter& f) { f.month = PersonnelListQuery::month(Month::Kind::Hiring, 2026, 1); }),
         {"4712"}},
        {"leaving month",
         with([](Filter& f) { f.month = PersonnelListQuery::month(Month::Kind::Leaving, 2025, 12); }),
         {"4714"}},
        {"a leaving month nobody left in",
         with([](Filter& f) { f.month = PersonnelListQuery::month(Month::Kind::Leaving, 2026, 1); }),
         {}},
        {"by name",
         with([](Filter& f) { f.order = Order::Name; }),
         {"4712", "4714", "4721", "9", "4713", "4711"}},
        {"by hiring date",
         with([](Filter& f) { f.order = Order::HiringDate; }),
         {"4714", "9", "4711", "4713", "4721", "4712"}},
        {"by registry number",
         with([](Filter& f) { f.order = Order::RegistryNo; }),
         {"4713", "4711", "4712", "9", "4721", "4714"}},
        {"grouped by group, then card",
         with([](Filter& f) { f.grouping = Grouping::Group; }),
         {"4712", "4721", "9", "4711", "4713", "4714"}},
        {"grouped by department, then name",
         with([](Filter& f) {
             // Groups by the department's name, not its code. Both departments named "Üretim" form
             // one group, so Deniz (4721) of the second stands between Can (4714) and Ece (9) of
             // the first.
             f.grouping = Grouping::Department;
             f.order = Order::Name;
         }),
         {"4712", "4714", "4721", "9", "4713", "4711"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The age filter counts back from the day passed here; the fixture sets its birth dates
        // from the current day too, so the two must match.
        EXPECT_EQ(valuesOf(PersonnelListQuery::rows(dmod(), c.filter, QDate::currentDate()), "PKNO"),
                  c.cards);
    }
}

// Persons of one name: by surname in the Turkish alphabet, then by card number.
TEST_F(ReportListsTest, PersonnelListByNameOrdersNamesakesBySurnameThenCard)
{
    // By character code the surnames would run Demir, Tekin, Çelik, Şahin; the Turkish alphabet
    // gives Çelik, Demir, Şahin, Tekin, which is 32, 31, 34, 33.
    addPerson(31, "31", "Ali", "Demir");
    addPerson(32, "32", "Ali", "Çelik");
    addPerson(33, "33", "Ali", "Tekin");
    addPerson(34, "34", "Ali", "Şahin");
    addPerson(50, "50", "Bora", "Acar");
    // Same name and surname as card 50 but stored after it. Sorted as text "50" would come before
    // "6"; by value 6 comes first.
    addPerson(6, "6", "Bora", "Acar");
    const QStringList namesakes{"32", "31", "34", "33", "6", "50"};
    // All six have the fixture's default department, so grouping must not change their order among
    // themselves.
    for (const Grouping grouping : {Grouping::None, Grouping::Department}) {
        SCOPED_TRACE(int(grouping));
        QStringList cards = valuesOf(PersonnelListQuery::rows(dmod(), with([&](Filter& f) {
                                                                  f.order = Order::Name;
                                                                  f.grouping = grouping;
                                                              }),
                                                              QDate::currentDate()),
                                     "PKNO");
        // Removes the fixture's other persons but keeps the order of the rest, so the test doesn't
        // depend on where the others stand.
        cards.removeIf([&](const QString& card) { return !namesakes.contains(card); });
        EXPECT_EQ(cards, namesakes);
    }
}

TEST_F(ReportListsTest, PersonnelListRowsNameTheUnitsInJoinOrder)
{
    const ResultSet rows =
        PersonnelListQuery::rows(dmod(), with([](Filter& f) { f.cardNo = 4711; }), QDate::currentDate());
    ASSERT_EQ(rows.rowCount(), 1);
    // The units are told apart only by number: group, department, position, status, service,
    // company. A changed join order would put names under the wrong headings without any error.
    const std::pair<const char*, const char*> units[] = {
        {"AD", "Şükrü"},  {"AD1", "Merkez"},   {"AD2", "Üretim"},       {"AD3", "Operatör"},
        {"AD4", "Daimi"}, {"AD5", "Servis 1"}, {"AD6", "Kepla Tekstil"}};
    for (const auto& [column, name] : units)
        EXPECT_EQ(rows.value(0, column).toString(), name) << column;
    // An unknown field makes column() throw, so this shows that the query delivers a field for
    // each column of the list.
    for (const PersonnelListColumns::Column& column : PersonnelListColumns::all())
        EXPECT_NO_THROW(rows.column(column.field)) << column.field.toStdString();
}

// Covers the February of a leap year and of a common year, a month of 30 days, and December, whose
// end must not run into the next year.
TEST_F(ReportListsTest, MonthsRunFromTheFirstToTheLastDay)
{
    const struct {
        int year;
        int month;
        QDate last;
    } cases[] = {{2024, 2, {2024, 2, 29}},
                 {2026, 2, {2026, 2, 28}},
                 {2026, 4, {2026, 4, 30}},
                 {2026, 12, {2026, 12, 31}}};
    for (const auto& c : cases) {
        const std::optional<Month> m = PersonnelListQuery::month(Month::Kind::Hiring, c.year, c.month);
        // Checked before the pointer access below, as an invalid year or month gives no value.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->first, QDate(c.year, c.month, 1));
        EXPECT_EQ(m->last, c.last);
    }
    EXPECT_FALSE(PersonnelListQuery::month(Month::Kind::Hiring, 2026, 13)); // the empty month entry
    EXPECT_FALSE(PersonnelListQuery::month(Month::Kind::Leaving, 0, 1));    // no year chosen
}

TEST_F(ReportListsTest, ReportChoicesGiveTheirTemplatesAndAnythingElseTheFirst)
{
    // The position in this list is the index of the entry in the report chooser.
    const QStringList expected{"PLAS", "PLKAS", "PLKASM", "PLKASMIGT", "PLKASB"};
    for (int choice = 0; choice < expected.size(); ++choice)
        EXPECT_EQ(PersonnelListQuery::reportTemplate(choice), expected[choice]);
    // -1 is the index of a list with nothing chosen, and 5 is the first one past the end; both
    // fall back to the first template.
    EXPECT_EQ(PersonnelListQuery::reportTemplate(-1), "PLAS");
    EXPECT_EQ(PersonnelListQuery::reportTemplate(5), "PLAS");
}

// A column is hidden only by a readable false value, written as 0 or false. A missing file,
// section or key and an unreadable value all leave it visible.
TEST(PersonnelListColumnsTest, OptionsHideTheColumnsWhoseKeyIsFalse)
{
    const struct {
        const char* what;
        const char* file; // null: no file
        // Column indexes: 0 belongs to KartNo, 19 to KayıtNo and 55 to Durum, the last one.
        QList<int> hidden;
    } cases[] = {
        {"no file", nullptr, {}},
        {"no section", "[Program]\r\nStartPage=\r\n", {}},
        {"card number off", "[PerListScreen]\r\nKartNo=0\r\n", {0}},
        {"keys without regard to case, Turkish key",
         "[perlistscreen]\r\nkartno=1\r\nKayıtNo=0\r\nDurum=false\r\n",
         {19, 55}},
        {"an unreadable value keeps the column", "[PerListScreen]\r\nMaas=belki\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the file of one case cannot affect the next.
        TempFolder root;
        if (c.file)
            root.write("Data/Options.ini", QByteArray(c.file));
        const QList<bool> shown = PersonnelListColumns::visibility(root.path());
        // One entry for each column of the grid, in the same order; the indexes collected below
        // rely on it.
        ASSERT_EQ(shown.size(), 56);
        QList<int> hidden;
        for (int i = 0; i < shown.size(); ++i) {
            if (!shown[i])
                hidden << i;
        }
        EXPECT_EQ(hidden, c.hidden);
    }
}

TEST(PersonnelListColumnsTest, CellsShowDatesAndAmountsInTurkish)
{
    using PersonnelListColumns::Kind;
    EXPECT_EQ(PersonnelListColumns::text(QDate(2026, 1, 5), Kind::Date), "05.01.2026");
    // Dots between the thousands, a decimal comma, and rounding to two places: .891 becomes ,89.
    EXPECT_EQ(PersonnelListColumns::text(1234567.891, Kind::Money), "1.234.567,89");
    // A stored zero is shown as an amount, whereas a missing value below leaves the cell empty.
    EXPECT_EQ(PersonnelListColumns::text(0.0, Kind::Money), "0,00");
    EXPECT_EQ(PersonnelListColumns::text(QVariant(), Kind::Money), "");
    EXPECT_EQ(PersonnelListColumns::text("Şükrü", Kind::Text), "Şükrü");
}

} // namespace

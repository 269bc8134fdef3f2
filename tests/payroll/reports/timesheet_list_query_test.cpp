// The timesheet list and the summary counts on a small fixture: kinds, orders, filters, groups.
#include <QSet>

#include <gtest/gtest.h>

#include "core/data/list_groups.h"
#include "core/data/row_identity.h"
#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/report/master_detail_rows.h"
#include "core/report/report_dataset_from_query.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/reports/timesheet_list_query.h"
#include "payroll/reports/timesheet_report_items.h"
#include "payroll/reports/timesheet_summary_query.h"
#include "personnel/filters/report_filter.h"
#include "tests/payroll/reports/timesheet_reports_fixture.h"

namespace {

using TimesheetList::Kind;
using TimesheetList::Order;

// "card@day" of every row, in list order.
QStringList cardDays(const ResultSet& rows)
{
    QStringList out;
    // Only the day of the month is kept, enough for rows of one month: card 10 on the fixture's
    // first day gives "10@2".
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, "PKNO").toString() + "@" +
                   QString::number(rows.value(r, "TARIH").toDate().day());
    return out;
}

// Runs the list statement on the fixture's seven rows, with the overtime conditions built anew
// from the payroll fields at each call.
class TimesheetListTest : public TimesheetReportsTest {
protected:
    ResultSet list(TimesheetList::Filter filter)
    {
        // A filter without a first day gets the fixture's whole span, d1 to d3, and its last day
        // is overwritten with it. A case that sets the first day therefore has to set the last one
        // too, and a last day given alone has no effect.
        if (!filter.from.isValid()) {
            filter.from = d1;
            filter.to = d3;
        }
        return TimesheetList::rows(dmod(), filter,
                                   TimesheetList::overtimeConditions(PayrollFields::list(dmod())));
    }
};

TEST_F(TimesheetListTest, EachKindListsItsRows)
{
    // All kinds run over the same seven rows, and a row may belong to several of them: 1@3 is an
    // early leave, a missing time and a short day at once. Overtime and NoOvertime do not add up
    // to the whole list, as 10@2 and 99@2 are in neither.
    const struct {
        Kind kind;
        QStringList rows;
    } cases[] = {
        {Kind::All, {"1@2", "10@2", "2@2", "99@2", "1@3", "3@3", "2@5"}},
        {Kind::Absent, {"10@2"}},
        {Kind::Late, {"2@2"}},
        {Kind::EarlyLeave, {"1@3"}},
        {Kind::MissingTime, {"1@3"}},
        // lateness alone counts as working short
        {Kind::Short, {"2@2", "1@3"}},
        // either overtime item
        {Kind::Overtime, {"1@2", "3@3"}},
        // every overtime item below a minute; a null minute column leaves the row out
        {Kind::NoOvertime, {"2@2", "1@3", "2@5"}},
        // an entry or exit text; empty texts and nulls are none
        {Kind::Working, {"1@2", "2@2", "99@2", "1@3", "2@5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(cardDays(list({.kind = c.kind})), c.rows);
    }
}

TEST_F(TimesheetListTest, WithoutAnOvertimeItemBothOvertimeKindsListEveryRow)
{
    // An empty field list gives an empty condition text for both directions. The statement has to
    // take that as no restriction, not as a condition that nothing meets, so both kinds are
    // compared with the unrestricted list.
    const TimesheetList::OvertimeConditions none = TimesheetList::overtimeConditions({});
    EXPECT_TRUE(none.worked.isEmpty());
    EXPECT_TRUE(none.none.isEmpty());
    const QStringList all = cardDays(list({}));
    for (Kind kind : {Kind::Overtime, Kind::NoOvertime})
        EXPECT_EQ(cardDays(TimesheetList::rows(dmod(), {.from = d1, .to = d3, .kind = kind}, none)), all);
}

TEST_F(TimesheetListTest, OrdersSortByDateCardByNameAndByDayThenDepartment)
{
    // Cards sort as texts, which puts 10 before 2 on the same day. Each order lists all seven
    // rows, so a row dropped by the join to the persons, such as that of the unknown card 99,
    // would show here. By department the 2nd reads 99 (no department), then 10 and 2 of Çevre,
    // then 1 of Üretim.
    const struct {
        Order order;
        QStringList rows;
    } cases[] = {
        {Order::DateCard, {"1@2", "10@2", "2@2", "99@2", "1@3", "3@3", "2@5"}},
        // Turkish order of the names (Ayşe, Can, İsmail, Şükrü); the unknown card first
        {Order::NameDate, {"99@2", "2@2", "2@5", "3@3", "10@2", "1@2", "1@3"}},
        // each day by department name (Çevre before Üretim), the days in date order
        {Order::DepartmentDate, {"99@2", "10@2", "2@2", "1@2", "1@3", "3@3", "2@5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.order));
        EXPECT_EQ(cardDays(list({.order = c.order})), c.rows);
    }
}

// A second Şükrü Öztürk (card 11): in name order each of the two keeps his rows together, so
// that a list grouped by person prints one group each.
TEST_F(TimesheetListTest, TwoPersonsOfOneNameKeepTheirRowsTogether)
{
    // The two new rows make nine. The first five belong to the unknown card and the names sorted
    // before this one, so mid(5) leaves the four rows of the two namesakes. Sorted by name and
    // date alone they could come mixed, as 1@2, 11@2, 1@3, 11@3; the card has to decide before the
    // date.
    addPerson(11, "11", "Şükrü", "Öztürk", 2, 2);
    day("11", d1, "GIRIS = '08:00'");
    day("11", d2, "GIRIS = '08:00'");
    EXPECT_EQ(cardDays(list({.order = Order::NameDate})).mid(5), QStringList({"1@2", "1@3", "11@2", "11@3"}));
}

TEST_F(TimesheetListTest, FieldsNarrowTheList)
{
    // Cases without days get d1 to d3 from list(). Blanks around a text are cut before it is
    // compared, the card has to match as a whole, and names match from their start. Several fields
    // narrow together: "Şük" alone would give 1@2 and 1@3, and the early leave keeps only 1@3. The
    // last case hands over a ready condition with its bound value, department 2, which is cards 10
    // and 2.
    const struct {
        const char* what;
        TimesheetList::Filter filter;
        QStringList rows;
    } cases[] = {
        {"both days included", {.from = d2, .to = d3}, {"1@3", "3@3", "2@5"}},
        {"one day", {.from = d3, .to = d3}, {"2@5"}},
        {"card by value, blanks around", {.card = " 10 "}, {"10@2"}},
        {"card 1 is not card 10", {.card = "1"}, {"1@2", "1@3"}},
        {"name prefix without blanks", {.name = "  Ay "}, {"2@2", "2@5"}},
        {"surname prefix", {.surname = "Öz"}, {"1@2", "1@3"}},
        {"name and kind", {.name = "Şük", .kind = Kind::EarlyLeave}, {"1@3"}},
        {"blank fields add nothing",
         {.card = "  ", .name = " ", .surname = " "},
         {"1@2", "10@2", "2@2", "99@2", "1@3", "3@3", "2@5"}},
        {"the report filter's conditions",
         {.persons = {QStringLiteral("KIMLIK.BOLUM = ?"), {2}}},
         {"10@2", "2@2", "2@5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cardDays(list(c.filter)), c.rows);
    }
}

TEST_F(TimesheetListTest, ACardTextThatIsNoNumberIsRefusedBeforeReading)
{
    // The caller gets an exception instead of an empty list, which would look the same as a card
    // without rows.
    EXPECT_THROW(list({.card = "1a"}), std::invalid_argument);
}

TEST_F(TimesheetListTest, RowsCarryTheJoinedNamesAsTheTemplatesReadThem)
{
    // One card on one day picks a single row in which every joined name is filled. AD and SOYAD
    // are the person's; AD1 is the group, AD2 the department and AD6 the company. A changed alias
    // in the statement fails here instead of leaving a template's field without its column.
    const ResultSet rows = list({.from = d1, .to = d1, .card = "1"});
    // Ends the test unless exactly one row came, because the cells below are read from row 0.
    ASSERT_EQ(rows.rowCount(), 1);
    const struct {
        const char* column;
        const char* value;
    } cases[] = {{"AD", "Şükrü"},     {"SOYAD", "Öztürk"},    {"AD1", "Merkez"},   {"AD2", "Üretim"},
                 {"AD3", "Operatör"}, {"AD4", "Daimi"},       {"AD5", "Servis 1"}, {"AD6", "Kepla Tekstil"},
                 {"SAAT2", "01:30"},  {"CALSURSAAT", "09:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(rows.value(0, c.column).toString(), QString::fromUtf8(c.value)) << c.column;
}

TEST_F(TimesheetListTest, ItemTimesFollowTheirRowsAsDetailRows)
{
    // Takes the short caption from the third item, so that its BASLIK has to fall back to the
    // item's name.
    run("update BORDRO set KAD = null where KOD = 3");
    const auto itemsOf = [&](Kind kind) {
        return TimesheetList::itemRows(dmod(), {.from = d1, .to = d3, .kind = kind},
                                       TimesheetList::overtimeConditions(PayrollFields::list(dmod())));
    };
    const ResultSet items = itemsOf(Kind::Overtime);
    EXPECT_EQ(items.columns(), QStringList({"PKNO", "TARIH", "BASLIK", "SAAT", "MESAIDAKIKA"}));
    // Two listed rows give three detail rows. Card 1 on the 2nd has the first item and an overtime
    // of 01:30, which is 90 minutes; card 3 on the 3rd has only the third item, 00:45 or 45
    // minutes. The blank at the end of the first text is its empty MESAIDAKIKA.
    QStringList seen;
    for (int r = 0; r < items.rowCount(); ++r)
        seen << items.value(r, "PKNO").toString() + "@" +
                    QString::number(items.value(r, "TARIH").toDate().day()) + " " +
                    items.value(r, "BASLIK").toString() + " " + items.value(r, "SAAT").toString() + " " +
                    items.value(r, "MESAIDAKIKA").toString();
    // only the items with a time; the name of an item without a short caption; the minutes of the
    // overtime items only
    EXPECT_EQ(seen, QStringList({"1@2 Nor 09:00 ", "1@2 Faz 01:30 90", "3@3 Gece Mesaisi 00:45 45"}));
    // The one late row, 2@2, has no item time at all, so a list with a row can still have an empty
    // detail.
    EXPECT_EQ(itemsOf(Kind::Late).rowCount(), 0);
}

// The report makes its detail rows from the list rows as it reads them: the same rows, in the same
// order, as the items' own statement gives, for every order and kind. With a blank-only time, which
// the engine counts as empty.
TEST_F(TimesheetListTest, ItemsMadeFromTheListRowsAreTheItemStatementsRows)
{
    run("update BORDRO set KAD = null where KOD = 3");
    // One row with both cases: the blank first time must give no detail row, the 20 minutes of the
    // second item must give one.
    day("10", d3, "GIRIS = '08:00', SAAT1 = '  ', SAAT2 = '00:20', DAKIKA2 = 20");
    const QList<PayrollField> fields = PayrollFields::list(dmod());
    const TimesheetList::OvertimeConditions overtime = TimesheetList::overtimeConditions(fields);
    // Asks for each next row with hasRow instead of counting first, which also suits a dataset
    // that is filled while it is read. The cells of a row are joined, so a difference shows the
    // whole row.
    const auto text = [](const ReportDataset& rows) {
        QStringList out;
        for (int r = 0; rows.hasRow(r); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << rows.value(r, c).toString();
            out << cells.join('|');
        }
        return out;
    };
    // Three orders with three kinds make nine runs. Late is the kind whose detail comes out empty
    // in both ways.
    for (const Order order : {Order::DateCard, Order::NameDate, Order::DepartmentDate}) {
        for (const Kind kind : {Kind::All, Kind::Overtime, Kind::Late}) {
            const TimesheetList::Filter filter{.from = d1, .to = d3, .kind = kind, .order = order};
            const ResultSet list = TimesheetList::rows(dmod(), filter, overtime);
            int next = 0;
            // The source gives one master row per call: it fills the row and returns true, or
            // returns false once the list is used up. It holds the list and the position by
            // reference, so both are declared before the dataset that uses them and outlive it.
            const MasterAndDetail made = masterWithDetail(
                list.columns(),
                [&](QVariantList& row) {
                    if (next == list.rowCount())
                        return false;
                    row = list.rows().at(next++);
                    return true;
                },
                TimesheetReportItems::columns(), TimesheetReportItems::rowsOf(list.columns(), fields));
            const ResultSet items = TimesheetList::itemRows(dmod(), filter, overtime);
            // text() compares cells by their position only, so the column names and their order
            // are compared on their own.
            EXPECT_EQ(made.detail.columns(), items.columns());
            EXPECT_EQ(text(made.detail), text(reportDatasetOf(items))) << int(order) << " " << int(kind);
        }
    }
}

TEST_F(TimesheetListTest, RowsReadByTheirKeysAreFoundKeyByKey)
{
    // A page read back and the report's rows of a list that let go of its snapshot: each PUANTAJ
    // row by its key, never along a scan of the table.
    dmod().runAction(
        [](Transaction& t) {
            // Only the plans are asked for and no row is fetched, so the filter can stay empty.
            const ListQuery query = TimesheetList::listQuery({}, {});
            for (const QString& text :
                 {byListedKeys(query.columns, query.from, query.keyColumn), TimesheetList::rowsByKeys()}) {
                const QString plan = Statement(t, text).plan();
                // In a Firebird plan INDEX () without an index name is a fetch by record key, and
                // NATURAL is a walk through the whole table. Both are checked, because a statement
                // that names the table twice could show one of each.
                EXPECT_TRUE(plan.contains("PUANTAJ INDEX ()")) << plan.toStdString();
                EXPECT_FALSE(plan.contains("PUANTAJ NATURAL")) << plan.toStdString();
            }
        },
        TransactionOptions::readOnly());
}

// Read group by group (persons by name, day by day, a few persons by their cards), every order
// lists the rows of the list's statement in its order: the same rows, and the same columns of the order row
// by row (rows equal in them may come in either order). With two persons of one name, a row whose person is
// unknown, a row without a card, a person without names and a name group larger than is read by
// its cards.
TEST_F(TimesheetListTest, OrdersReadGroupByGroupKeepTheStatementsOrder)
{
    addPerson(11, "11", "Ayşe", "Çelik", 1, 1);
    day("11", d1, "GIRIS = '09:00', DAKIKA2 = 0");
    day("11", d3, "GIRIS = '09:10', DAKIKA2 = 0");
    // A person with a card but neither name nor surname: the names are null, yet the row on the
    // 3rd still has to be listed.
    run("insert into KIMLIK (PS, PKNO, ESDRM) values (60, '60', 0)");
    day("60", d2, "GIRIS = '10:00'");
    // A row without a card belongs to no person, so reading by persons or by cards alone would
    // miss it.
    run("insert into PUANTAJ (TARIH, GIRIS) values (?, '11:00')", {d2});
    // Two persons more than kCardsPerGroup share one name, which makes the group too large to be
    // read by its cards.
    for (int p = 0; p < PersonGroups::kCardsPerGroup + 2; ++p)
        addPerson(100 + p, QString::number(100 + p), "Ömer", "Şahin", 1 + p % 2, 1 + p % 2);
    // Only these three get rows, three days each and nine in all, so the group is also full of
    // persons who have nothing to list.
    for (const char* card : {"100", "133", "165"})
        for (const QDate& date : {d1, d2, d3})
            day(card, date, "GIRIS = '08:00', DAKIKA2 = 0");

    const TimesheetList::OvertimeConditions overtime =
        TimesheetList::overtimeConditions(PayrollFields::list(dmod()));
    // Each row as "card@day", and the order's columns of each row.
    const auto read = [&](const TimesheetList::Filter& f) {
        // Reads the list's query through the cursor, which goes group by group, while list() below
        // runs the one statement that sets the expected order.
        const std::unique_ptr<ListCursor> cursor =
            std::make_unique<ListCursor>(dmod().database(), TimesheetList::listQuery(f, overtime));
        const QStringList columns = cursor->columns();
        const int card = columns.indexOf("PKNO"), date = columns.indexOf("TARIH");
        const int name = columns.indexOf("AD"), surname = columns.indexOf("SOYAD"),
                  unit = columns.indexOf("AD2");
        std::pair<QStringList, QStringList> out;
        // Pages of three rows make the cursor stop and go on many times within one listing, so a
        // row lost or repeated where two pages meet would show.
        while (!cursor->atEnd())
            for (const QVariantList& row : cursor->next(3)) {
                const QString day = QString::number(row[date].toDate().day());
                out.first << row[card].toString() + "@" + day;
                out.second << (f.order == Order::NameDate
                                   ? row[name].toString() + " " + row[surname].toString() + " " + day
                               : f.order == Order::DateCard
                                   ? day + " " + row[card].toString()
                                   : day + " " + row[unit].toString() + " " + row[card].toString());
            }
        return out;
    };
    const struct {
        const char* name;
        // Changes one field of a filter that already holds the days and the order, so each of the
        // five cases can run in all three orders, 15 runs in total.
        std::function<void(TimesheetList::Filter&)> set;
    } cases[] = {
        {"every row", [](TimesheetList::Filter&) {}},
        {"a surname", [](TimesheetList::Filter& f) { f.surname = "Çel"; }},
        {"a kind", [](TimesheetList::Filter& f) { f.kind = Kind::Working; }},
        {"one card", [](TimesheetList::Filter& f) { f.card = "133"; }},
        {"a name of many persons", [](TimesheetList::Filter& f) { f.name = "Ömer"; }},
    };
    for (Order order : {Order::DateCard, Order::NameDate, Order::DepartmentDate}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in order " + std::to_string(int(order)));
            TimesheetList::Filter f{.from = d1, .to = d3, .order = order};
            c.set(f);
            const ResultSet rows = list(f);
            // Built from the statement's rows in the same form as read() builds its pair. The
            // texts for an order have to be put together alike in both places, or the comparison
            // would fail on the form alone.
            std::pair<QStringList, QStringList> statement;
            for (int r = 0; r < rows.rowCount(); ++r) {
                const QString day = QString::number(rows.value(r, "TARIH").toDate().day());
                statement.first << rows.value(r, "PKNO").toString() + "@" + day;
                statement.second << (order == Order::NameDate
                                         ? rows.value(r, "AD").toString() + " " +
                                               rows.value(r, "SOYAD").toString() + " " + day
                                     : order == Order::DateCard
                                         ? day + " " + rows.value(r, "PKNO").toString()
                                         : day + " " + rows.value(r, "AD2").toString() + " " +
                                               rows.value(r, "PKNO").toString());
            }
            const std::pair<QStringList, QStringList> grouped = read(f);
            // Two empty lists would be equal, so a case that lists nothing would prove nothing.
            EXPECT_FALSE(statement.first.isEmpty());
            // The sequence is compared only in the columns of the order, because rows equal in
            // them may be swapped: cards 100 and 133 share a name and a day, so in name order
            // their texts are the same. Which rows came is then compared on sorted copies, where a
            // swap no longer matters.
            EXPECT_EQ(grouped.second, statement.second);
            QStringList sortedGrouped = grouped.first, sortedStatement = statement.first;
            sortedGrouped.sort();
            sortedStatement.sort();
            EXPECT_EQ(sortedGrouped, sortedStatement);
        }
    }
}

TEST(TimesheetTemplates, OrderAndKindNameOneOf27Templates)
{
    // In these names the first letter follows the order, T for date, A for name and B for
    // department, and the rest follows the kind.
    EXPECT_EQ(TimesheetList::reportTemplate(Order::DateCard, Kind::All), "TPuantajGenel");
    EXPECT_EQ(TimesheetList::reportTemplate(Order::NameDate, Kind::Short), "APuantajEksikCalisma");
    EXPECT_EQ(TimesheetList::reportTemplate(Order::DepartmentDate, Kind::NoOvertime),
              "BPuantajMesaiKalmayan");
    const QStringList all = TimesheetList::reportTemplates();
    // Three orders times nine kinds make 27. A set as large as the list shows that no name is in
    // it twice.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 27);
    EXPECT_EQ(all.size(), 27);
    EXPECT_EQ(TimesheetList::kindCaptions().size(), 9);
}

// The summary: one row per day and unit with its counts.
class TimesheetSummaryTest : public TimesheetReportsTest {
protected:
    ResultSet summary(OrgUnit grouping, const SqlCondition& persons = {})
    {
        // The days are always d1 to d3. Without a condition everybody counts, even the row of card
        // 99, which has no person.
        return TimesheetSummary::rows(dmod(), {d1, d3, grouping, persons});
    }

    // "day unit mevc/dev/gec/erken/eksik saat1/saat2/saat3" of every row, sorted.
    static QStringList counts(const ResultSet& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // A null unit name is written as "-", which keeps it apart from a name that is an
            // empty text.
            QString line = QString::number(rows.value(r, "TARIH").toDate().day()) + " " +
                           (rows.value(r, "AD").isNull() ? "-" : rows.value(r, "AD").toString()) + " ";
            QStringList n;
            // Read by name and with MEVC first, which is not the order of the columns in the
            // result.
            for (const char* c : {"MEVC", "DEV", "GEC", "ERKEN", "EKSIK"})
                n << rows.value(r, c).toString();
            line += n.join('/') + " " + rows.value(r, "SAAT1").toString() + "/" +
                    rows.value(r, "SAAT2").toString() + "/" + rows.value(r, "SAAT3").toString();
            out << line;
        }
        // Sorted as texts, so the tests compare the counts and not the order in which the
        // statement gives its rows.
        out.sort();
        return out;
    }
};

TEST_F(TimesheetSummaryTest, CountsRowsPerDayAndDepartment)
{
    // On the 2nd Çevre has 2/1/1/0/0: cards 10 and 2 both count in MEVC, although 10 is absent
    // (DEV) and 2 is late (GEC). EKSIK stays 0 there, so unlike Kind::Short it does not count
    // lateness. SAAT1 to SAAT3 count the rows that have a time in that item, 1/1/0 for card 1.
    const ResultSet rows = summary(OrgUnit::Department);
    EXPECT_EQ(rows.columns(), QStringList({"TARIH", "AD", "DEV", "GEC", "ERKEN", "EKSIK", "MEVC", "SAAT1",
                                           "SAAT2", "SAAT3"}));
    // no row for the 4th, when nobody has a timesheet row
    EXPECT_EQ(counts(rows),
              QStringList({"2 - 1/0/0/0/0 0/0/0", "2 Çevre 2/1/1/0/0 0/0/0", "2 Üretim 1/0/0/0/0 1/1/0",
                           "3 Üretim 2/0/0/1/1 0/0/1", "5 Çevre 1/0/0/0/0 0/0/0"}));
}

TEST_F(TimesheetSummaryTest, GroupsByTheChosenKindOfUnit)
{
    // The same seven rows divided in other ways: MEVC adds up to 7 in both cases, so no row is
    // lost for want of a unit. By company the 2nd puts cards 10, 2 and 99 under the null name as
    // 3/1/1, as only card 1 has a company that day.
    const struct {
        OrgUnit unit;
        QStringList rows;
    } cases[] = {
        // card 3 has no group: counted under a null name with card 99 of another day
        {OrgUnit::Group,
         {"2 - 1/0/0/0/0 0/0/0", "2 Depo 1/0/1/0/0 0/0/0", "2 Merkez 2/1/0/0/0 1/1/0", "3 - 1/0/0/0/0 0/0/1",
          "3 Merkez 1/0/0/1/1 0/0/0", "5 Depo 1/0/0/0/0 0/0/0"}},
        {OrgUnit::Company,
         {"2 - 3/1/1/0/0 0/0/0", "2 Kepla Tekstil 1/0/0/0/0 1/1/0", "3 - 1/0/0/0/0 0/0/1",
          "3 Kepla Tekstil 1/0/0/1/1 0/0/0", "5 - 1/0/0/0/0 0/0/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.unit));
        EXPECT_EQ(counts(summary(c.unit)), c.rows);
    }
}

TEST_F(TimesheetSummaryTest, TheReportFilterNarrowsThePersons)
{
    ReportFilterOptions options{.codeMode = LookupCodeMode::ListRow, .cardColumn = CardColumn::Text};
    const OrgUnitLists lists = loadOrgUnitLists(dmod(), OrgOrder::ByCode);
    // The text range keeps cards 1, 10 and 2 and drops 3 and 99, which leaves five of the seven
    // rows. In the second case the company's name stands in the sixth place of the names, and only
    // card 1 belongs to it.
    const struct {
        const char* what;
        ReportFilterInput input;
        QStringList rows;
    } cases[] = {
        // as texts "10" lies between "1" and "2"
        {"card range on the card text",
         {.cardStart = "1", .cardEnd = "2"},
         {"2 Çevre 2/1/1/0/0 0/0/0", "2 Üretim 1/0/0/0/0 1/1/0", "3 Üretim 1/0/0/1/1 0/0/0",
          "5 Çevre 1/0/0/0/0 0/0/0"}},
        {"the person's company",
         {.names = {"", "", "", "", "", "Kepla Tekstil"}},
         {"2 Üretim 1/0/0/0/0 1/1/0", "3 Üretim 1/0/0/1/1 0/0/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The condition is built for the persons' table under the name KIMLIK and goes into the
        // summary's own statement.
        const SqlCondition persons = reportFilterCondition(dmod(), c.input, options, lists, "KIMLIK");
        EXPECT_EQ(counts(summary(OrgUnit::Department, persons)), c.rows);
    }
}

TEST_F(TimesheetSummaryTest, ItemCountsFollowEachRowAsDetailRows)
{
    run("update BORDRO set KAD = null where KOD = 3");
    // Hides the class's counts() within this test; the detail rows below are made from this result
    // and not from the timesheet.
    const ResultSet counts = summary(OrgUnit::Department);
    const ResultSet items = TimesheetSummary::itemRows(dmod(), counts);
    EXPECT_EQ(items.columns(), QStringList({"TARIH", "AD", "BASLIK", "SAYI"}));
    // Five count rows with three items each make 15. Unlike the item times of the list, an item
    // counted 0 keeps its row. The loops below read by position, so a wrong number ends the test
    // here.
    ASSERT_EQ(items.rowCount(), counts.rowCount() * 3);
    for (int r = 0; r < counts.rowCount(); ++r) {
        for (int i = 0; i < 3; ++i) {
            // The detail lies in blocks of three, in the order of the count rows: for r = 2 and i
            // = 1 it is row 7, whose SAYI has to equal SAAT2 of row 2.
            const int row = r * 3 + i;
            EXPECT_EQ(items.value(row, "TARIH"), counts.value(r, "TARIH"));
            EXPECT_EQ(items.value(row, "AD"), counts.value(r, "AD"));
            EXPECT_EQ(items.value(row, "SAYI"), counts.value(r, QString("SAAT%1").arg(i + 1))) << row;
        }
    }
    // the short caption, the name for an item without one
    EXPECT_EQ(items.value(0, "BASLIK").toString(), "Nor");
    // Row 2 is the third item of the first count row, the one whose short caption was removed
    // above.
    EXPECT_EQ(items.value(2, "BASLIK").toString(), "Gece Mesaisi");
}

TEST_F(TimesheetSummaryTest, TheVariablesNameTheKindOfUnitAndTheDays)
{
    const ReportVariables v = TimesheetSummary::variables({d1, d3, OrgUnit::Service, {}});
    EXPECT_EQ(v.value("Gruplama").toString(), "Servis Adı");
    EXPECT_EQ(v.value("BASTAR").toDate(), d1);
    EXPECT_EQ(v.value("BITTAR").toDate(), d3);
    // groupingUnit turns the position of a choice into the kind of unit: 0 is the group, 3 the
    // status and 5 the company.
    EXPECT_EQ(TimesheetSummary::groupingUnit(0), OrgUnit::Group);
    EXPECT_EQ(TimesheetSummary::groupingUnit(3), OrgUnit::Status);
    EXPECT_EQ(TimesheetSummary::groupingTitle(TimesheetSummary::groupingUnit(5)), "Firma Adı");
}

// Built on RegisterTest, without the payroll items and timesheet rows of the other tests here, so
// the test adds its single row itself.
class TimesheetSummaryWithoutItemsTest : public RegisterTest {};

TEST_F(TimesheetSummaryWithoutItemsTest, HasOnlyTheDayTheUnitAndTheFiveCounts)
{
    run("insert into PUANTAJ (PKNO, TARIH) values ('1', ?)", {QDate(2026, 3, 2)});
    const ResultSet rows =
        TimesheetSummary::rows(dmod(), {QDate(2026, 3, 1), QDate(2026, 3, 31), OrgUnit::Department, {}});
    // The SAAT columns come one per payroll item; without items the result ends with MEVC.
    EXPECT_EQ(rows.columns(), QStringList({"TARIH", "AD", "DEV", "GEC", "ERKEN", "EKSIK", "MEVC"}));
    EXPECT_EQ(rows.rowCount(), 1);
}

} // namespace

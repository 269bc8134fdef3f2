/*
 * Checks the entry and exit list against a small known set of records: which rows a filter lists,
 * in what order, with what values, and what the deletes take. A Filter becomes a Listing through
 * listingOf, and BuildEntryExitList turns that into a cursor, which rowsOf pages through and
 * DeleteListedRows deletes by. The expected values are mostly record numbers (SIRA), which
 * addRecord gives out from 1 in the order of the calls, so a record put between those of the
 * fixture's constructor would shift the ones that follow.
 */
#include "attendance/records/entry_exit_list.h"

#include "attendance/records/entry_exit_report.h"
#include "core/data/list_groups.h"
#include "core/data/row_identity.h"
#include "core/db/db_error.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

#include "tests/attendance/records/records_fixture.h"

using namespace EntryExitList;

namespace {

// Persons 10 "Ali Kaya" and 30 "Ali Bal" in the units of code 1, 20 "Ayşe Demir" in those of
// code 2; card 99 has records but no person.
class EntryExitListTest : public RecordsTest {
protected:
    EntryExitListTest()
    {
        addCodeTables();
        addPerson(10, QStringLiteral("Ali"), QStringLiteral("Kaya"), 1);
        addPerson(20, QStringLiteral("Ayşe"), QStringLiteral("Demir"), 2);
        addPerson(30, QStringLiteral("Ali"), QStringLiteral("Bal"), 1);
        const QDate d = kDay;
        addRecord("10", d, 480, d, 1020);                      // 1
        addRecord("20", d, 520);                               // 2 open
        addRecord("20", std::nullopt, -1, d, 1080);            // 3 exit only
        addRecord("99", d, 540, d, 1050);                      // 4 no person
        addRecord("10", d.addDays(-1), 1300, d, 420);          // 5 entry before the range
        addRecord("30", d.addDays(1), 450, d.addDays(1), 960); // 6
        addRecord("10", std::nullopt, -1, d.addDays(-1), 600); // 7 exit only, before the range
    }

    // Two days, which hold records 1, 2, 3, 4 and 6. Record 5 left on the first day but entered
    // the day before, and a record is dated by its entry; the exit date counts when there is no
    // entry, which brings in 3 and keeps out 7.
    Filter filter() const
    {
        Filter f;
        f.from = kDay;
        f.to = kDay.addDays(1);
        return f;
    }

    // Every row of the list, read page by page as a grid reads it.
    QList<Row> rowsOf(const Filter& f)
    {
        // Pages of two make even a list of five rows cross page ends, where a row could be lost or
        // read twice.
        const std::unique_ptr<ListCursor> list = BuildEntryExitList(dmod(), listingOf(dmod(), f));
        QList<Row> out;
        while (!list->atEnd())
            for (const QVariantList& values : list->next(2))
                out << rowOf(values);
        return out;
    }
    QList<qint64> listed(const Filter& f)
    {
        QList<qint64> out;
        for (const Row& row : rowsOf(f))
            out << row.sequence;
        return out;
    }
};

struct FilterCase {
    const char* name;
    std::function<void(Filter&)> set;
    QList<qint64> expected;
};

TEST_F(EntryExitListTest, FiltersCombineOnTheListedRows)
{
    const auto org = [](OrgUnit unit, const char* name) {
        return [=](Filter& f) { f.orgNames[int(unit)] = QString::fromUtf8(name); };
    };
    // The order is part of each expectation. Row 3, without an entry, leads, and row 2, without an
    // exit, comes before row 1 although it entered later, at minute 520 against 480. Row 4 of card
    // 99, which has no person, is not among the cards from 15 on.
    const QList<FilterCase> cases{
        {"everything in the range, orphan rows too", [](Filter&) {}, {3, 2, 1, 4, 6}},
        {"one day; an exit-only row by its exit date", [](Filter& f) { f.to = f.from; }, {3, 2, 1, 4}},
        {"name prefix", [](Filter& f) { f.name = QStringLiteral("Ali"); }, {1, 6}},
        {"name prefix with Turkish letters", [](Filter& f) { f.name = QStringLiteral("Ayş"); }, {3, 2}},
        {"name with quotes is a value", [](Filter& f) { f.name = QStringLiteral("A' or ''='"); }, {}},
        {"card from", [](Filter& f) { f.cardStart = QStringLiteral("15"); }, {3, 2, 6}},
        {"card to", [](Filter& f) { f.cardEnd = QStringLiteral("15"); }, {1}},
        {"card range",
         [](Filter& f) {
             // A blank and a leading zero in the bound still find card 10, and both ends belong to
             // the range: rows of 10 and 20 are listed, 30 is not.
             f.cardStart = QStringLiteral(" 010");
             f.cardEnd = QStringLiteral("20");
         },
         {3, 2, 1}},
        {"entry after 08:30", [](Filter& f) { f.entryTime = QStringLiteral("08:30"); }, {2, 4}},
        {"entry before 08:30",
         [](Filter& f) {
             // 08:30 is minute 510: rows 1 and 6 entered at 480 and 450, rows 2 and 4 at 520 and
             // 540. Row 3 has no entry and is in neither half.
             f.entryTime = QStringLiteral("08:30");
             f.entryBefore = true;
         },
         {1, 6}},
        {"empty entry mask adds nothing",
         [](Filter& f) { f.entryTime = QStringLiteral("__:__"); },
         {3, 2, 1, 4, 6}},
        {"exit before 17:00", [](Filter& f) { f.exitTime = QStringLiteral("17:00"); }, {1, 6}},
        {"exit after 17:00",
         [](Filter& f) {
             // 17:00 is minute 1020, exactly when row 1 left, and that row is listed both before
             // and after 17:00: the bound itself belongs to both sides. exitBefore must be cleared
             // here because a new filter has it set.
             f.exitTime = QStringLiteral("17:00");
             f.exitBefore = false;
         },
         {3, 1, 4}},
        {"no entry", [](Filter& f) { f.missing = MissingSide::NoEntry; }, {3}},
        {"no exit", [](Filter& f) { f.missing = MissingSide::NoExit; }, {2}},
        {"no entry or no exit", [](Filter& f) { f.missing = MissingSide::EntryOrExit; }, {3, 2}},
        {"group", org(OrgUnit::Group, "GRUP2"), {3, 2}},
        {"department", org(OrgUnit::Department, "BOLUM1"), {1, 6}},
        {"position", org(OrgUnit::Position, "GOREV2"), {3, 2}},
        {"status", org(OrgUnit::Status, "DURUM1"), {1, 6}},
        {"service", org(OrgUnit::Service, "SERVIS2"), {3, 2}},
        {"company", org(OrgUnit::Company, "FIRMA1"), {1, 6}},
        {"all of a unit", org(OrgUnit::Group, "Tümü"), {3, 2, 1, 4, 6}},
        {"a group no row has matches nobody", org(OrgUnit::Group, "YOK"), {}},
        {"a department no row has matches nobody", org(OrgUnit::Department, "YOK"), {}},
        {"a service no row has adds nothing", org(OrgUnit::Service, "YOK"), {3, 2, 1, 4, 6}},
        {"conditions join with and",
         [](Filter& f) {
             // The name and the department leave rows 1 and 6; 16:30 is minute 990, which lets
             // through the exit at 960 and not the one at 1020.
             f.name = QStringLiteral("Ali");
             f.orgNames[int(OrgUnit::Department)] = QStringLiteral("BOLUM1");
             f.exitTime = QStringLiteral("16:30");
         },
         {6}},
    };
    for (const FilterCase& c : cases) {
        Filter f = filter();
        c.set(f);
        EXPECT_EQ(listed(f), c.expected) << c.name;
    }
}

TEST_F(EntryExitListTest, NameAndDepartmentOrdersFollowTheTurkishAlphabet)
{
    const QDate day = kDay.addDays(10);
    run(QStringLiteral("insert into BOLUM (KOD, AD) values (3, 'Zemin')"));
    run(QStringLiteral("insert into BOLUM (KOD, AD) values (4, 'Çay Ocağı')"));
    run(QStringLiteral("insert into BOLUM (KOD, AD) values (5, 'Ambar')"));
    const struct {
        int card;
        const char* name;
        const char* surname;
        int department;
    } persons[] = {{41, "Ahmet", "Aslan", 3}, {42, "Ahmet", "Ağaoğlu", 4}, {43, "Zeki", "Avcı", 5},
                   {44, "Çetin", "Ak", 3},    {45, "Ömer", "Şen", 4},      {46, "İsmail", "Er", 5}};
    for (const auto& p : persons) {
        addPerson(p.card, QString::fromUtf8(p.name), QString::fromUtf8(p.surname));
        run(QStringLiteral("update KIMLIK set BOLUM = ? where PS = ?"), {p.department, p.card});
        addRecord(QString::number(p.card), day, 480 + p.card);
    }
    Filter f;
    f.from = day;
    f.to = day;
    const auto cards = [&](Order order) {
        f.order = order;
        QStringList out;
        for (const Row& row : rowsOf(f))
            out << row.cardNo;
        return out;
    };
    // By character code Ç, İ and Ö would follow Z, and Aslan would precede Ağaoğlu because ğ comes
    // after s. The Turkish order puts Çetin, İsmail and Ömer before Zeki, and Ağaoğlu first.
    EXPECT_EQ(cards(Order::NameDateTime), QStringList({"42", "41", "44", "46", "45", "43"}));
    // The departments run Ambar, Çay Ocağı, Zemin. Within one the time decides, not the name: Zeki
    // of card 43 entered at minute 523, İsmail of card 46 at 526.
    EXPECT_EQ(cards(Order::DepartmentDateTime), QStringList({"43", "46", "42", "45", "41", "44"}));
}

// A second Ali Kaya (card 40) with a record on the day between card 10's: in name order each
// keeps his records together.
TEST_F(EntryExitListTest, TwoPersonsOfOneNameKeepTheirRecordsTogether)
{
    addPerson(40, QStringLiteral("Ali"), QStringLiteral("Kaya"), 1);
    addRecord("40", kDay, 470, kDay, 1000);                       // 8
    addRecord("10", kDay.addDays(1), 480, kDay.addDays(1), 1020); // 9
    Filter f = filter();
    f.order = Order::NameDateTime;
    // Row 8 entered at minute 470, before row 1 at 480, so sorting one name by date and time alone
    // would put it ahead of card 10's rows 1 and 9.
    EXPECT_EQ(listed(f), (QList<qint64>{4, 6, 1, 9, 8, 3, 2}));
}

TEST_F(EntryExitListTest, OrdersAndRowValues)
{
    Filter f = filter();
    f.order = Order::NameDateTime;
    EXPECT_EQ(listed(f), (QList<qint64>{4, 6, 1, 3, 2}));
    f.order = Order::DepartmentDateTime;
    EXPECT_EQ(listed(f), (QList<qint64>{4, 1, 6, 3, 2}));

    f.order = Order::DateTimeCard;
    const QList<Row> rows = rowsOf(f);
    ASSERT_EQ(rows.size(), 5);
    const Row& exitOnly = rows[0];
    EXPECT_EQ(exitOnly.cardNo, "20");
    EXPECT_EQ(exitOnly.firstName, "Ayşe");
    EXPECT_EQ(exitOnly.surname, "Demir");
    // The missing side is an invalid date and an empty optional, not the -1 given to addRecord,
    // and date() then falls back on the exit date.
    EXPECT_FALSE(exitOnly.entryDate.isValid());
    EXPECT_FALSE(exitOnly.entryMinute.has_value());
    EXPECT_EQ(exitOnly.exitTime, "18:00");
    EXPECT_EQ(exitOnly.exitMinute, 1080);
    EXPECT_EQ(exitOnly.exitKey, "2");
    EXPECT_EQ(exitOnly.groupName, "GRUP2");
    EXPECT_EQ(exitOnly.departmentName, "BOLUM2");
    EXPECT_EQ(exitOnly.date(), kDay);
    const Row& orphan = rows[3];
    EXPECT_EQ(orphan.cardNo, "99");
    EXPECT_TRUE(orphan.firstName.isEmpty());
    EXPECT_TRUE(orphan.groupName.isEmpty());
}

TEST_F(EntryExitListTest, DeletesRemoveExactlyTheirRows)
{
    Filter f = filter();
    QList<Row> rows = rowsOf(f);
    EXPECT_TRUE(deleteRow(dmod(), rows[0])); // the exit-only row 3
    EXPECT_TRUE(deleteRow(dmod(), rows[3])); // the orphan row 4
    EXPECT_EQ(count("select count(*) from GIRCIK"), 5);
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA in (3, 4)"), 0);

    // A row whose minute changed meanwhile is not the listed row.
    run("update GIRCIK set GDAKIKA = 481 where SIRA = 1");
    // Listed again, rows now holds 2, 1 and 6, and rows[1] carries minute 481. The update to 482
    // after it makes the listed copy stale, and deleteRow returns false instead of removing the
    // corrected record.
    rows = rowsOf(f);
    run("update GIRCIK set GDAKIKA = 482 where SIRA = 1");
    EXPECT_FALSE(deleteRow(dmod(), rows[1]));
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA = 1"), 1);

    // Ali matches rows 1 and 6 within the range. Records 5 and 7 are also Ali Kaya's but lie
    // outside it, so the delete must leave them.
    f.name = QStringLiteral("Ali");
    {
        const Listing listing = listingOf(dmod(), f);
        const std::unique_ptr<ListCursor> list = BuildEntryExitList(dmod(), listing);
        DeleteListedRows(dmod(), *list, listing);
    }
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA in (1, 6)"), 0);
    EXPECT_EQ(count("select count(*) from GIRCIK"), 3); // 2, 5, 7

    // Takes no filter: records 5 and 7 go too, though no list of this test held them.
    deleteAllRows(dmod());
    EXPECT_EQ(count("select count(*) from GIRCIK"), 0);
}

TEST_F(EntryExitListTest, RowsReadByTheirKeysAreFoundKeyByKey)
{
    // A page read back and the report's rows of a list that let go of its snapshot: each GIRCIK
    // row by its key, never along a scan of the table.
    const ListQuery query = listQuery(listingOf(dmod(), filter()));
    dmod().runAction(
        [&](Transaction& t) {
            for (const QString& text :
                 {byListedKeys(query.columns, query.from, query.keyColumn), entryExitReportByKeys()}) {
                const QString plan = Statement(t, text).plan();
                // G is the alias of GIRCIK in both statements. In a Firebird plan NATURAL means
                // reading the whole table, which would make the cost of finding a few keys grow
                // with the table's size.
                EXPECT_TRUE(plan.contains("G INDEX ()")) << plan.toStdString();
                EXPECT_FALSE(plan.contains("G NATURAL")) << plan.toStdString();
            }
        },
        TransactionOptions::readOnly());
}

// Whether the list still holds its snapshot when its rows are deleted, or let go of it.
class DeleteListedTest : public EntryExitListTest, public ::testing::WithParamInterface<bool> {
protected:
    // The list after the changes made since it was made.
    static void letGoUnlessHeld(ListCursor& list)
    {
        if (GetParam())
            return;
        // The identities must all be read before the list lets go: from then on they are what its
        // rows are found by. A failed ASSERT below ends this helper and not the test that called
        // it.
        while (!list.atEnd())
            list.readIdentities(100);
        ASSERT_TRUE(list.letGo());
    }
};

TEST_P(DeleteListedTest, TakesTheRowsAsListed)
{
    Filter f = filter();
    f.name = QStringLiteral("A");
    const Listing listing = listingOf(dmod(), f);
    const std::unique_ptr<ListCursor> list = BuildEntryExitList(dmod(), listing);
    ASSERT_EQ(list->next(1).size(), 1); // 3, then 2, 1, 6
    // Since the list was made: one listed row corrected, one deleted, one listed row's person
    // renamed, a matching row added.
    run("update GIRCIK set GDAKIKA = 481 where SIRA = 1");
    run("delete from GIRCIK where SIRA = 2");
    run("update KIMLIK set AD = 'Veli' where PS = 30");
    const qint64 added = addRecord("10", kDay, 700, kDay, 900);
    letGoUnlessHeld(*list);
    DeleteListedRows(dmod(), *list, listing);
    // Row 6 goes although its person is now Veli, since its own record did not change; the
    // corrected row 1 and the added one stay.
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA in (2, 3, 6)"), 0);
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA = 1"), 1);
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA = ?", {added}), 1);
    EXPECT_EQ(count("select count(*) from GIRCIK"), 5); // 1, 4, 5, 7 and the new one

    // A failing delete leaves every row: the listed rows go in one action.
    run("create exception NO_DELETE 'kept'");
    run("create trigger GIRCIK_KEEP for GIRCIK before delete as begin if (old.SIRA = 4) then exception "
        "NO_DELETE; end");
    f.name.clear();
    const Listing all = listingOf(dmod(), f);
    const std::unique_ptr<ListCursor> again = BuildEntryExitList(dmod(), all);
    letGoUnlessHeld(*again);
    // The list now holds 1, 4 and the added record. The trigger refuses 4, the exception arrives
    // as DbError, and whatever the action deleted before it is rolled back, so the count is still
    // 5.
    EXPECT_THROW(DeleteListedRows(dmod(), *again, all), DbError);
    EXPECT_EQ(count("select count(*) from GIRCIK"), 5);
}

// The rows go a chunk at a time: every chunk of a long list, a row changed since on either side of a
// chunk's end left.
TEST_P(DeleteListedTest, TakesEveryChunkOfALongList)
{
    run("execute block (D date = ?) as declare I integer = 0; begin while (I < 600) do begin "
        "insert into GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA) values (1000 + :I, '20', :D, :I); I = I + 1; end "
        "end",
        {kDay});
    Filter f = filter();
    f.cardStart = f.cardEnd = QStringLiteral("20");
    const Listing listing = listingOf(dmod(), f);
    const std::unique_ptr<ListCursor> list = BuildEntryExitList(dmod(), listing);
    ASSERT_EQ(list->next(1).size(), 1);
    // Setting the minute to itself changes no value but still writes the row, and that is enough
    // for DeleteListedRows to leave it. 1599 is the last row added and has the latest entry of
    // them all.
    run("update GIRCIK set GDAKIKA = GDAKIKA where SIRA in (1255, 1256, 1599)");
    letGoUnlessHeld(*list);
    DeleteListedRows(dmod(), *list, listing);
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA >= 1000"), 3);
    EXPECT_EQ(count("select count(*) from GIRCIK where PKNO = '20' and SIRA < 1000"), 0);
}

INSTANTIATE_TEST_SUITE_P(Snapshot, DeleteListedTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Held" : "LetGo";
                         });

// Read group by group (or, for a few persons, by their cards), every order lists exactly the rows
// of the list's statement in exactly its order: with persons sharing a name and a department's name, names
// and departments missing, records without a person or a card, and a name group larger than is read by its
// cards.
TEST_F(EntryExitListTest, OrdersReadGroupByGroupKeepTheStatementsOrder)
{
    run("insert into BOLUM (KOD, AD) values (3, 'BOLUM1')"); // a second department of that name
    addPerson(40, QStringLiteral("Ali"), QStringLiteral("Kaya"), 2);
    run("update KIMLIK set BOLUM = 3 where PS = 40");
    addPerson(50, QStringLiteral("Çetin"), QStringLiteral("Ağaoğlu"), 1);
    run("insert into KIMLIK (PS, PKNO, ESDRM, BOLUM) values (60, '60', 0, 9)"); // no names, no department
    for (int p = 0; p < PersonGroups::kCardsPerGroup + 2; ++p)
        addPerson(100 + p, QStringLiteral("Ömer"), QStringLiteral("Şahin"), 1 + p % 2);
    const QList<QString> cards{"10", "20", "30", "40", "50", "60", "99", "100", "133", "165"};
    for (int d = 0; d < 6; ++d)
        for (int c = 0; c < cards.size(); ++c) {
            const QDate day = kDay.addDays(d);
            // Some records have just an exit. The other entries are scattered by the remainder, so
            // the time does not follow the order of the cards: on day 4 index 9 gives (63 + 52) %
            // 90 = 25, minute 445, ahead of index 2 with 66, minute 486.
            if ((c + d) % 4 == 0)
                addRecord(cards[c], std::nullopt, -1, day, 900 + c);
            else
                addRecord(cards[c], day, 420 + (c * 7 + d * 13) % 90, day, 1000);
        }
    run("insert into GIRCIK (SIRA, GTARIH, GDAKIKA) values (500, ?, 600)", {kDay}); // no card

    struct Case {
        const char* name;
        std::function<void(Filter&)> set;
    };
    const QList<Case> cases{
        {"every record", [](Filter&) {}},
        {"a name", [](Filter& f) { f.name = QStringLiteral("Ali"); }},
        {"a name of many persons", [](Filter& f) { f.name = QStringLiteral("Ömer"); }},
        {"cards", [](Filter& f) { f.cardStart = QStringLiteral("30"); }},
        {"a department", [](Filter& f) { f.orgNames[int(OrgUnit::Department)] = QStringLiteral("BOLUM1"); }},
        {"one day, exits after 16:00",
         [](Filter& f) {
             // One day and exits from minute 960: the exit-only rows added above leave at 900 to
             // 909 and drop out, those with both sides leave at 1000 and stay.
             f.to = f.from;
             f.exitTime = QStringLiteral("16:00");
             f.exitBefore = false;
         }},
        {"without an entry", [](Filter& f) { f.missing = MissingSide::NoEntry; }},
        {"without an exit", [](Filter& f) { f.missing = MissingSide::NoExit; }},
        {"without an entry or an exit", [](Filter& f) { f.missing = MissingSide::EntryOrExit; }},
    };
    for (Order order : {Order::DateTimeCard, Order::NameDateTime, Order::DepartmentDateTime}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (order == Order::NameDateTime ? " by name" : " by department"));
            Filter f = filter();
            f.to = kDay.addDays(5);
            f.order = order;
            c.set(f);
            const Listing listing = listingOf(dmod(), f);
            // The same conditions and order as one plain statement, the reference that the
            // cursor's reading group by group has to reproduce.
            const ResultSet rows =
                dmod().read("select G.SIRA" + fromClause() + listing.where.whereClause() + orderClause(order),
                            listing.where.values);
            QList<qint64> statement;
            for (const QVariantList& row : rows.rows())
                statement << row[0].toLongLong();
            // Two empty lists would be equal, so a case that matches nothing would prove nothing.
            EXPECT_FALSE(statement.isEmpty());
            EXPECT_EQ(listed(f), statement);
        }
    }
}

TEST_F(EntryExitListTest, DeleteListedTakesEveryCardOfManyPersons)
{
    // Enough persons of one name to fill kCardsPerGroup twice and leave three over, so a delete
    // that stopped after a full group would leave records behind.
    for (int p = 0; p < PersonGroups::kCardsPerGroup * 2 + 3; ++p) {
        addPerson(100 + p, QStringLiteral("Ömer"), QStringLiteral("Şahin"));
        addRecord(QString::number(100 + p), kDay, 480 + p);
    }
    Filter f = filter();
    f.name = QStringLiteral("Ömer");
    const Listing listing = listingOf(dmod(), f);
    const std::unique_ptr<ListCursor> list = BuildEntryExitList(dmod(), listing);
    DeleteListedRows(dmod(), *list, listing);
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA > 7"), 0);
    EXPECT_EQ(count("select count(*) from GIRCIK"), 7);
}

TEST_F(EntryExitListTest, AuditTexts)
{
    const QList<Row> rows = rowsOf(filter());
    // rows[0] is record 3, which has no entry, so the date in the text is the day of its exit.
    EXPECT_EQ(deleteAuditText(rows[0]), "Giriş Çıkış Silme. Kart No : 20 Tarih : 02.03.2026");
    EXPECT_EQ(deleteListedAuditText(kDay, kDay.addDays(1)),
              "Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : 02.03.2026Bitiş Tarihi : 03.03.2026");
}

} // namespace

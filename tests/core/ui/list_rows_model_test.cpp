#include "core/ui/list_rows_model.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/data/identity_delete.h"
#include "core/data/list_groups.h"
#include "core/data/row_identity.h"
#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/ui/list_rows_grid.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"

namespace {

struct Item {
    qint64 number = 0;
    QString name;
};

Item itemOf(const QVariantList& values)
{
    return {values[0].toLongLong(), values[1].toString()};
}

// A table of 3,000 rows (twelve pages), N 1 to 3000, named "Ad <N>", of ten kinds (N modulo 10).
class ListRowsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEmbeddedEngine();
        db = std::make_unique<Database>(Database::create(tmp.file("l.gdb"), ConnectOptions()));
        {
            Transaction t(*db);
            Sql::execute(t, "create table L (N integer not null primary key, AD varchar(20), TUR integer)");
            t.commit();
        }
        Transaction t(*db);
        Statement insert(t, "insert into L (N, AD, TUR) values (?, ?, ?)");
        for (int n = 1; n <= kRows; ++n)
            insert.bindAll({n, QStringLiteral("Ad %1").arg(n), n % 10}).execute();
        t.commit();
    }

    ListQuery query(const QString& order = QStringLiteral(" order by N desc")) const
    {
        ListQuery q;
        q.rows = "select N, AD, RDB$DB_KEY, RDB$RECORD_VERSION from L where N >= ?" + order;
        q.values = {1};
        q.columns = "select N, AD, RDB$DB_KEY, RDB$RECORD_VERSION";
        q.from = " from L";
        q.keyColumn = "RDB$DB_KEY";
        return q;
    }
    void change(const QString& sql)
    {
        Transaction t(*db);
        Sql::execute(t, sql);
        t.commit();
    }
    void show(ListRowsModel<Item>& model, const ListQuery& q)
    {
        EXPECT_FALSE(model.setCursor([&] { return std::make_unique<ListCursor>(*db, q); }));
    }

    // Another attachment, as another workstation.
    Database other() { return Database(tmp.file("l.gdb"), ConnectOptions()); }
    static void commitOn(Database& database, const QString& sql)
    {
        Transaction t(database);
        Sql::execute(t, sql);
        t.commit();
    }
    // The engine's oldest snapshot as a new transaction sees it.
    static qint64 oldestSnapshot(Database& database)
    {
        Transaction t(database, TransactionOptions::readOnly());
        return Sql::scalar(t, "select MON$OLDEST_SNAPSHOT from MON$DATABASE").toLongLong();
    }

    static constexpr int kRows = 3000;
    TempFolder tmp;
    std::unique_ptr<Database> db;
};

ListRowsModel<Item>* makeModel(ListRowsModel<Item>& model)
{
    model.setRowOf(itemOf);
    model.setColumns({{"No", [](const Item& i) { return QString::number(i.number); }},
                      {"Adı", [](const Item& i) { return i.name; }}});
    return &model;
}

TEST_F(ListRowsModelTest, ReadsAPageAtATimeAndHoldsAFewPages)
{
    ListRowsModel<Item> model;
    makeModel(model);
    {
        // The tester over a list of one page: it fetches more itself, also while a change it
        // checks is in flight.
        ListQuery small = query();
        small.values = {kRows - 99};
        show(model, small);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(model.rowCount(), 100);
        EXPECT_FALSE(model.canFetchMore({}));
        model.clear();
    }
    show(model, query());
    EXPECT_EQ(model.rowCount(), ListRows::kPageRows);
    EXPECT_TRUE(model.canFetchMore({}));
    EXPECT_EQ(model.index(0, 1).data().toString(), "Ad 3000");
    while (model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_EQ(model.rowCount(), kRows);
    EXPECT_LE(model.keptPages(), ListRows::kKeptPages);
    // Every row, read again where its page was let go, in list order.
    for (int r = 0; r < kRows; r += 37)
        EXPECT_EQ(model.rowAt(r)->number, kRows - r) << r;
    EXPECT_EQ(model.index(kRows - 1, 0).data().toString(), "1");
    EXPECT_LE(model.keptPages(), ListRows::kKeptPages);
    EXPECT_FALSE(model.rowAt(kRows));
    EXPECT_FALSE(model.rowAt(-1));

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.cursor(), nullptr);
}

TEST_F(ListRowsModelTest, ShowsTheRowsAsTheyWereWhenTheListWasMade)
{
    ListRowsModel<Item> model;
    makeModel(model);
    show(model, query());
    change("update L set AD = 'Yeni' where N = 3000");
    change("delete from L where N = 1");
    change("insert into L (N, AD) values (5000, 'Sonra')");
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_EQ(model.rowAt(kRows - 1)->name, "Ad 1");
    // Row 0 read again after its page was let go: still the listed values.
    for (int r = 0; r < kRows; r += ListRows::kPageRows)
        model.rowAt(r);
    EXPECT_EQ(model.rowAt(0)->name, "Ad 3000");

    // A new list sees what was committed.
    show(model, query());
    EXPECT_EQ(model.rowAt(0)->name, "Sonra");
    EXPECT_EQ(model.rowAt(1)->name, "Yeni");
}

TEST_F(ListRowsModelTest, AListLeftAloneLetsGoOfItsSnapshotAndStillShowsTheRowsAsListed)
{
    Database workstation = other();
    commitOn(workstation, "create table X (N integer)");
    ListRowsModel<Item> model;
    makeModel(model);
    show(model, query());
    const qint64 snapshot =
        Sql::scalar(model.cursor()->transaction(), "select current_transaction from RDB$DATABASE")
            .toLongLong();
    const auto busyElsewhere = [&] {
        for (int i = 0; i < 5; ++i)
            commitOn(workstation, "insert into X (N) values (1)");
    };
    busyElsewhere();
    EXPECT_LE(oldestSnapshot(workstation), snapshot);

    // Committed by the other workstation after the list was made.
    commitOn(workstation, "update L set AD = 'Yeni' where N = 3000");
    commitOn(workstation, "delete from L where N = 1");
    commitOn(workstation, "insert into L (N, AD) values (5000, 'Sonra')");

    // Left alone: the rest of the identities read through the event loop, the snapshot let go.
    model.setIdleTime(std::chrono::milliseconds(0));
    for (int i = 0; i < 100000 && model.cursor()->holdsSnapshot(); ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(model.cursor()->holdsSnapshot());
    EXPECT_EQ(model.rowCount(), ListRows::kPageRows);
    busyElsewhere();
    EXPECT_GT(oldestSnapshot(workstation), snapshot);
    {
        Transaction t(workstation, TransactionOptions::readOnly());
        EXPECT_EQ(
            Sql::scalar(t, "select count(*) from MON$TRANSACTIONS where MON$TRANSACTION_ID = ?", {snapshot})
                .toInt(),
            0);
    }

    // The listed rows, each read again by its key: a row changed or deleted since reads empty,
    // the row added later is not among them.
    while (model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_EQ(model.rowCount(), kRows);
    for (int r = 0; r < kRows; r += ListRows::kPageRows)
        model.rowAt(r);
    EXPECT_FALSE(model.rowAt(0));
    EXPECT_EQ(model.index(0, 1).data(), QVariant());
    EXPECT_EQ(model.rowAt(1)->name, "Ad 2999");
    EXPECT_EQ(model.rowAt(kRows - 2)->number, 2);
    EXPECT_FALSE(model.rowAt(kRows - 1));
    EXPECT_LE(model.keptPages(), ListRows::kKeptPages);
}

// A page held from before the let-go was read in the snapshot: once the list let go of it, the
// page shows as it is read back by its keys, as the report and the delete take the rows.
TEST_F(ListRowsModelTest, FromTheLetGoOnAPageHeldShowsAsItIsReadBack)
{
    struct Case {
        const char* name;
        std::function<void(ListRowsModel<Item>&, std::chrono::milliseconds&)> letGo;
    };
    const Case cases[] = {
        {"let go at once",
         [](ListRowsModel<Item>& m, std::chrono::milliseconds&) { EXPECT_TRUE(m.letGoNow()); }},
        {"left alone",
         [](ListRowsModel<Item>& m, std::chrono::milliseconds& now) {
             now += ListRowsModel<Item>::kIdleTime;
             m.checkIdle();
             for (int i = 0; i < 100000 && m.cursor()->holdsSnapshot(); ++i)
                 QCoreApplication::processEvents();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        change("delete from L");
        for (int n = 1; n <= 3; ++n)
            change(QStringLiteral("insert into L (N, AD) values (%1, 'Ad %1')").arg(n));
        std::chrono::milliseconds now{0};
        ListRowsModel<Item> model;
        makeModel(model);
        model.setClock([&] { return now; });
        show(model, query());
        ASSERT_EQ(model.rowCount(), 3);
        EXPECT_EQ(model.index(0, 1).data().toString(), "Ad 3");
        EXPECT_EQ(model.keptPages(), 1);
        change("update L set AD = 'Yeni' where N = 3");
        change("delete from L where N = 2");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        c.letGo(model, now);
        ASSERT_FALSE(model.cursor()->holdsSnapshot());
        // The views are told to paint every row again.
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.index(0, 0));
        EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.index(2, 1));
        EXPECT_EQ(model.index(0, 1).data(), QVariant());
        EXPECT_FALSE(model.rowAt(0));
        EXPECT_FALSE(model.rowAt(1));
        EXPECT_EQ(model.rowAt(2)->name, "Ad 1");
    }
}

// A list is idle only when nothing uses it for the idle time: reading rows as it scrolls down,
// reading a page it let go back, scrolling over the rows it holds or moving its current row each
// start the idle time again.
TEST_F(ListRowsModelTest, AListBeingScrolledIsNotIdle)
{
    struct Case {
        const char* name;
        std::function<void(ListRowsGrid<Item>&)> use;
    };
    const Case cases[] = {
        {"more rows read", [](ListRowsGrid<Item>& g) { g.model()->fetchMore({}); }},
        // The second page: the first, painted, took its place among the pages held.
        {"a page let go read back",
         [](ListRowsGrid<Item>& g) {
             EXPECT_TRUE(g.model()->index(ListRows::kPageRows, 1).data().isValid());
         }},
        {"scrolled over the rows it holds",
         [](ListRowsGrid<Item>& g) {
             QScrollBar* bar = g.verticalScrollBar();
             ASSERT_GT(bar->maximum(), 10);
             bar->setValue(bar->value() + 10);
         }},
        {"its current row moved", [](ListRowsGrid<Item>& g) { g.setCurrentIndex(g.model()->index(5, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::chrono::milliseconds now{0};
        ListRowsGrid<Item> grid;
        grid.setRowOf(itemOf);
        grid.setColumns({{"No", [](const Item& i) { return QString::number(i.number); }},
                         {"Adı", [](const Item& i) { return i.name; }}});
        grid.setClock([&] { return now; });
        grid.resize(300, 200);
        grid.show();
        grid.showList([&] { return std::make_unique<ListCursor>(*db, query()); });
        // Far enough that the first page is let go.
        for (int i = 0; i < ListRows::kKeptPages; ++i)
            grid.model()->fetchMore({});
        QCoreApplication::processEvents();

        now = std::chrono::minutes(2);
        c.use(grid);
        now = std::chrono::minutes(4);
        grid.checkIdle();
        for (int i = 0; i < 100; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(grid.cursor()->holdsSnapshot());

        // Left alone from then on.
        now = std::chrono::minutes(5) + std::chrono::milliseconds(1);
        grid.checkIdle();
        for (int i = 0; i < 100000 && grid.cursor()->holdsSnapshot(); ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(grid.cursor()->holdsSnapshot());
    }
}

// A row deleted after the list let go of its snapshot frees its slot, and a row added later can
// take it: the same RDB$DB_KEY, a later version. That row is not the listed one, to the grid, the
// report or the delete.
TEST_F(ListRowsModelTest, ARowThatTookTheKeyOfAListedRowIsNotTheListedRow)
{
    ListRowsModel<Item> model;
    makeModel(model);
    show(model, query());
    ASSERT_TRUE(model.letGoNow());
    const ListCursor& list = *model.cursor();
    // The last row written, on the page a new row goes to.
    const RowIdentity last = list.identities().at(0);
    change("delete from L where N = 3000");
    // The engine removes the deleted row as it passes it: its slot is free.
    {
        Transaction t(*db, TransactionOptions::readOnly());
        EXPECT_EQ(Sql::scalar(t, "select count(*) from L").toInt(), kRows - 1);
    }
    change("insert into L (N, AD, TUR) values (9000, 'Ad 3000', 0)");
    {
        Transaction t(*db, TransactionOptions::readOnly());
        Statement read(t, "select RDB$DB_KEY, RDB$RECORD_VERSION from L where N = 9000");
        read.execute();
        ASSERT_TRUE(read.fetch());
        const RowIdentity newcomer = identityOf(read.row());
        ASSERT_EQ(newcomer.key, last.key) << "the new row took another slot; the case is not built";
        ASSERT_NE(newcomer.version, last.version);
    }

    // The grid.
    EXPECT_FALSE(model.rowAt(0));
    EXPECT_EQ(model.index(0, 1).data(), QVariant());
    EXPECT_EQ(model.rowAt(1)->number, 2999);
    // The report.
    ListedRowsReader report(*db, list.sharedIdentities(),
                            byListedKeys(query().columns, query().from, query().keyColumn));
    QVariantList row;
    QList<qint64> printed;
    while (report.next(row))
        printed << row[0].toLongLong();
    EXPECT_EQ(printed.size(), kRows - 1);
    EXPECT_FALSE(printed.contains(9000));
    // The delete.
    {
        IdentityDelete remove(*db, {"L", "AD"}, list.sharedIdentities());
        while (remove.deleteNext()) {
        }
        remove.commit();
    }
    Transaction t(*db, TransactionOptions::readOnly());
    EXPECT_EQ(Sql::scalar(t, "select list(N) from L").toString(), "9000");
}

TEST_F(ListRowsModelTest, WhileAStatementRunsInTheSnapshotItIsKept)
{
    ListRowsModel<Item> model;
    makeModel(model);
    show(model, query());
    {
        const std::shared_ptr<void> kept = model.cursor()->keepSnapshot();
        EXPECT_FALSE(model.letGoNow());
        EXPECT_TRUE(model.cursor()->holdsSnapshot());
    }
    EXPECT_TRUE(model.letGoNow());
    EXPECT_FALSE(model.cursor()->holdsSnapshot());
    EXPECT_EQ(model.cursor()->rowsRead(), kRows);
}

TEST_F(ListRowsModelTest, WithoutARunnerALostConnectionIsShownAsTheWindowsShowIt)
{
    struct Case {
        const char* name;
        std::function<void(ListRowsModel<Item>&)> read;
    };
    const Case cases[] = {
        {"more rows", [](ListRowsModel<Item>& m) { m.fetchMore({}); }},
        // Not while the view paints: once the event loop is back.
        {"a page read again",
         [](ListRowsModel<Item>& m) {
             EXPECT_EQ(m.index(0, 1).data(), QVariant());
             QCoreApplication::processEvents();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageService messages;
        {
            Database lost(tmp.file("l.gdb"), ConnectOptions());
            ListRowsModel<Item> model;
            makeModel(model);
            model.setMessages(messages, "Liste");
            EXPECT_FALSE(model.setCursor([&] { return std::make_unique<ListCursor>(lost, query()); }));
            // Far enough that the first page is let go.
            for (int i = 0; i < ListRows::kKeptPages; ++i)
                model.fetchMore({});
            qint64 attachment = 0;
            {
                Transaction t(lost, TransactionOptions::readOnly());
                attachment = Sql::scalar(t, "select current_connection from RDB$DATABASE").toLongLong();
            }
            Database workstation = other();
            Transaction t(workstation);
            Sql::execute(t, "delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", {attachment});
            t.commit();
            c.read(model);
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.last()->caption, "Liste");
            EXPECT_TRUE(messages.last()->text.startsWith("Veri tabanı ile bağlantı kesildi."))
                << messages.last()->text.toStdString();
            // The list stops reading rather than asking again.
            EXPECT_FALSE(model.canFetchMore({}));
            EXPECT_FALSE(model.rowAt(0));
            EXPECT_EQ(messages.shown().size(), 1);
        }
    }
}

// The groups of kinds from `first` down to 7, each read by its own statement.
class KindGroups : public ListGroups {
public:
    explicit KindGroups(int first) : m_kind(first) {}
    std::optional<GroupStatement> next(Transaction&) override
    {
        if (m_kind < 7)
            return std::nullopt;
        return GroupStatement{
            "select N, AD, RDB$DB_KEY, RDB$RECORD_VERSION from L where N >= ? and TUR = ? order by N",
            {1, m_kind--}};
    }

private:
    int m_kind;
};

TEST_F(ListRowsModelTest, GroupsAreReadOneAfterTheOther)
{
    ListQuery q = query();
    q.groups = std::make_shared<KindGroups>(9);
    ListRowsModel<Item> model;
    makeModel(model);
    show(model, q);
    while (model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 900);
    EXPECT_EQ(model.rowAt(0)->number, 9);
    EXPECT_EQ(model.rowAt(299)->number, 2999);
    EXPECT_EQ(model.rowAt(300)->number, 8);
    EXPECT_EQ(model.rowAt(899)->number, 2997);

    // No group: no row.
    q.groups = std::make_shared<KindGroups>(6);
    show(model, q);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(ListRowsModelTest, AFailedReadIsReportedOnceAndTheListStops)
{
    ListQuery q = query();
    q.from = " from YOK";
    ListRowsModel<Item> model;
    makeModel(model);
    QStringList reported;
    model.setRunner([&](const std::function<void()>& work) {
        try {
            work();
            return true;
        } catch (const DbError& e) {
            reported << e.message();
            return false;
        }
    });
    show(model, q);
    while (model.canFetchMore({}))
        model.fetchMore({});
    // The first page must be read again, which fails.
    EXPECT_FALSE(model.rowAt(0));
    EXPECT_FALSE(model.rowAt(1));
    EXPECT_EQ(reported.size(), 1);

    // A list that cannot be opened leaves no rows and says why.
    q.rows = "select N from YOK";
    EXPECT_TRUE(model.setCursor([&] { return std::make_unique<ListCursor>(*db, q); }));
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace

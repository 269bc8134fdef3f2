#include "core/ui/list_rows_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>

#include "core/data/list_groups.h"
#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "tests/support/embedded_engine.h"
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
        q.rows = "select N, AD, RDB$DB_KEY from L where N >= ?" + order;
        q.values = {1};
        q.rowByKey = "select N, AD, RDB$DB_KEY from L where RDB$DB_KEY = ?";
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

// The groups of kinds from `first` down to 7, each read by its own statement.
class KindGroups : public ListGroups {
public:
    explicit KindGroups(int first) : m_kind(first) {}
    std::optional<GroupStatement> next(Transaction&) override
    {
        if (m_kind < 7)
            return std::nullopt;
        return GroupStatement{"select N, AD, RDB$DB_KEY from L where N >= ? and TUR = ? order by N",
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
    q.rowByKey = "select N, AD, RDB$DB_KEY from YOK where RDB$DB_KEY = ?";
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

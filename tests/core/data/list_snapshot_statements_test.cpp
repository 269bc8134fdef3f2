/*
 * Checks that statements opened beside a list read the same state of the database as the list
 * itself. ListSnapshotStatements takes the list's cursor, and whatever it opens sees the rows as
 * they were for that cursor, even after other transactions commit. Without a cursor the statements
 * can still be opened but yield no rows.
 */
#include "core/data/list_snapshot_statements.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/list_cursor.h"
#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"

namespace {

class ListSnapshotStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEmbeddedEngine();
        db = std::make_unique<Database>(Database::create(tmp.file("s.gdb"), ConnectOptions()));
        run("create table L (N integer not null primary key, AD varchar(20))");
        run("insert into L (N, AD) values (1, 'Bir')");
        run("insert into L (N, AD) values (2, 'İki')");
    }
    void run(const QString& sql)
    {
        Transaction t(*db);
        Sql::execute(t, sql);
        t.commit();
    }
    std::unique_ptr<ListCursor> list()
    {
        ListQuery q;
        q.rows = "select N, AD, RDB$DB_KEY, RDB$RECORD_VERSION from L where N >= ? order by N";
        q.values = {1};
        q.columns = "select N, AD, RDB$DB_KEY, RDB$RECORD_VERSION";
        q.from = " from L";
        q.keyColumn = "RDB$DB_KEY";
        return std::make_unique<ListCursor>(*db, q);
    }

    // Declared before db, so the database is closed before its folder goes away.
    TempFolder tmp;
    std::unique_ptr<Database> db;
};

TEST_F(ListSnapshotStatementsTest, SeeTheRowsTheListShowedNotThoseCommittedSince)
{
    // The cursor has to exist before the two changes below, because they must be committed after
    // its snapshot began.
    const std::unique_ptr<ListCursor> cursor = list();
    run("insert into L (N, AD) values (3, 'Üç')");
    run("update L set AD = 'Yeni' where N = 1");
    ListSnapshotStatements statements(*db, cursor.get());
    EXPECT_TRUE(statements.listed());
    Statement& rows = statements.open("select N, AD from L where N >= ? order by N", {1});
    // Opened while the first statement is still unread; both must stay usable side by side with
    // their own values.
    Statement& count = statements.open("select count(*) from L where N >= ?", {2});
    QStringList names;
    while (rows.fetch())
        names << rows.value(1).toString();
    EXPECT_EQ(names, QStringList({"Bir", "İki"}));
    ASSERT_TRUE(count.fetch());
    // In the list's snapshot only row 2 has N of at least 2; counting the later row 3 would give
    // 2.
    EXPECT_EQ(count.value(0).toInt(), 1);
}

TEST_F(ListSnapshotStatementsTest, WithoutAListGiveTheColumnsAndNoRow)
{
    ListSnapshotStatements statements(*db, nullptr);
    EXPECT_FALSE(statements.listed());
    // Both rows of L meet this condition, so the empty result comes from the missing list.
    Statement& rows = statements.open("select N, AD from L where N >= ?", {1});
    EXPECT_EQ(rows.columnNames(), QStringList({"N", "AD"}));
    EXPECT_FALSE(rows.fetch());
}

} // namespace

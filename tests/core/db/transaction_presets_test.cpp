/*
 * Checks the transaction presets against a real embedded Firebird engine: the settings it reports
 * for them, what they see when another connection commits, and what happens when two connections
 * want the same row. The table and one row are committed before the second connection opens. From
 * then on the transaction under test runs on m_db, while m_other commits changes or holds the row.
 * Visibility is read from counts, and conflicts from the kind of DbError.
 */
#include "core/db/transaction.h"

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"

namespace {

// One database, two connections to it, as two workstations have.
class TransactionPresetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEmbeddedEngine();
        m_db = std::make_unique<Database>(Database::create(m_tmp.file("t.gdb"), ConnectOptions()));
        Transaction schema(*m_db);
        Sql::execute(schema, "create table T (K integer not null primary key, AD varchar(30))");
        schema.commit();
        // Firebird carries out table changes at commit, so the row goes in with a transaction of
        // its own after that.
        Transaction fill(*m_db);
        Sql::execute(fill, "insert into T (K, AD) values (1, 'ilk')");
        fill.commit();
        // The file exists by now, so it is opened with the constructor and not with create.
        m_other = std::make_unique<Database>(m_tmp.file("t.gdb"), ConnectOptions());
    }

    // The row is committed when this returns, so a caller can check at once whether its own open
    // transaction sees it.
    void insertElsewhere(int key)
    {
        Transaction t(*m_other);
        Sql::execute(t, "insert into T (K) values (?)", {key});
        t.commit();
    }

    TempFolder m_tmp;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Database> m_other;
};

// How the engine itself describes a running transaction.
struct EngineView {
    int isolation;   // MON$ISOLATION_MODE: 1 snapshot, 2 read committed (record versions)
    int lockTimeout; // MON$LOCK_TIMEOUT: 0 no wait, -1 wait for ever, else seconds
    int readOnly;    // MON$READ_ONLY
};

// The query runs inside t and picks out its own row through current_transaction, so the answer
// comes from the engine and not from the options object.
EngineView engineView(Transaction& t)
{
    const ResultSet rs =
        Sql::query(t, "select MON$ISOLATION_MODE, MON$LOCK_TIMEOUT, MON$READ_ONLY "
                      "from MON$TRANSACTIONS where MON$TRANSACTION_ID = current_transaction");
    // EXPECT is used because ASSERT leaves with a plain return, which a function with a result
    // does not allow.
    EXPECT_EQ(rs.rowCount(), 1);
    return {rs.value(0, "MON$ISOLATION_MODE").toInt(), rs.value(0, "MON$LOCK_TIMEOUT").toInt(),
            rs.value(0, "MON$READ_ONLY").toInt()};
}

TEST_F(TransactionPresetsTest, EachPresetStartsTheTransactionTheEngineReports)
{
    // The expected numbers are in the order of EngineView: {2, 10, 0} is read committed, waiting
    // up to ten seconds for a lock, and writable.
    const struct {
        const char* name;
        TransactionOptions options;
        EngineView expected;
    } presets[] = {
        {"readOnly", TransactionOptions::readOnly(), {2, 0, 1}},
        {"write", TransactionOptions::write(), {2, 10, 0}},
        {"snapshot", TransactionOptions::snapshot(), {1, 10, 0}},
    };
    for (const auto& p : presets) {
        Transaction t(*m_db, p.options);
        const EngineView seen = engineView(t);
        EXPECT_EQ(seen.isolation, p.expected.isolation) << p.name;
        EXPECT_EQ(seen.lockTimeout, p.expected.lockTimeout) << p.name;
        EXPECT_EQ(seen.readOnly, p.expected.readOnly) << p.name;
    }
}

TEST_F(TransactionPresetsTest, AListTransactionRefusesWrites)
{
    Transaction t(*m_db, TransactionOptions::readOnly());
    try {
        // Key 2 is free, so a duplicate cannot be the cause of the refusal.
        Sql::execute(t, "insert into T (K) values (2)");
        FAIL() << "a read-only transaction wrote";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("read-only")) << e.message().toStdString();
    }
}

TEST_F(TransactionPresetsTest, AListTransactionSeesWhatOthersCommitMeanwhile)
{
    Transaction t(*m_db, TransactionOptions::readOnly());
    EXPECT_EQ(Sql::scalar(t, "select count(*) from T").toInt(), 1);
    insertElsewhere(2);
    // Under read committed a new statement sees what was committed before it began, so the same
    // open transaction counts 1 and then 2.
    EXPECT_EQ(Sql::scalar(t, "select count(*) from T").toInt(), 2);
}

TEST_F(TransactionPresetsTest, ASnapshotKeepsTheViewItStartedWith)
{
    Transaction t(*m_db, TransactionOptions::snapshot());
    EXPECT_EQ(Sql::scalar(t, "select count(*) from T").toInt(), 1);
    insertElsewhere(2);
    // The table holds two rows by now, but the snapshot still counts the one that was there when
    // it started.
    EXPECT_EQ(Sql::scalar(t, "select count(*) from T").toInt(), 1);
}

// A writing action waits for a row another workstation holds and goes on once it is free.
TEST_F(TransactionPresetsTest, AWriteWaitsForARowAnotherConnectionHolds)
{
    Transaction holder(*m_other);
    Sql::execute(holder, "update T set AD = 'tutulan' where K = 1");

    // Carries the outcome to the test's thread: an empty string for success, else the error text.
    // An exception other than DbError would leave the thread function and end the whole program.
    std::promise<QString> done;
    std::future<QString> outcome = done.get_future();
    // The update blocks until the row is free, and holder is released on this thread, so the two
    // need separate threads.
    std::thread writer([&] {
        try {
            Transaction t(*m_db, TransactionOptions::write());
            Sql::execute(t, "update T set AD = 'bekleyen' where K = 1");
            t.commit();
            done.set_value(QString());
        } catch (const DbError& e) {
            done.set_value(e.message());
        }
    });
    // A writer that does not wait is done at once; one that waits is still waiting here.
    outcome.wait_for(std::chrono::seconds(2));
    // The row has been held for about two seconds, well below the ten that the write preset waits,
    // so the update still gets it.
    holder.rollback();
    const QString error = outcome.get();
    // A std::thread destroyed before it is joined ends the program, so this comes before the
    // checks.
    writer.join();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    Transaction check(*m_db, TransactionOptions::readOnly());
    EXPECT_EQ(Sql::scalar(check, "select AD from T where K = 1").toString(), "bekleyen");
}

// However the other workstation holds the row, the error says it is a lock conflict, so
// the user gets the lock conflict message and not a duplicate key or the engine's text.
TEST_F(TransactionPresetsTest, ARowHeldByAnotherConnectionIsReportedAsALockConflict)
{
    Transaction holder(*m_other);
    Sql::execute(holder, "update T set AD = 'tutulan' where K = 1");
    for (int seconds : {0, 1}) {
        // lockTimeout replaces the preset's ten seconds: with 0 the update fails at once, with 1
        // after a second of waiting. Both must be reported as the same kind of error.
        Transaction t(*m_db, TransactionOptions::write().lockTimeout(seconds));
        try {
            Sql::execute(t, "update T set AD = 'ikinci' where K = 1");
            ADD_FAILURE() << "the held row was changed; lock timeout " << seconds;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << seconds << ": " << e.message().toStdString();
            EXPECT_FALSE(e.isUniqueViolation()) << seconds;
            EXPECT_FALSE(e.isConnectionFailure()) << seconds;
        }
    }
    // The second half updates this row through m_other again, which would run into holder if it
    // were still open.
    holder.rollback();

    // A snapshot that started before another workstation changed and committed the row.
    Transaction snapshot(*m_db, TransactionOptions::snapshot());
    // Reading 'ilk' confirms that the snapshot began before the change that follows.
    EXPECT_EQ(Sql::scalar(snapshot, "select AD from T where K = 1").toString(), "ilk");
    {
        Transaction t(*m_other);
        Sql::execute(t, "update T set AD = 'yeni' where K = 1");
        t.commit();
    }
    try {
        // Nobody holds the row any more, yet the update must fail: the latest committed version is
        // one that this snapshot cannot see.
        Sql::execute(snapshot, "update T set AD = 'eski' where K = 1");
        ADD_FAILURE() << "the snapshot overwrote a change it never saw";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
}

} // namespace

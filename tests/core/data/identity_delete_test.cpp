#include "core/data/identity_delete.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"

namespace {

// 1,000 rows of 40 cards, the cards taking turns, as the days of many persons are written.
class IdentityDeleteTest : public ::testing::Test {
protected:
    static constexpr int kRows = 1000;

    void SetUp() override
    {
        useEmbeddedEngine();
        db = std::make_unique<Database>(Database::create(tmp.file("d.gdb"), ConnectOptions()));
        run("create table L (N integer not null primary key, PKNO varchar(20), AD varchar(20))");
        run("create index L_PKNO on L (PKNO, N)");
        run("execute block as declare I integer = 1; begin while (I <= 1000) do begin insert into L (N, "
            "PKNO, "
            "AD) values (:I, mod(:I, 40), 'Ad ' || :I); I = I + 1; end end");
    }
    void run(const QString& sql)
    {
        Transaction t(*db);
        Sql::execute(t, sql);
        t.commit();
    }
    QVariant value(const QString& sql)
    {
        Transaction t(*db, TransactionOptions::readOnly());
        return Sql::scalar(t, sql);
    }
    // The identities of the rows from `first` on, up to `count` of them, in the order of N.
    std::shared_ptr<const RowIdentities> identities(int first = 1, int count = kRows)
    {
        Transaction t(*db, TransactionOptions::readOnly());
        Statement rows(t, "select RDB$DB_KEY, RDB$RECORD_VERSION from L where N >= ? order by N");
        rows.setInt(0, first);
        rows.execute();
        auto out = std::make_shared<RowIdentities>();
        while (int(out->size()) < count && rows.fetch())
            out->append(identityOf(rows.row()));
        return out;
    }
    // Old versions the engine removed for this attachment so far.
    qint64 removedVersions()
    {
        return value("select coalesce(sum(R.MON$RECORD_EXPUNGES + R.MON$RECORD_PURGES), 0) from "
                     "MON$ATTACHMENTS A "
                     "join MON$RECORD_STATS R on R.MON$STAT_ID = A.MON$STAT_ID where A.MON$ATTACHMENT_ID = "
                     "current_connection")
            .toLongLong();
    }

    TempFolder tmp;
    std::unique_ptr<Database> db;
};

TEST_F(IdentityDeleteTest, ChunksGoTogetherWithTheCommitAndAStopLeavesEveryRow)
{
    const std::shared_ptr<const RowIdentities> listed = identities();
    run("update L set AD = 'Yeni' where N in (7, 300)"); // changed since they were listed
    run("delete from L where N = 600");
    {
        IdentityDelete remove(*db, {"L", "PKNO"}, listed);
        EXPECT_EQ(remove.total(), kRows);
        EXPECT_TRUE(remove.deleteNext());
        EXPECT_EQ(remove.tried(), IdentityDelete::kChunk);
        EXPECT_EQ(remove.deleted(), IdentityDelete::kChunk - 1);
        EXPECT_TRUE(remove.deleteNext());
        EXPECT_THROW(remove.commit(), DbError);
        // Stopped here: destroyed before the commit.
    }
    EXPECT_EQ(value("select count(*) from L").toInt(), kRows - 1);

    IdentityDelete remove(*db, {"L", "PKNO"}, listed);
    int steps = 1;
    while (remove.deleteNext())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(remove.tried(), kRows);
    EXPECT_EQ(remove.deleted(), kRows - 3);
    // Nothing is gone before the commit.
    EXPECT_EQ(value("select count(*) from L").toInt(), kRows - 1);
    EXPECT_THROW(remove.cleanUpNext(), DbError);
    remove.commit();
    EXPECT_EQ(value("select list(N) from L").toString(), "7,300");
}

// The clean-up visits every row deleted, so that the engine removes their old versions then and
// the next read of the table meets none of them.
TEST_F(IdentityDeleteTest, TheCleanUpLeavesNoOldVersionForTheNextRead)
{
    for (const bool cleanUp : {false, true}) {
        SCOPED_TRACE(cleanUp ? "cleaned up" : "not cleaned up");
        const int first = cleanUp ? 501 : 1;
        const std::shared_ptr<const RowIdentities> listed = identities(first, 500);
        IdentityDelete remove(*db, {"L", "PKNO"}, listed);
        while (remove.deleteNext()) {
        }
        remove.commit();
        int steps = 0;
        const qint64 before = removedVersions();
        while (cleanUp && remove.cleanUpNext())
            ++steps;
        if (cleanUp) {
            EXPECT_EQ(steps, 1); // and the last
            EXPECT_FALSE(remove.cleanUpNext());
            EXPECT_EQ(remove.cleanedUp(), 500);
            EXPECT_GE(removedVersions() - before, 500);
        }
        const qint64 read = removedVersions();
        EXPECT_EQ(value("select count(*) from L where PKNO >= ''").toInt(), kRows - first + 1 - 500);
        EXPECT_EQ(removedVersions() - read, cleanUp ? 0 : 500);
    }
}

} // namespace

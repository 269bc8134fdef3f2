/*
 * Runs the data module's connection object against a separate fixture database in almost every
 * test, covering key numbers, page cache, schema changes and transactions. Work goes through
 * runAction and its shortcuts, which end their own transaction, so a later readValue shows what
 * was really committed. The timesheet transaction is the exception: it stays open across calls
 * until it is committed or rolled back by name.
 */
#include "core/data/data_module.h"
#include "core/db/database.h"
#include "core/db/result_set.h"

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "tests/support/fixture_database.h"

namespace {

TEST(DataModule, NextKeyValueStartsAtOneAndFollowsTheLargest)
{
    FixtureTest db;
    auto next = [&] {
        return db.dmod().runAction([](Transaction& t) { return NextKeyValue(t, "BOLUM", "KOD"); });
    };
    EXPECT_EQ(next(), 1);
    // Keys 3 and 1 go in out of order, so the expected 4 can only come from the largest key plus
    // one: the row count would give 3 and the last key inserted 2.
    db.dmod().RunStatement("insert into BOLUM (KOD, AD) values (?, ?)", {3, "A"});
    db.dmod().RunStatement("insert into BOLUM (KOD, AD) values (?, ?)", {1, "B"});
    EXPECT_EQ(next(), 4);
    db.dmod().RunStatement("delete from BOLUM where KOD = 3");
    // With 3 deleted the largest key is 1, so 2 comes next: a number freed at the top is given out
    // again.
    EXPECT_EQ(next(), 2);
    EXPECT_THROW(db.dmod().runAction([](Transaction& t) { return NextKeyValue(t, "BOLUM;", "KOD"); }),
                 DbError);
}

TEST(DataModule, TheConnectionKeepsALargePageCache)
{
    FixtureTest db;
    EXPECT_EQ(db.dmod().readValue("select MON$PAGE_BUFFERS from MON$DATABASE").toInt(), TDmod::kPageBuffers);
    // Connecting the same object again with an explicit page count must replace the default one
    // read above.
    db.dmod().connect(db.path(), FixtureDatabase::login().pageBuffers(512));
    EXPECT_EQ(db.dmod().readValue("select MON$PAGE_BUFFERS from MON$DATABASE").toInt(), 512);
}

TEST(DataModule, FailedActionLeavesNothing)
{
    FixtureTest db;
    EXPECT_THROW(db.dmod().runAction([](Transaction& t) {
        Sql::execute(t, "insert into BOLUM (KOD, AD) values (1, 'A')");
        // The second insert repeats key 1 and throws out of the callback; a count of 0 afterwards
        // shows that the first, accepted insert was undone too.
        Sql::execute(t, "insert into BOLUM (KOD, AD) values (1, 'B')");
    }),
                 DbError);
    EXPECT_EQ(db.dmod().readValue("select count(*) from BOLUM").toInt(), 0);
}

TEST(DataModule, SchemaChangesAddAndDropRunTimeColumnsTogether)
{
    FixtureTest db;
    TDmod& d = db.dmod();
    d.runSchemaChanges({"alter table PUANTAJ add SAAT3 varchar(5)", "alter table PUANTAJ add DAKIKA3 integer",
                        "alter table UCRETLER add EX1 double precision"});
    auto has = [&](const char* table, const char* column) {
        return d.runAction([&](Transaction& t) { return columnExists(t, table, column); });
    };
    EXPECT_TRUE(has("PUANTAJ", "SAAT3"));
    // Lower-case names must find the column that was added in upper case.
    EXPECT_TRUE(has("ucretler", "ex1"));

    // A failing statement leaves none of the action's changes behind.
    EXPECT_THROW(d.runSchemaChanges(
                     {"alter table PUANTAJ add GUN3 smallint", "alter table PUANTAJ add SAAT3 varchar(5)"}),
                 DbError);
    EXPECT_FALSE(has("PUANTAJ", "GUN3"));

    d.runSchemaChanges({"alter table PUANTAJ drop SAAT3", "alter table PUANTAJ drop DAKIKA3"});
    EXPECT_FALSE(has("PUANTAJ", "SAAT3"));
}

TEST(DataModule, ReadSeesWhatAnotherConnectionCommitted)
{
    FixtureTest db;
    TDmod other;
    other.connect(db.path(), FixtureDatabase::login());
    // This read comes before the other connection's insert on purpose: if readValue kept its
    // snapshot open, the next read would miss the new row.
    EXPECT_EQ(db.dmod().readValue("select count(*) from GOREV").toInt(), 0);
    other.RunStatement("insert into GOREV (KOD, AD) values (1, ?)", {QStringLiteral("Şoför")});
    EXPECT_EQ(db.dmod().readValue("select AD from GOREV").toString(), QStringLiteral("Şoför"));
}

TEST(DataModule, SqlNumberTextChangesOnlyTheDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(SqlNumberText("1234,56"), "1234.56");
    EXPECT_EQ(SqlNumberText("1234"), "1234");
    EXPECT_EQ(SqlNumberText("-0,5"), "-0.5");
    // The default locale belongs to the whole process, so it is set back to C here; there the
    // point already is the separator and the text passes unchanged.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(SqlNumberText("12.5"), "12.5");
}

TEST(DataModule, TimesheetTransactionIsSharedUntilCommitted)
{
    FixtureTest db;
    TDmod& d = db.dmod();
    Sql::execute(d.PuantajBilgiIslemt(), "insert into TATIL (KOD, AD) values (1, 'Bayram')");
    Sql::execute(d.PuantajBilgiIslemt(), "insert into TATIL (KOD, AD) values (2, 'Yılbaşı')");
    // Both inserts sit in the one open timesheet transaction, while readValue reads outside it and
    // still counts 0.
    EXPECT_EQ(d.readValue("select count(*) from TATIL").toInt(), 0);
    d.commitPuantajBilgi();
    EXPECT_EQ(d.readValue("select count(*) from TATIL").toInt(), 2);
    Sql::execute(d.PuantajBilgiIslemt(), "delete from TATIL");
    d.rollbackPuantajBilgi();
    EXPECT_EQ(d.readValue("select count(*) from TATIL").toInt(), 2);
}

} // namespace

namespace {

TEST(DataModule, ATableChangedTooOftenGivesTheBackupAndRestoreAdvice)
{
    FixtureTest db;
    TDmod& d = db.dmod();
    // Firebird keeps at most 255 formats of a table between a backup and a restore.
    try {
        // Each round asks for two changes, 600 in all, so the limit of 255 is passed well before
        // the loop ends.
        for (int i = 0; i < 300; ++i) {
            d.runSchemaChanges({"alter table SERVIS add X integer"});
            d.runSchemaChanges({"alter table SERVIS drop X"});
        }
        FAIL() << "the engine took every change";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isTooManyTableVersions()) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith(tooManyTableChangesMessage())) << e.message().toStdString();
    }
}

} // namespace

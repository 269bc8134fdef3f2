/*
 * Stores, changes and removes extra kinds through ExtraKinds against a real test database, then
 * reads back both the rows and the table structure. A kind lives in two places: a row in EXTUR and
 * a column of UCRETLER named "EX" plus the row's id, so the tests check the two together. Failures
 * are provoked in the database itself, by a view that blocks a drop or a trigger that refuses a
 * commit, and the row, its items and its column must then be as they were before the call.
 */
#include <gtest/gtest.h>

#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "masterdata/organisation/extra_kind.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

using ExtraKindTest = MasterdataTest;

TEST_F(ExtraKindTest, TheColumnFollowsTheGeneratedId)
{
    TDmod& d = db.dmod();
    // Ids the generator gave before are never given again.
    d.RunStatement("insert into EXTUR (AD) values ('eski')");
    // EXTUR is empty again but id 1 is spent, so the 2 expected below cannot come from counting
    // rows or from the largest stored id.
    d.RunStatement("delete from EXTUR");

    ExtraKind meal{0, "Yemek", false};
    // Insert writes the new id back into the passed kind, so meal.id goes from 0 to 2 and can name
    // the column.
    ASSERT_EQ(ExtraKinds::insert(d, meal), NameCheck::Ok);
    EXPECT_EQ(meal.id, 2);
    EXPECT_EQ(ExtraKinds::columnName(meal.id), "EX2");
    EXPECT_TRUE(hasColumn("UCRETLER", "EX2"));
    EXPECT_FALSE(hasColumn("UCRETLER", "EX1"));
    // The sign carries the deduction flag: false is stored as "+", true as "-".
    EXPECT_EQ(d.readValue("select TUR from EXTUR where EXTURID = 2").toString(), "+");
    EXPECT_EQ(d.readValue("select ALAN from EXTUR where EXTURID = 2").toInt(), -1);

    ExtraKind fine{0, "Ceza", true};
    EXPECT_EQ(ExtraKinds::insert(d, fine), NameCheck::Ok);
    EXPECT_EQ(d.readValue("select TUR from EXTUR where EXTURID = 3").toString(), "-");
    ExtraKind same{0, "Ceza", true};
    EXPECT_EQ(ExtraKinds::insert(d, same), NameCheck::Taken);
    ExtraKind blank{0, " ", true};
    EXPECT_EQ(ExtraKinds::insert(d, blank), NameCheck::Empty);
    // Ids 2 and 3 are in use, so EX4 is where a column left by one of the two refused inserts
    // would be looked for first.
    EXPECT_FALSE(hasColumn("UCRETLER", "EX4"));

    fine.deduction = false;
    // The third argument is the name the row has now, which lets a kind keep its own name. "Yemek"
    // in the last call belongs to row 2 and is refused.
    EXPECT_EQ(ExtraKinds::change(d, 3, "Ceza", fine), NameCheck::Ok);
    EXPECT_EQ(d.readValue("select TUR from EXTUR where EXTURID = 3").toString(), "+");
    EXPECT_EQ(ExtraKinds::change(d, 3, "Ceza", meal), NameCheck::Taken);
}

TEST_F(ExtraKindTest, DeleteTakesTheItemsAndTheColumn)
{
    TDmod& d = db.dmod();
    ExtraKind advance{0, "Avans", true};
    ExtraKind meal{0, "Yemek", false};
    ExtraKinds::insert(d, advance);
    ExtraKinds::insert(d, meal);
    // One item for each kind, so the count of 1 after the removal shows that the other kind's item
    // was left alone.
    d.RunStatement("insert into EXUCRET (PERID, MIKTAR, EXTURID) values (5, 100, ?)", {advance.id});
    d.RunStatement("insert into EXUCRET (PERID, MIKTAR, EXTURID) values (5, 30, ?)", {meal.id});

    ExtraKinds::remove(d, advance.id);
    EXPECT_EQ(count("select count(*) from EXTUR"), 1);
    EXPECT_EQ(count("select count(*) from EXUCRET"), 1);
    EXPECT_FALSE(hasColumn("UCRETLER", ExtraKinds::columnName(advance.id)));
    EXPECT_TRUE(hasColumn("UCRETLER", ExtraKinds::columnName(meal.id)));

    // A failing drop deletes nothing.
    d.runSchemaChanges(
        {QStringLiteral("create view V_EX as select %1 from UCRETLER").arg(ExtraKinds::columnName(meal.id))});
    // The view reads the column of the remaining kind, so the engine refuses to drop it. Row and
    // item must survive too, hence the same counts as before the call.
    EXPECT_THROW(ExtraKinds::remove(d, meal.id), DbError);
    EXPECT_EQ(count("select count(*) from EXTUR"), 1);
    EXPECT_EQ(count("select count(*) from EXUCRET"), 1);
    EXPECT_TRUE(hasColumn("UCRETLER", ExtraKinds::columnName(meal.id)));
}

TEST_F(ExtraKindTest, AFailedDeleteKeepsTheStoredValues)
{
    TDmod& d = db.dmod();
    ExtraKind meal{0, "Yemek", false};
    ExtraKinds::insert(d, meal);
    const QString column = ExtraKinds::columnName(meal.id);
    d.RunStatement("insert into EXUCRET (PERID, MIKTAR, EXTURID) values (5, 30, ?)", {meal.id});
    // A value in the kind's own column. Without it the test could not tell a column that was kept
    // from one that was dropped and added again empty.
    d.RunStatement(QStringLiteral("insert into UCRETLER (PKNO, BASTAR, BITTAR, %1) "
                                  "values ('5', '2026-01-01', '2026-01-31', 30)")
                       .arg(column));

    // The commit of the delete fails after the drop.
    d.runSchemaChanges({"create exception E_REFUSED 'refused'"});
    // The trigger raises on a commit that leaves EXTUR empty. With a single kind stored, that is
    // the commit of its removal, while commits made as long as the row exists pass. The exception
    // is created first because the trigger names it.
    d.runSchemaChanges({"create trigger T_REFUSE on transaction commit as begin "
                        "if (not exists(select 1 from EXTUR)) then exception E_REFUSED; end"});
    EXPECT_THROW(ExtraKinds::remove(d, meal.id), DbError);
    EXPECT_EQ(count("select count(*) from EXTUR"), 1);
    EXPECT_EQ(count("select count(*) from EXUCRET"), 1);
    ASSERT_TRUE(hasColumn("UCRETLER", column));
    EXPECT_EQ(d.readValue(QStringLiteral("select %1 from UCRETLER").arg(column)).toDouble(), 30);
}

TEST_F(ExtraKindTest, AFailedRowLeavesNoColumn)
{
    TDmod& d = db.dmod();
    // The column of the id the next row would get is there already (an earlier, half
    // done save): it is taken over, not added twice.
    d.runSchemaChanges({"alter table UCRETLER add EX1 double precision"});
    ExtraKind kind{0, "Yol", false};
    // No id has been drawn in this test yet, so the insert gets 1 and meets the EX1 prepared
    // above.
    ASSERT_EQ(ExtraKinds::insert(d, kind), NameCheck::Ok);
    EXPECT_EQ(kind.id, 1);

    // The row's commit fails after its column was added: the column goes again.
    d.runSchemaChanges({"create exception E_REFUSED 'refused'"});
    // This trigger looks for one name, so the "Yol" row already stored does not set it off and the
    // commit of the "Reddedilen" row does.
    d.runSchemaChanges(
        {"create trigger T_REFUSE on transaction commit as begin "
         "if (exists(select 1 from EXTUR where AD = 'Reddedilen')) then exception E_REFUSED; end"});
    ExtraKind refused{0, "Reddedilen", false};
    EXPECT_THROW(ExtraKinds::insert(d, refused), DbError);
    EXPECT_EQ(count("select count(*) from EXTUR"), 1);
    // "Yol" holds id 1, so EX2 is the column the refused row would have had.
    EXPECT_FALSE(hasColumn("UCRETLER", "EX2"));
}

} // namespace

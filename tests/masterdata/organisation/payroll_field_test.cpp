/*
 * Exercises PayrollFields on a real test database: storing, changing and removing fields in BORDRO
 * together with the columns that belong to them. A field's code ends the names of six columns,
 * three in PUANTAJ and three in UCRETLER, and columnsOf() counts how many of them exist. After a
 * call the count should be 6 or 0; a number between would be a half-done change. Removal has three
 * outcomes: an empty list when the field is gone, a list of the places still using it, or a
 * DbError that leaves everything in place.
 */
#include <gtest/gtest.h>

#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "masterdata/organisation/payroll_field.h"
#include "masterdata/organisation/run_time_columns.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Adds two helpers to the fixture: a count of a field's existing columns and a builder for fields
// that pass the name and length checks.
class PayrollFieldTest : public MasterdataTest {
protected:
    // Takes the table and column pairs from RunTimeColumns and asks the database for each. For
    // code 1 these are SAAT1, DAKIKA1 and GUN1 in PUANTAJ and SAAT1, GUN1 and UCRET1 in UCRETLER.
    // An unused code gives 0.
    int columnsOf(qint64 code)
    {
        int n = 0;
        for (const RunTimeColumn& c : RunTimeColumns::ofPayrollField(code))
            n += hasColumn(c.table, c.column) ? 1 : 0;
        return n;
    }
    // Cuts the short name to the 7 characters KAD can hold, so "Normal Çalışma" becomes "Normal "
    // with its trailing space. Kind and area keep their defaults, which stand for nothing chosen.
    PayrollField field(const QString& name)
    {
        PayrollField f;
        f.name = name;
        f.shortName = name.left(7);
        return f;
    }
};

TEST_F(PayrollFieldTest, SixColumnsComeAndGoWithTheField)
{
    TDmod& d = db.dmod();
    // Shows that the columns are not part of the base tables, so the 6 counted below come from the
    // insert.
    EXPECT_EQ(columnsOf(1), 0);
    PayrollField normal = field("Normal Çalışma");
    normal.kind = "N";
    normal.factor = 100;
    normal.area = 0;
    ASSERT_EQ(PayrollFields::insert(d, normal), NameCheck::Ok);
    EXPECT_EQ(normal.code, 1);
    EXPECT_EQ(columnsOf(1), 6);
    for (const char* column : {"SAAT1", "DAKIKA1", "GUN1"})
        EXPECT_TRUE(hasColumn("PUANTAJ", column)) << column;
    for (const char* column : {"SAAT1", "GUN1", "UCRET1"})
        EXPECT_TRUE(hasColumn("UCRETLER", column)) << column;

    // No kind and no area chosen.
    PayrollField info = field("Bilgi");
    ASSERT_EQ(PayrollFields::insert(d, info), NameCheck::Ok);
    const ResultSet rows = d.read("select * from BORDRO where KOD = 2");
    EXPECT_EQ(rows.value(0, "BKOD").toString(), "");
    // A null would read as an empty string as well, so this second check is what tells a stored
    // empty text from a null.
    EXPECT_FALSE(rows.value(0, "BKOD").isNull());
    EXPECT_EQ(rows.value(0, "CALAN").toInt(), -1);
    EXPECT_EQ(PayrollField::fromRow(rows, 0).area, -1);

    // "info" is already stored under this very name, so inserting it once more is a duplicate.
    EXPECT_EQ(PayrollFields::insert(d, info), NameCheck::Taken);
    PayrollField blank = field("   ");
    EXPECT_EQ(PayrollFields::insert(d, blank), NameCheck::Empty);
    // Codes 1 and 2 are taken, so 3 is the code whose columns a refused insert could have left
    // behind.
    EXPECT_EQ(columnsOf(3), 0);

    // A change keeps the code and the columns; its own name passes.
    normal.shortName = "NÇ";
    EXPECT_EQ(PayrollFields::change(d, 1, "Normal Çalışma", normal), NameCheck::Ok);
    // "Bilgi" is the name of field 2. The short name read next is still the one from the accepted
    // change, so the refused one wrote nothing.
    EXPECT_EQ(PayrollFields::change(d, 1, "Normal Çalışma", field("Bilgi")), NameCheck::Taken);
    EXPECT_EQ(d.readValue("select KAD from BORDRO where KOD = 1").toString(), "NÇ");
    EXPECT_EQ(columnsOf(1), 6);

    // Deleting the largest field gives its code and fresh columns to the next one.
    EXPECT_TRUE(PayrollFields::remove(d, 2).isEmpty());
    EXPECT_EQ(columnsOf(2), 0);
    EXPECT_EQ(count("select count(*) from BORDRO"), 1);
    PayrollField again = field("Fazla Mesai");
    ASSERT_EQ(PayrollFields::insert(d, again), NameCheck::Ok);
    // Code 2 was freed by the removal and is handed out again. The old columns must therefore be
    // gone by then, or the new field would start with the values of the deleted one.
    EXPECT_EQ(again.code, 2);
    EXPECT_EQ(columnsOf(2), 6);
}

TEST_F(PayrollFieldTest, AFailedRowLeavesNoColumnsBehind)
{
    TDmod& d = db.dmod();
    PayrollField tooLong = field("Uzun");
    // Set past the helper's cut on purpose: 16 characters for a column of 7, so the name check
    // passes and the row itself fails.
    tooLong.shortName = "çok uzun kısa ad"; // KAD holds 7 characters
    EXPECT_THROW(PayrollFields::insert(d, tooLong), DbError);
    EXPECT_EQ(count("select count(*) from BORDRO"), 0);
    // The failed row must not leave its columns, or code 1 would have columns without a field.
    EXPECT_EQ(columnsOf(1), 0);

    // Columns left over from a half-done save are taken over by the next one.
    RunTimeColumns::add(d, RunTimeColumns::ofPayrollField(1).mid(0, 2));
    PayrollField ok = field("Normal");
    // Two of the six columns exist already, so the insert has to add the missing four and accept
    // the others. Adding all six blindly would fail on the first.
    ASSERT_EQ(PayrollFields::insert(d, ok), NameCheck::Ok);
    EXPECT_EQ(columnsOf(1), 6);
}

TEST_F(PayrollFieldTest, AFailedDropKeepsTheField)
{
    TDmod& d = db.dmod();
    PayrollField f = field("Normal");
    PayrollFields::insert(d, f);
    // A view on one of its columns makes the engine refuse the drop.
    d.runSchemaChanges({"create view V_SAAT1 as select SAAT1 from PUANTAJ"});
    EXPECT_THROW(PayrollFields::remove(d, 1), DbError);
    EXPECT_EQ(count("select count(*) from BORDRO"), 1);
    // The view touches one column of the six, yet all must still be there: a refused drop may not
    // leave the field with some of its columns.
    EXPECT_EQ(columnsOf(1), 6);

    // With the view gone the drops can succeed, so the next failure comes later, at the commit.
    d.runSchemaChanges({"drop view V_SAAT1"});

    // The commit of the delete fails after the drops: the row, the columns and the values
    // stored in them all stay.
    d.RunStatement("insert into PUANTAJ (PKNO, SAAT1, DAKIKA1, GUN1) values ('7', '08:30', 510, 1)");
    // Together with the PUANTAJ row this puts a value in all six columns, with texts, whole
    // numbers and a fraction among them, so a loss or a changed type in any of them would show
    // below.
    d.RunStatement("insert into UCRETLER (PKNO, BASTAR, BITTAR, SAAT1, GUN1, UCRET1) "
                   "values ('7', '2026-01-01', '2026-01-31', '160:00', 20, 12500.5)");
    d.runSchemaChanges({"create exception E_REFUSED 'refused'"});
    // Raises on a commit that leaves BORDRO without rows. Field 1 is the only one stored, so its
    // removal is refused, while commits made with the row in place go through.
    d.runSchemaChanges({"create trigger T_REFUSE on transaction commit as begin "
                        "if (not exists(select 1 from BORDRO)) then exception E_REFUSED; end"});
    EXPECT_THROW(PayrollFields::remove(d, 1), DbError);
    EXPECT_EQ(count("select count(*) from BORDRO"), 1);
    EXPECT_EQ(columnsOf(1), 6);
    // Counting columns would not notice ones that were added again empty, so the values are read
    // back as well.
    const ResultSet day = d.read("select SAAT1, DAKIKA1, GUN1 from PUANTAJ");
    EXPECT_EQ(day.value(0, "SAAT1").toString(), "08:30");
    EXPECT_EQ(day.value(0, "DAKIKA1").toInt(), 510);
    EXPECT_EQ(day.value(0, "GUN1").toInt(), 1);
    const ResultSet wage = d.read("select SAAT1, GUN1, UCRET1 from UCRETLER");
    EXPECT_EQ(wage.value(0, "SAAT1").toString(), "160:00");
    EXPECT_EQ(wage.value(0, "GUN1").toDouble(), 20);
    EXPECT_EQ(wage.value(0, "UCRET1").toDouble(), 12500.5);

    // The trigger has to go first, as it would refuse the removal of the last field again. The
    // success that follows shows that the failed attempt left nothing in the way.
    d.runSchemaChanges({"drop trigger T_REFUSE"});
    EXPECT_TRUE(PayrollFields::remove(d, 1).isEmpty());
    EXPECT_EQ(count("select count(*) from BORDRO"), 0);
    EXPECT_EQ(columnsOf(1), 0);
}

TEST_F(PayrollFieldTest, FieldsInUseAreNotDeleted)
{
    TDmod& d = db.dmod();
    PayrollField f = field("İzin");
    PayrollFields::insert(d, f);
    // A case has a statement that makes another table refer to field 1, one that takes the
    // reference away, and the description remove() must report for it.
    const struct {
        const char* use;
        const char* undo;
        const char* description;
    } cases[] = {
        {"insert into DONEM (KOD, AD, CBALAN) values (1, 'Ocak', 1)", "delete from DONEM", "Dönem tanımları"},
        {"insert into TATIL (KOD, AD, HSBALAN) values (1, 'Bayram', 1)", "delete from TATIL",
         "Tatil ve izin türleri"},
        {"insert into GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) values (0, 0, 0, 0, 1)",
         "delete from GCEZA", "Ceza kesintileri"},
        {"insert into PUANBILGI (KOD, AD, CSEBA6) values (1, 'T', 1)", "delete from PUANBILGI",
         "Çalışma tabloları"},
        {"insert into MKART (KART, KTUR, ALAN) values ('99', 'İzin Kartı', 1)", "delete from MKART",
         "Özel kartlar (izin kartı)"},
    };
    for (const auto& c : cases) {
        d.RunStatement(c.use);
        // The list must hold exactly this one description. The reference is taken away right
        // after, since the next case would otherwise find two uses.
        EXPECT_EQ(PayrollFields::remove(d, 1), QStringList{c.description});
        d.RunStatement(c.undo);
    }
    // After five refused removals the field still has all its columns.
    EXPECT_EQ(columnsOf(1), 6);
    // A department card names a department, not a payroll field.
    d.RunStatement("insert into MKART (KART, KTUR, ALAN) values ('98', 'Bölüm Kartı', 1)");
    // ALAN is 1 here too, but the card is of another KTUR, so it does not count as a use and the
    // field goes.
    EXPECT_TRUE(PayrollFields::remove(d, 1).isEmpty());
}

} // namespace

/*
 * Compares the schema of a fixture database with an expected column list, then exercises the rules
 * that the schema itself carries. The first test reads the columns from Firebird's system tables
 * as lines of text, matches them with a data file and looks at the seed rows. The other two insert
 * rows of their own to see generated identifiers, computed wage columns and refused duplicates.
 * Each test constructs its own FixtureTest and reaches the database through its dmod().
 */
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/text/password_hash.h"
#include "tests/support/fixture_database.h"

namespace {

// "TABLE COLUMN TYPE[ NOTNULL]" for every column of the user tables.
QStringList columnInventory(TDmod& dmod)
{
    // A column's type is kept in rdb$fields and reached through rdb$field_source. The names are
    // trimmed because system tables may pad them, and padding would upset the lines built below.
    const ResultSet rows = dmod.read(QStringLiteral(
        "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type, "
        "f.rdb$character_length, "
        "f.rdb$computed_blr, coalesce(rf.rdb$null_flag, 0) "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
        "where coalesce(r.rdb$system_flag, 0) = 0 order by rf.rdb$relation_name, rf.rdb$field_position"));
    QStringList out;
    for (const QVariantList& r : rows.rows()) {
        QString type;
        // This is asked first because a computed column has a field type as well and would
        // otherwise be listed like a stored one.
        if (!r[4].isNull())
            type = "COMPUTED";
        else {
            switch (r[2].toInt()) {
            case 37:
                type = QString("VARCHAR(%1)").arg(r[3].toInt());
                break;
            case 8:
                type = "INTEGER";
                break;
            case 7:
                type = "SMALLINT";
                break;
            case 27:
                type = "DOUBLE";
                break;
            case 35:
                type = "DATE";
                break;
            case 261:
                type = "BLOB";
                break;
            default:
                // An unlisted type code keeps its number, so code 16 gives TYPE16 and a mismatch
                // still shows what was found.
                type = QString("TYPE%1").arg(r[2].toInt());
            }
        }
        // NOTNULL brings its own leading space, so a nullable column's line ends right after the
        // type.
        out << QString("%1 %2 %3%4")
                   .arg(r[0].toString(), r[1].toString(), type, r[5].toInt() ? " NOTNULL" : "");
    }
    return out;
}

TEST(Schema, FreshDatabaseHoldsTheTablesColumnsAndSeedRows)
{
    FixtureTest db;
    QFile file(qEnvironmentVariable("TULVANEX_TEST_DATA") + "/core/schema/expected_columns.txt");
    // Stops here if the data file cannot be opened, for instance when the environment variable is
    // unset and the path begins at /core.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Same set of columns, compared per table in column order.
    QStringList actual = columnInventory(db.dmod());
    // The first word of a line, the table name, is the key. The order of tables in the data file
    // therefore does not matter, while the order of columns within a table does.
    auto byTable = [](const QStringList& lines) {
        QMap<QString, QStringList> m;
        for (const QString& l : lines)
            m[l.section(' ', 0, 0)] << l.trimmed();
        return m;
    };
    EXPECT_EQ(byTable(actual), byTable(expected));
    // The suite's 29 tables and the import's two (AKTARIM, AKTARIMDOSYA).
    EXPECT_EQ(byTable(actual).size(), 31);

    // No run-time columns until a payroll field or kind exists.
    EXPECT_FALSE(actual.filter(QRegularExpression("^PUANTAJ (SAAT|DAKIKA|GUN)\\d+ ")).size());
    // The pattern is tied to the line start and asks for digits after the word, so the fixed
    // column NCUCRET does not match.
    EXPECT_FALSE(actual.filter(QRegularExpression("^UCRETLER (SAAT|UCRET|GUN|EX)\\d+ ")).size());

    // Seed rows: the rounding row, provinces with districts, the administrator.
    const ResultSet yuvarla = db.dmod().read("select SAAT, SYON, UCRET, UYON from YUVARLA");
    ASSERT_EQ(yuvarla.rowCount(), 1);
    EXPECT_EQ(yuvarla.value(0, "SAAT").toInt(), 1);
    EXPECT_EQ(yuvarla.value(0, "SYON").toString(), "+");
    EXPECT_DOUBLE_EQ(yuvarla.value(0, "UCRET").toDouble(), 0.01);
    // PKOD tells the two kinds of row apart: the 81 provinces have it, the districts counted
    // further down do not.
    EXPECT_EQ(db.dmod().readValue("select count(*) from ILILCE where PKOD is not null").toInt(), 81);
    EXPECT_EQ(db.dmod().readValue("select AD from ILILCE where KOD = ?", {QString("3400")}).toString(),
              QStringLiteral("İSTANBUL"));
    EXPECT_GT(db.dmod().readValue("select count(*) from ILILCE where PKOD is null").toInt(), 900);
    const ResultSet admin = db.dmod().read("select * from KULLANICI");
    ASSERT_EQ(admin.rowCount(), 1);
    EXPECT_EQ(admin.value(0, "KAD").toString(), FixtureDatabase::kAdministrator);
    // The hash is salted, so the stored text can only be verified, not compared with a fresh hash.
    EXPECT_TRUE(verifyPassword(admin.value(0, "PASS").toString(), FixtureDatabase::kAdministratorPassword));
    EXPECT_EQ(admin.value(0, "TABLO").toInt(), -1);
}

TEST(Schema, GeneratedIdentifiersReadBackAndComputedWages)
{
    FixtureTest db;
    const QVariantList first = db.dmod().runAction([](Transaction& t) {
        return Sql::execute(t, "insert into EXTUR (AD) values (?) returning EXTURID",
                            {QStringLiteral("Avans")});
    });
    const QVariantList second = db.dmod().runAction([](Transaction& t) {
        return Sql::execute(t, "insert into EXTUR (AD) values (?) returning EXTURID",
                            {QStringLiteral("Prim")});
    });
    ASSERT_EQ(first.size(), 1);
    // The inserts run in two separate runAction calls, and the identifier must go up by exactly
    // one between them.
    EXPECT_EQ(second[0].toInt(), first[0].toInt() + 1);

    db.dmod().RunStatement("insert into UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, EKKES, NCODENEN, FMUCRET) "
                           "values ('1', ?, ?, 1000, -200, 300, 50)",
                           {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    const ResultSet w = db.dmod().read("select NCMAAS, NCKALAN, FMKALAN from UCRETLER");
    // The insert names none of the three columns read here. EKKES is added with its sign, 1000 -
    // 200 = 800; taking off NCODENEN leaves 800 - 300 = 500; FMUCRET has no payment against it and
    // stays 50.
    EXPECT_DOUBLE_EQ(w.value(0, "NCMAAS").toDouble(), 800);
    EXPECT_DOUBLE_EQ(w.value(0, "NCKALAN").toDouble(), 500);
    EXPECT_DOUBLE_EQ(w.value(0, "FMKALAN").toDouble(), 50);
}

TEST(Schema, DeclaredKeysRefuseDuplicates)
{
    FixtureTest db;
    db.dmod().RunStatement("insert into BOLUM (KOD, AD) values (1, ?)", {QStringLiteral("Üretim")});
    try {
        db.dmod().RunStatement("insert into BOLUM (KOD, AD) values (1, ?)", {QStringLiteral("Depo")});
        // Reached only if the duplicate KOD was accepted; a different AD must not make the row
        // acceptable.
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    db.dmod().RunStatement("insert into KIMLIK (PS, PKNO, ESDRM) values (7, '0007', 0)");
    // PS differs from the row before, so the refusal cannot come from a repeated PS.
    EXPECT_THROW(db.dmod().RunStatement("insert into KIMLIK (PS, PKNO, ESDRM) values (8, '0007', 0)"),
                 DbError);
}

} // namespace

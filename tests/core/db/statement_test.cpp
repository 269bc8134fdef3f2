/*
 * Drives prepared statements and the one-call Sql helpers against a real embedded Firebird
 * database and checks what comes back. A test starts from a new file with the tables T and U,
 * opens its transactions on the one connection in m_db, and reads its writes back through a result
 * set, a scalar or a fetched row. With a Statement the order is bind, execute, fetch, and the same
 * object can go round again with other values. Rows have to be committed before a later
 * transaction or another process can see them. The cases cover conversion between Qt values and
 * column types, binding again, error reports and transaction visibility.
 */
#include "core/db/statement.h"

#include <QPoint>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"

namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEmbeddedEngine();
        m_path = m_tmp.file("t.gdb");
        m_db = std::make_unique<Database>(Database::create(m_path, ConnectOptions()));
        Transaction tx(*m_db);
        // M is shorter than AD, so a text of 11 letters is enough to provoke a refusal for length.
        // K is the primary key that the duplicate test runs into.
        Sql::execute(tx, "create table T (K integer not null primary key, AD varchar(30), D date, "
                         "N double precision, S smallint, B blob sub_type 0, M varchar(10))");
        // U repeats the column names K and AD of T, so a join of the two yields repeated names.
        Sql::execute(tx, "create table U (K integer, AD varchar(30))");
        // Without this commit the tables would be rolled back when tx goes out of scope, and the
        // tests, which open transactions of their own, would find none.
        tx.commit();
    }

    // The order of these members matters: they are destroyed from last to first, so m_db is gone
    // before m_tmp, the folder its file lies in.
    TempFolder m_tmp;
    QString m_path;
    std::unique_ptr<Database> m_db;
};

TEST_F(StatementTest, ValuesRoundTripWithTurkishTextDatesAndBlobs)
{
    const QString turkish = QStringLiteral("Çağrı Şükrü İĞÜŞÖÇ ığüşöç");
    // 70,000 bytes are more than the 65,535 that one Firebird blob segment can carry, so the value
    // has to travel in several pieces.
    QByteArray blob(70000, '\0');
    // As 7 and 256 share no factor, i * 7 runs through all 256 byte values, zero included. A copy
    // that stops at a zero byte or treats the blob as text would show.
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7);
    {
        Transaction tx(*m_db);
        Sql::execute(tx, "insert into T (K, AD, D, N, S, B, M) values (?, ?, ?, ?, ?, ?, ?)",
                     {1, turkish, QDate(2026, 2, 28), 1234.56, 7, blob, QVariant()});
        tx.commit();
    }
    Transaction tx(*m_db, TransactionOptions::readOnly());
    const ResultSet rs = Sql::query(tx, "select K, AD, D, N, S, B, M, octet_length(AD) L from T");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, "AD").toString(), turkish);
    // Stored one byte per letter: the database is Windows-1254.
    EXPECT_EQ(rs.value(0, "L").toInt(), turkish.size());
    // In SQL dialect 1 a DATE column also carries a time, so the day comes back as a date-time at
    // midnight.
    EXPECT_EQ(rs.value(0, "D").toDateTime(), QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(rs.value(0, "N").toDouble(), 1234.56);
    EXPECT_EQ(rs.value(0, "S").toInt(), 7);
    EXPECT_EQ(rs.value(0, "B").toByteArray(), blob);
    EXPECT_TRUE(rs.value(0, "M").isNull());

    // A date compares as a date: the time part is midnight.
    EXPECT_EQ(Sql::scalar(tx, "select count(*) from T where D = ?", {QDate(2026, 2, 28)}).toInt(), 1);
    // The same column read through the typed getter gives a plain QDate, without the midnight
    // part.
    Statement st(tx, "select D from T");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.getDate(0), QDate(2026, 2, 28));
    EXPECT_FALSE(st.fetch());
}

// RDB$DB_KEY is Firebird's internal address of a row. By default a key is good only for the
// transaction that read it, so the statement that reads the keys and the one that looks the rows
// up share tx.
TEST_F(StatementTest, RowKeysReadAsBytesFindTheirRowsAgain)
{
    {
        Transaction tx(*m_db);
        Statement insert(tx, "insert into T (K, AD) values (?, ?)");
        for (int k = 1; k <= 300; ++k)
            insert.bindAll({k, QStringLiteral("Satır %1").arg(k)}).execute();
        tx.commit();
    }
    Transaction tx(*m_db, TransactionOptions::readOnly());
    const ResultSet keys = Sql::query(tx, "select RDB$DB_KEY, K from T order by K desc");
    ASSERT_EQ(keys.rowCount(), 300);
    // Bytes as they are: a key holding bytes that are not UTF-8 is not changed on the way.
    QSet<QByteArray> distinct;
    for (const QVariantList& row : keys.rows()) {
        ASSERT_EQ(row[0].typeId(), QMetaType::QByteArray);
        EXPECT_EQ(row[0].toByteArray().size(), 8);
        distinct.insert(row[0].toByteArray());
    }
    EXPECT_EQ(distinct.size(), 300);
    Statement byKey(tx, "select K, AD from T where RDB$DB_KEY = ?");
    // The keys are sorted by K downwards, so row r holds K = 300 - r: these three are the first
    // row with 300, a middle one with 150 and the last with 1.
    for (int r : {0, 150, 299}) {
        byKey.setOctets(0, keys.value(r, 0).toByteArray());
        byKey.execute();
        ASSERT_TRUE(byKey.fetch());
        EXPECT_EQ(byKey.value(0), keys.value(r, 1));
        EXPECT_FALSE(byKey.fetch());
    }
    // Bound by value, as a list binds them.
    byKey.bindAll({keys.value(7, 0)});
    // Row 7 holds K 293. Executing again starts a new result, although the statement has already
    // been read to its end in the loop.
    byKey.execute();
    ASSERT_TRUE(byKey.fetch());
    EXPECT_EQ(byKey.value(0), keys.value(7, 1));
}

// Casts in a one-row select from rdb$database give the column types without a table. The values
// sit at the edges: both ends of a 32-bit integer, a leap day, the last second of a year and the
// first day of year 1. NULL has to come back as nullopt, not as 0 or some date.
TEST_F(StatementTest, TypedGettersReadEveryNumberAndDayKind)
{
    Transaction tx(*m_db, TransactionOptions::readOnly());
    Statement st(tx,
                 "select cast(-7 as smallint), cast(2147483647 as integer), cast(-2147483648 as integer), "
                 "cast(null as integer), cast(12.50 as numeric(15, 2)), cast('29.02.2028' as date), "
                 "cast('31.12.2026 23:59:59' as timestamp), cast('01.01.0001' as date), cast(null as date) "
                 "from rdb$database");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.getInt(0), -7);
    EXPECT_EQ(st.getInt(1), 2147483647);
    // The 64-bit literal is needed because 2147483648, before the minus sign applies, does not fit
    // a 32-bit int.
    EXPECT_EQ(st.getInt(2), Q_INT64_C(-2147483648));
    EXPECT_EQ(st.getInt(3), std::nullopt);
    EXPECT_DOUBLE_EQ(st.getDouble(4).value_or(0), 12.5);
    EXPECT_EQ(st.getDate(5), QDate(2028, 2, 29));
    // The time 23:59:59 is dropped, not rounded up to 1 January.
    EXPECT_EQ(st.getDate(6), QDate(2026, 12, 31));
    EXPECT_EQ(st.getDate(7), QDate(1, 1, 1));
    EXPECT_EQ(st.getDate(8), std::nullopt);
}

TEST_F(StatementTest, RepeatedColumnNamesAreNumbered)
{
    Transaction tx(*m_db);
    Sql::execute(tx, "insert into T (K, AD) values (1, 'a')");
    Sql::execute(tx, "insert into U (K, AD) values (1, 'b')");
    const ResultSet rs = Sql::query(tx, "select T.AD, U.AD, T.K, U.AD, U.K AD1 from T join U on U.K = T.K");
    // The second AD would become AD1, but the last column already has that name as its alias, so
    // it gets AD2 and the third gets AD3. A name that is already there wins even when it stands
    // later in the list.
    EXPECT_EQ(rs.columns(), (QStringList{"AD", "AD2", "K", "AD3", "AD1"}));
    EXPECT_EQ(rs.value(0, "ad2").toString(), "b");

    EXPECT_EQ(numberRepeatedNames({"AD", "AD", "AD"}), (QStringList{"AD", "AD1", "AD2"}));
    // Repeats are found without regard to case, and the repeated name keeps its own spelling: ad
    // after AD becomes ad1.
    EXPECT_EQ(numberRepeatedNames({"AD", "KOD", "ad"}), (QStringList{"AD", "KOD", "ad1"}));
}

TEST_F(StatementTest, TransactionLeftOpenRollsBack)
{
    {
        // This block ends without a commit, so the insert has to be undone when tx is destroyed.
        Transaction tx(*m_db);
        Sql::execute(tx, "insert into T (K) values (5)");
    }
    Transaction tx(*m_db, TransactionOptions::readOnly());
    EXPECT_EQ(Sql::scalar(tx, "select count(*) from T").toInt(), 0);
}

TEST_F(StatementTest, DuplicateKeyIsRefusedWithTheEngineText)
{
    Transaction tx(*m_db);
    Sql::execute(tx, "insert into T (K) values (1)");
    try {
        // The key 1 is bound this time, where the first insert had it as a literal. The error must
        // be recognisable as a unique violation and still carry the engine's own words.
        Sql::execute(tx, "insert into T (K) values (?)", {1});
        FAIL() << "duplicate accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("PRIMARY or UNIQUE KEY")) << e.message().toStdString();
    }
}

TEST_F(StatementTest, ErrorsCarryTheEngineMessage)
{
    Transaction tx(*m_db);
    // In each case engineText is a piece that the message must contain. The first statement names
    // a table that does not exist; the second is sound SQL, but its 11 letters do not fit the ten
    // of M.
    const struct {
        const char* sql;
        QVariantList params;
        const char* engineText;
    } cases[] = {
        {"insert into NOSUCH values (1)", {}, "Table unknown\n-NOSUCH"},
        // A text longer than its column is refused, not cut.
        {"insert into T (K, M) values (1, ?)", {QString(11, 'x')}, "string right truncation"},
    };
    for (const auto& c : cases) {
        try {
            Sql::execute(tx, c.sql, c.params);
            // ADD_FAILURE notes the miss and lets the loop go on, where FAIL would leave the test.
            ADD_FAILURE() << c.sql << " succeeded";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.engineText)) << c.sql << ": " << e.message().toStdString();
            EXPECT_NE(e.errorCode(), 0) << c.sql;
            // The SQL standard fixes an SQLSTATE at five characters.
            EXPECT_EQ(e.sqlState().size(), 5) << c.sql;
        }
    }
    // Refused before the engine sees them.
    EXPECT_THROW(Sql::execute(tx, "insert into T (K) values (?)", {}), DbError);
    // 70,000 letters are past what a Firebird varchar can hold, 32,765 bytes, whatever the length
    // of the column.
    EXPECT_THROW(Sql::execute(tx, "insert into T (K, AD) values (1, ?)", {QString(70000, 'x')}), DbError);
}

// In dialect 1 double quotes enclose a string, as single quotes do. In dialect 3 "*" would be
// taken for the name of a column and the statement would fail.
TEST_F(StatementTest, DialectOneTakesDoubleQuotedLiterals)
{
    Transaction tx(*m_db);
    Sql::execute(tx, "insert into T (K, AD) values (1, \"*\")");
    EXPECT_EQ(Sql::scalar(tx, "select AD from T where AD = \"*\"").toString(), "*");
    EXPECT_EQ(Sql::scalar(tx, "select max(K) from T").toInt(), 1);
    // A column without an alias takes its name from the engine, which calls this one MAX.
    EXPECT_EQ(Sql::query(tx, "select max(K) from T").columns(), QStringList{"MAX"});
}

TEST_F(StatementTest, SeveralTransactionsOnOneAttachmentSeeWhatIsCommitted)
{
    Transaction writer(*m_db);
    Sql::execute(writer, "insert into T (K) values (1)");
    {
        // The reader opens while the insert is still uncommitted. It must count 0 rows and must
        // not wait for the writer, which could never commit while this same thread stood waiting.
        Transaction reader(*m_db, TransactionOptions::readOnly());
        EXPECT_EQ(Sql::scalar(reader, "select count(*) from T").toInt(), 0);
    }
    writer.commit();
    Transaction reader(*m_db, TransactionOptions::readOnly());
    EXPECT_EQ(Sql::scalar(reader, "select count(*) from T").toInt(), 1);
}

TEST_F(StatementTest, SecondProcessOpensTheSameLocalFile)
{
    {
        Transaction tx(*m_db);
        Sql::execute(tx, "insert into T (K) values (42)");
        tx.commit();
    }
    // The attachment of this process stays open while another process reads the file.
    QProcess isql;
    // isql-fb is Firebird's command-line client and has to be installed, or waitForStarted fails
    // the test. The path has no host name in front of it, so the file is opened locally and not
    // through a server address.
    isql.start("isql-fb", {"-user", "SYSDBA", "-q", m_path});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select K from T;\nquit;\n");
    // This gives isql the end of its input, so it does not sit waiting for more.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    // Error output is joined on, so that a failed open shows its reason in the test report.
    const QString out = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_TRUE(out.contains("42")) << out.toStdString();
}

// One prepared insert executed row after row: each row gets its own values, whether a
// parameter goes NULL and back, takes a longer text than before, or another type than
// its column's (the engine converts it).
TEST_F(StatementTest, ReExecutedInsertWritesEachRowAsBound)
{
    // The long blob stands in row 3, after a NULL and before the short text "metin", so nothing of
    // it may remain when the next row is written.
    const QByteArray big(70000, 'b');
    // K, AD, D, N, S, B, M
    const QList<QVariantList> bound = {
        {1, "a", QDate(2026, 1, 1), 1.5, 1, QByteArray("x"), "kısa"},
        {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {3, QString(30, u'Ş'), QDate(2026, 12, 31), 7, 2.0, big, "onkarakter"},
        {QString("4"), 12345, QDateTime(QDate(2026, 2, 1), QTime(13, 45)), "2.25", QString("9"),
         QString("metin"), 5},
        {5, "b", QDate(2026, 1, 2), 3.25, 3, QByteArray(), "c"},
        {6, QString(29, u'ğ') + "x", QDate(2026, 1, 3), QVariant(), 4, QVariant(), "ğğğğğğğğğğ"},
    };
    // What the columns hand back, in the order of K. Row 4 shows the conversions: the text "4"
    // becomes the key 4, the number 12345 the text "12345", 13:45 goes back to midnight, "2.25"
    // and "9" become numbers, the text metin is stored in the blob as bytes, and 5 becomes "5".
    const QList<QVariantList> expected = {
        {1, "a", QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 1.5, 1, QByteArray("x"), "kısa"},
        {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {3, QString(30, u'Ş'), QDateTime(QDate(2026, 12, 31), QTime(0, 0)), 7.0, 2, big, "onkarakter"},
        {4, "12345", QDateTime(QDate(2026, 2, 1), QTime(0, 0)), 2.25, 9, QByteArray("metin"), "5"},
        {5, "b", QDateTime(QDate(2026, 1, 2), QTime(0, 0)), 3.25, 3, QByteArray(), "c"},
        {6, QString(29, u'ğ') + "x", QDateTime(QDate(2026, 1, 3), QTime(0, 0)), QVariant(), 4, QVariant(),
         "ğğğğğğğğğğ"},
    };
    {
        Transaction tx(*m_db);
        // Rows 3 and 6 fill AD to its full 30 letters, mostly with Turkish ones that take two
        // bytes in UTF-8, so the length must not be judged by UTF-8 bytes.
        Statement insert(tx, "insert into T (K, AD, D, N, S, B, M) values (?, ?, ?, ?, ?, ?, ?)");
        for (const QVariantList& row : bound) {
            insert.bindAll(row);
            insert.execute();
        }
        tx.commit();
    }
    Transaction tx(*m_db, TransactionOptions::readOnly());
    const ResultSet rs = Sql::query(tx, "select K, AD, D, N, S, B, M from T order by K");
    ASSERT_EQ(rs.rowCount(), expected.size());
    for (int r = 0; r < rs.rowCount(); ++r) {
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QVariant got = rs.value(r, c);
            // In Qt 6 a QVariant that holds an empty QByteArray is not null. Row 5 therefore
            // expects an empty blob, while row 2 expects NULL.
            EXPECT_EQ(got.isNull(), expected[r][c].isNull()) << "row " << r << ", column " << c;
            if (!expected[r][c].isNull()) {
                // The text shown on failure is cut to 40 characters, as row 3 holds a blob of
                // 70,000 bytes.
                EXPECT_EQ(got, expected[r][c])
                    << "row " << r << ", column " << c << ": " << got.toString().left(40).toStdString();
            }
        }
    }
}

// A parameter re-bound before execute takes its last value, whether the first one
// needed another type or a NULL came after it; values stay until they are re-bound.
TEST_F(StatementTest, TheLastBindingOfAParameterCounts)
{
    Transaction tx(*m_db);
    Statement insert(tx, "insert into T (K, AD, N) values (?, ?, ?)");
    // Of these three values only the 1.5 for N reaches the table; K and AD are bound again before
    // the execute.
    insert.setInt(0, 1).setText(1, "önce").setDouble(2, 1.5);
    insert.setText(0, "7").setInt(0, 2); // a text first, then an integer again
    insert.setInt(1, 99).setNull(1);     // another type first, then NULL
    insert.execute();
    // K has to change because it is the primary key. The second row written is 3, NULL, 1.5.
    insert.setInt(0, 3); // AD and N keep their values
    insert.execute();
    const ResultSet rs = Sql::query(tx, "select K, AD, N from T order by K");
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(0, "K").toInt(), 2);
    EXPECT_TRUE(rs.value(0, "AD").isNull());
    EXPECT_EQ(rs.value(0, "N").toDouble(), 1.5);
    EXPECT_EQ(rs.value(1, "K").toInt(), 3);
    EXPECT_TRUE(rs.value(1, "AD").isNull());
    EXPECT_EQ(rs.value(1, "N").toDouble(), 1.5);
}

// A statement executed again with other values: texts longer than the first, up to
// the column's length (the engine refuses a longer one) or growing without a bound
// into a blob; a refused execute leaves the statement usable.
TEST_F(StatementTest, ReExecutedStatementsTakeLongerTextsAndGoOnAfterARefusal)
{
    Transaction tx(*m_db);
    Sql::execute(tx, "insert into T (K, AD, M) values (1, 'ayşe', 'kısa')");
    Statement find(tx, "select K from T where AD = ?");
    // Binds, executes and fetches one row. No match gives nullopt, which cannot be mistaken for a
    // NULL key, as K is declared not null. A call starts with a new execute, whether the last one
    // left a row fetched, found nothing or threw.
    const auto found = [&](const QString& name) {
        find.setText(0, name);
        find.execute();
        return find.fetch() ? find.getInt(0) : std::nullopt;
    };
    EXPECT_EQ(found("ayşe"), 1);
    EXPECT_EQ(found(QString(30, u'ç')), std::nullopt);
    // One letter more than AD holds is an error even in a comparison, where nothing is stored.
    EXPECT_THROW(found(QString(31, u'ç')), DbError);
    EXPECT_EQ(found("ayşe"), 1);

    Statement update(tx, "update T set M = ? where K = ?");
    update.setText(0, QString(11, u'x')).setInt(1, 1);
    EXPECT_THROW(update.execute(), DbError);
    // Only M is bound again: the key 1 from before the refused execute is still in place.
    update.setText(0, "ğğğğğğğğğğ");
    update.execute();
    EXPECT_EQ(Sql::scalar(tx, "select M from T where K = 1").toString(), "ğğğğğğğğğğ");

    Statement blob(tx, "update T set B = ? where K = 1");
    // length is the size in UTF-8 bytes. ş takes two of them, so half as many letters are bound:
    // 20000 means 10,000 letters. The fall to 30 afterwards shows that a short text leaves no tail
    // of the long one.
    for (const qsizetype length : {10, 100, 20000, 30}) {
        const QString text(length, u'ş');
        blob.setText(0, text.left(length / 2)).execute();
        EXPECT_EQ(Sql::scalar(tx, "select B from T where K = 1").toByteArray(),
                  text.left(length / 2).toUtf8());
    }
}

// A day bound from a date-time stores midnight: it reads back as that day and matches
// the same day bound as a date, in an equality and in a day range.
TEST_F(StatementTest, DayFromADateTimeIsStoredAtMidnight)
{
    Transaction tx(*m_db);
    Statement insert(tx, "insert into T (K, D) values (?, ?)");
    // setDay keeps 1 March and drops 14:35:20. The next insert passes a date-time in the value
    // list, which must drop 23:59 in the same way and not move on to 3 March.
    insert.setInt(0, 1).setDay(1, QDateTime(QDate(2026, 3, 1), QTime(14, 35, 20)));
    insert.execute();
    Sql::execute(tx, "insert into T (K, D) values (?, ?)", {2, QDateTime(QDate(2026, 3, 2), QTime(23, 59))});

    EXPECT_EQ(Sql::scalar(tx, "select D from T where K = 1").toDateTime(),
              QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(Sql::scalar(tx, "select D from T where K = 2").toDateTime(),
              QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    EXPECT_EQ(Sql::scalar(tx, "select K from T where D = ?", {QDate(2026, 3, 1)}).toInt(), 1);
    // Here the engine makes the date from a literal, so the match does not rest on how parameters
    // are converted.
    EXPECT_EQ(Sql::scalar(tx, "select K from T where D = cast('2026-03-02' as date)").toInt(), 2);
    // The lower bound, 08:00 on 2 March, goes to midnight as well. Were the time kept, row 2 would
    // lie before the range and the count would be 0.
    EXPECT_EQ(Sql::scalar(tx, "select count(*) from T where D >= ? and D < ?",
                          {QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QDate(2026, 3, 3)})
                  .toInt(),
              1);
}

// Days far apart land on the engine's own calendar.
TEST_F(StatementTest, DaysMatchTheEnginesCalendar)
{
    Transaction tx(*m_db);
    // Firebird counts days from 17 November 1858, so the first entry is day 0 of that count.
    const QList<QPair<QDate, QString>> days = {{QDate(1858, 11, 17), "1858-11-17"},
                                               {QDate(1899, 12, 30), "1899-12-30"},
                                               {QDate(2000, 2, 29), "2000-02-29"},
                                               {QDate(2099, 12, 31), "2099-12-31"}};
    for (const auto& [day, text] : days) {
        const QString literal = "cast('" + text + "' as date)";
        // Binding and reading are checked apart from each other against the engine's own literal.
        // An offset that was equal in both directions would cancel out in a plain round trip.
        EXPECT_EQ(Sql::scalar(tx, "select count(*) from RDB$DATABASE where ? = " + literal, {day}).toInt(), 1)
            << text.toStdString();
        EXPECT_EQ(Sql::scalar(tx, "select " + literal + " from RDB$DATABASE").toDateTime(),
                  QDateTime(day, QTime(0, 0)))
            << text.toStdString();
    }
}

// A misspelt column name is an error, never a NULL that turns "where KOD = ?" into
// "where KOD = 0".
TEST_F(StatementTest, ColumnNamesTheResultDoesNotHaveAreErrors)
{
    Transaction tx(*m_db);
    Sql::execute(tx, "insert into T (K, AD) values (1, 'a')");
    const ResultSet rs = Sql::query(tx, "select K, AD from T");
    EXPECT_EQ(rs.value(0, "ad").toString(), "a");
    EXPECT_THROW(rs.value(0, "KOD"), DbError);
    EXPECT_THROW(rs.column("KOD"), DbError);
    // A row outside the result is no name fault: it reads as null.
    EXPECT_TRUE(rs.value(1, "AD").isNull());
    // The unknown name raises even for a row outside the result, so a misspelling is not hidden by
    // an empty result.
    EXPECT_THROW(rs.value(1, "KOD"), DbError);

    Statement st(tx, "select K, AD from T");
    // The columns can be looked up before the first execute.
    EXPECT_EQ(st.columnIndex("ad"), 1);
    EXPECT_THROW(st.columnIndex("KOD"), DbError);
}

TEST_F(StatementTest, UnboundAndUnknownParameterTypesAreRefused)
{
    Transaction tx(*m_db);
    Statement st(tx, "insert into T (K, AD) values (?, ?)");
    st.setInt(0, 1);
    // AD was never given a value. That is refused and not sent as NULL, which would take an
    // explicit setNull.
    EXPECT_THROW(st.execute(), DbError);
    EXPECT_THROW(st.setValue(1, QVariant(QPoint(1, 2))), DbError);
    // Parameters count from 0, so 2 is one past the last of the two.
    EXPECT_THROW(st.setInt(2, 1), DbError);
}

} // namespace

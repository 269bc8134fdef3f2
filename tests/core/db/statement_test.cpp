#include "core/db/statement.h"

#include <QPoint>
#include <QProcess>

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
        Sql::execute(tx, "create table T (K integer not null primary key, AD varchar(30), D date, "
                         "N double precision, S smallint, B blob sub_type 0, M varchar(10))");
        Sql::execute(tx, "create table U (K integer, AD varchar(30))");
        tx.commit();
    }

    TempFolder m_tmp;
    QString m_path;
    std::unique_ptr<Database> m_db;
};

TEST_F(StatementTest, ValuesRoundTripWithTurkishTextDatesAndBlobs)
{
    const QString turkish = QStringLiteral("Çağrı Şükrü İĞÜŞÖÇ ığüşöç");
    QByteArray blob(70000, '\0');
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
    EXPECT_EQ(rs.value(0, "D").toDateTime(), QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(rs.value(0, "N").toDouble(), 1234.56);
    EXPECT_EQ(rs.value(0, "S").toInt(), 7);
    EXPECT_EQ(rs.value(0, "B").toByteArray(), blob);
    EXPECT_TRUE(rs.value(0, "M").isNull());

    // A date compares as a date: the time part is midnight.
    EXPECT_EQ(Sql::scalar(tx, "select count(*) from T where D = ?", {QDate(2026, 2, 28)}).toInt(), 1);
    Statement st(tx, "select D from T");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.getDate(0), QDate(2026, 2, 28));
    EXPECT_FALSE(st.fetch());
}

TEST_F(StatementTest, RepeatedColumnNamesAreNumbered)
{
    Transaction tx(*m_db);
    Sql::execute(tx, "insert into T (K, AD) values (1, 'a')");
    Sql::execute(tx, "insert into U (K, AD) values (1, 'b')");
    const ResultSet rs = Sql::query(tx, "select T.AD, U.AD, T.K, U.AD, U.K AD1 from T join U on U.K = T.K");
    EXPECT_EQ(rs.columns(), (QStringList{"AD", "AD2", "K", "AD3", "AD1"}));
    EXPECT_EQ(rs.value(0, "ad2").toString(), "b");

    EXPECT_EQ(numberRepeatedNames({"AD", "AD", "AD"}), (QStringList{"AD", "AD1", "AD2"}));
    EXPECT_EQ(numberRepeatedNames({"AD", "KOD", "ad"}), (QStringList{"AD", "KOD", "ad1"}));
}

TEST_F(StatementTest, TransactionLeftOpenRollsBack)
{
    {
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
            ADD_FAILURE() << c.sql << " succeeded";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.engineText)) << c.sql << ": " << e.message().toStdString();
            EXPECT_NE(e.errorCode(), 0) << c.sql;
            EXPECT_EQ(e.sqlState().size(), 5) << c.sql;
        }
    }
    // Refused before the engine sees them.
    EXPECT_THROW(Sql::execute(tx, "insert into T (K) values (?)", {}), DbError);
    EXPECT_THROW(Sql::execute(tx, "insert into T (K, AD) values (1, ?)", {QString(70000, 'x')}), DbError);
}

TEST_F(StatementTest, DialectOneTakesDoubleQuotedLiterals)
{
    Transaction tx(*m_db);
    Sql::execute(tx, "insert into T (K, AD) values (1, \"*\")");
    EXPECT_EQ(Sql::scalar(tx, "select AD from T where AD = \"*\"").toString(), "*");
    EXPECT_EQ(Sql::scalar(tx, "select max(K) from T").toInt(), 1);
    EXPECT_EQ(Sql::query(tx, "select max(K) from T").columns(), QStringList{"MAX"});
}

TEST_F(StatementTest, SeveralTransactionsOnOneAttachmentSeeWhatIsCommitted)
{
    Transaction writer(*m_db);
    Sql::execute(writer, "insert into T (K) values (1)");
    {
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
    isql.start("isql-fb", {"-user", "SYSDBA", "-q", m_path});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select K from T;\nquit;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    const QString out = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_TRUE(out.contains("42")) << out.toStdString();
}

TEST_F(StatementTest, UnboundAndUnknownParameterTypesAreRefused)
{
    Transaction tx(*m_db);
    Statement st(tx, "insert into T (K, AD) values (?, ?)");
    st.setInt(0, 1);
    EXPECT_THROW(st.execute(), DbError);
    EXPECT_THROW(st.setValue(1, QVariant(QPoint(1, 2))), DbError);
    EXPECT_THROW(st.setInt(2, 1), DbError);
}

} // namespace

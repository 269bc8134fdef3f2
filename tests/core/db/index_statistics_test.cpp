#include "core/db/index_statistics.h"

#include <QDate>
#include <QMap>

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "tests/support/fixture_database.h"

namespace {

const QDate kFirstDay(2026, 3, 1);
const QDate kLastDay(2026, 3, 31);

// Statements about one person's rows that name no plan.
const QString kPersonDays =
    QStringLiteral("select count(*) from PUANTAJ where PKNO = ? and TARIH between ? and ?");
const QString kPersonRecords =
    QStringLiteral("select count(*) from GIRCIK where PKNO = ? and GTARIH between ? and ?");

class IndexStatisticsTest : public ::testing::Test, public FixtureTest {
protected:
    // A month of timesheet rows and entry/exit records for 60 persons, added after the
    // indexes were made, as in a database that grew from empty.
    void addMonthOfPersons()
    {
        dmod().runAction([](Transaction& t) {
            Statement day(t, QStringLiteral("insert into PUANTAJ (PKNO, TARIH) values (?, ?)"));
            Statement record(
                t, QStringLiteral("insert into GIRCIK (SIRA, PKNO, GTARIH, CTARIH) values (?, ?, ?, ?)"));
            int sira = 0;
            for (int person = 1001; person <= 1060; ++person)
                for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1)) {
                    day.setText(0, QString::number(person)).setDay(1, d).execute();
                    record.setInt(0, ++sira).setText(1, QString::number(person)).setDay(2, d).setDay(3, d);
                    record.execute();
                }
        });
    }

    // Each index's statistics: the suite's own ("I") and the engine's system ones ("S").
    QMap<QString, double> statistics(const QString& kind)
    {
        const ResultSet rows =
            dmod().read(QStringLiteral("select trim(RDB$INDEX_NAME), RDB$STATISTICS from RDB$INDICES "
                                       "where iif(coalesce(RDB$SYSTEM_FLAG, 0) = 0, 'I', 'S') = ?"),
                        {kind});
        QMap<QString, double> values;
        for (const QVariantList& row : rows.rows())
            values.insert(row[0].toString(), row[1].toDouble());
        return values;
    }

    QString planOf(const QString& sql)
    {
        Transaction t(dmod().database(), TransactionOptions::readOnly());
        return Statement(t, sql).plan();
    }

    void run(const QString& sql)
    {
        Transaction t(dmod().database());
        Statement(t, sql).execute();
        t.commit();
    }
};

// A small database shows what the benchmark shows on a big one: with the empty tables'
// statistics the engine reads a person's rows along a date index, after the recompute along
// the person's index. The recompute runs on an attachment of its own while the program's
// connection holds a transaction open, as at the program's end.
TEST_F(IndexStatisticsTest, RecomputedStatisticsLeadAStatementAboutOnePersonToThePersonsIndex)
{
    addMonthOfPersons();
    const QMap<QString, double> ownBefore = statistics(QStringLiteral("I"));
    const QMap<QString, double> systemBefore = statistics(QStringLiteral("S"));
    EXPECT_EQ(ownBefore.value(QStringLiteral("PUANTAJ_PKNO_TARIH")), 0.0);
    EXPECT_FALSE(planOf(kPersonDays).contains(QStringLiteral("PUANTAJ_PKNO_TARIH")))
        << planOf(kPersonDays).toStdString();
    EXPECT_FALSE(planOf(kPersonRecords).contains(QStringLiteral("GIRCIK_PKNO_GTARIH")))
        << planOf(kPersonRecords).toStdString();

    {
        Transaction open(dmod().database(), TransactionOptions::readOnly());
        Statement(open, QStringLiteral("select count(*) from PUANTAJ")).execute();
        recomputeIndexStatistics(*dmod().attachAgain());
    }

    EXPECT_EQ(planOf(kPersonDays), QStringLiteral("PLAN (PUANTAJ INDEX (PUANTAJ_PKNO_TARIH))"));
    EXPECT_EQ(planOf(kPersonRecords), QStringLiteral("PLAN (GIRCIK INDEX (GIRCIK_PKNO_GTARIH))"));

    // Every index of a table with rows has moved from the empty table's 0 to 1 / its distinct keys
    // (kept as a single-precision float).
    const QMap<QString, double> ownAfter = statistics(QStringLiteral("I"));
    EXPECT_FLOAT_EQ(float(ownAfter.value(QStringLiteral("PK_GIRCIK"))), 1.0f / 1860);
    EXPECT_FLOAT_EQ(float(ownAfter.value(QStringLiteral("PUANTAJ_PKNO_TARIH"))), 1.0f / 1860);
    const ResultSet tables = dmod().read(
        QStringLiteral("select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME) from RDB$INDICES I "
                       "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0"));
    int filled = 0;
    for (const QVariantList& row : tables.rows()) {
        const QString index = row[0].toString();
        const bool hasRows =
            dmod().readValue(QStringLiteral("select count(*) from ") + row[1].toString()).toInt() > 0;
        EXPECT_EQ(ownAfter.value(index) > 0, hasRows) << index.toStdString();
        filled += hasRows;
    }
    EXPECT_GT(filled, 5); // GIRCIK's, PUANTAJ's and some of the seeded tables'
    EXPECT_EQ(statistics(QStringLiteral("S")), systemBefore);
}

TEST_F(IndexStatisticsTest, NamesTheActiveIndexesOfTheSuitesTablesOnly)
{
    // A table whose key the engine named, and an index switched off.
    run(QStringLiteral("create table EKTABLO (KOD integer not null primary key)"));
    run(QStringLiteral("alter index GIRCIK_LIST_ORDER inactive"));
    Transaction t(dmod().database(), TransactionOptions::readOnly());
    const QStringList names = ownIndexNames(t);
    EXPECT_TRUE(names.contains(QStringLiteral("PK_GIRCIK")));
    EXPECT_TRUE(names.contains(QStringLiteral("PUANTAJ_PKNO_TARIH")));
    EXPECT_FALSE(names.contains(QStringLiteral("GIRCIK_LIST_ORDER")));
    for (const QString& name : names)
        EXPECT_FALSE(name.startsWith(QStringLiteral("RDB$"))) << name.toStdString();
    const int all =
        Sql::scalar(t, QStringLiteral("select count(*) from RDB$INDICES where RDB$SYSTEM_FLAG = 0 "
                                      "and RDB$INDEX_NAME not starting 'RDB$'"))
            .toInt();
    EXPECT_EQ(names.size(), all - 1);
}

// A recompute that fails changes nothing, the statistics it had done before the failure
// neither; rows committed before it stay.
TEST_F(IndexStatisticsTest, AFailureChangesNothing)
{
    addMonthOfPersons();
    run(QStringLiteral("create exception NO_STATISTICS 'no statistics'"));
    run(QStringLiteral("create trigger NO_STATISTICS before alter index as begin "
                       "if (rdb$get_context('DDL_TRIGGER', 'OBJECT_NAME') = 'PUANTAJ_TARIH_PKNO') then "
                       "exception NO_STATISTICS; end"));
    const QMap<QString, double> before = statistics(QStringLiteral("I"));

    EXPECT_THROW(recomputeIndexStatistics(*dmod().attachAgain()), DbError);

    EXPECT_EQ(statistics(QStringLiteral("I")), before);
    EXPECT_EQ(dmod().readValue(QStringLiteral("select count(*) from PUANTAJ")).toInt(), 1860);
}

} // namespace

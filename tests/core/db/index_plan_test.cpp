/*
 * Checks the plan clause that indexPlan() makes for a table and a list of indexes. The clause
 * comes back only if the indexes are all there, active and on that table; otherwise the text is
 * empty, so appending it to a statement does no harm.
 */
#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/db/index_plan.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "tests/support/fixture_database.h"

namespace {

class IndexPlanTest : public ::testing::Test, public FixtureTest {
protected:
    // Commits in its own transaction, so that one begun afterwards sees the change.
    void run(const QString& sql)
    {
        Transaction t(dmod().database());
        Statement(t, sql).execute();
        t.commit();
    }
};

TEST_F(IndexPlanTest, NamesItsIndexesOnlyWhileTheyAreThereAndActive)
{
    Transaction t(dmod().database(), TransactionOptions::readOnly());
    const QString select =
        QStringLiteral("select SIRA from GIRCIK where PKNO = ? and GTARIH between ? and ?");
    const QString plan = indexPlan(t, QStringLiteral("GIRCIK"), {QStringLiteral("GIRCIK_PKNO_GTARIH")});
    EXPECT_EQ(plan, QStringLiteral(" plan (GIRCIK index (GIRCIK_PKNO_GTARIH))"));
    // Preparing the statement shows that the engine accepts the clause and follows it.
    EXPECT_EQ(Statement(t, select + plan).plan(), QStringLiteral("PLAN (GIRCIK INDEX (GIRCIK_PKNO_GTARIH))"));
    // One unknown index empties the whole clause, as does an index of another table.
    EXPECT_EQ(
        indexPlan(t, QStringLiteral("GIRCIK"), {QStringLiteral("GIRCIK_PKNO_GTARIH"), QStringLiteral("YOK")}),
        QString());
    EXPECT_EQ(indexPlan(t, QStringLiteral("PUANTAJ"), {QStringLiteral("GIRCIK_PKNO_GTARIH")}), QString());
    t.commit();

    // A database whose index is switched off runs the statement as the engine plans it.
    run(QStringLiteral("alter index GIRCIK_PKNO_GTARIH inactive"));
    Transaction again(dmod().database(), TransactionOptions::readOnly());
    EXPECT_EQ(indexPlan(again, QStringLiteral("GIRCIK"), {QStringLiteral("GIRCIK_PKNO_GTARIH")}), QString());
}

TEST_F(IndexPlanTest, RefusesANameTheProgramDoesNotMake)
{
    Transaction t(dmod().database(), TransactionOptions::readOnly());
    // Names become part of the statement's text, so one with a bracket in it throws instead of
    // giving an empty clause.
    EXPECT_THROW(indexPlan(t, QStringLiteral("GIRCIK"), {QStringLiteral("X) plan (Y")}), DbError);
}

} // namespace

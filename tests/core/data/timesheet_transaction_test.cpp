/*
 * Checks that an action run in the data module's shared transaction is all or nothing: its rows
 * are committed when it returns, and rolled back when it throws, with the exception reaching the
 * caller. Both tests work on a fixture database of their own, insert holidays through one helper
 * and read the table back through the data module.
 */
#include "core/data/timesheet_transaction.h"

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "tests/support/fixture_database.h"

namespace {

void insertHoliday(Transaction& t, int code)
{
    Sql::execute(t, "insert into TATIL (KOD, AD) values (?, 'Bayram')", {code});
}

// A failed action leaves nothing in the shared transaction: the next action that commits
// it commits only its own rows.
TEST(TimesheetTransaction, AFailedActionIsRolledBackBeforeTheNextCommits)
{
    FixtureTest db;
    TDmod& d = db.dmod();
    EXPECT_THROW(runInTimesheetTransaction(d,
                                           [](Transaction& t) {
                                               insertHoliday(t, 1);
                                               insertHoliday(t, 1); // the key is taken
                                           }),
                 DbError);
    // The insert itself succeeds here; the action throws afterwards, so its row has to go although
    // the engine refused nothing.
    EXPECT_THROW(runInTimesheetTransaction(d,
                                           [](Transaction& t) -> int {
                                               insertHoliday(t, 2);
                                               throw DbError("refused");
                                           }),
                 DbError);
    EXPECT_EQ(runInTimesheetTransaction(d,
                                        [](Transaction& t) {
                                            insertHoliday(t, 3);
                                            return 3;
                                        }),
              3);
    const ResultSet rows = d.read("select KOD from TATIL order by KOD");
    // A row left behind by a failed action would have been committed along with code 3 and be
    // counted here.
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "KOD").toInt(), 3);
}

TEST(TimesheetTransaction, EachActionCommitsOnce)
{
    FixtureTest db;
    TDmod& d = db.dmod();
    runInTimesheetTransaction(d, [](Transaction& t) { insertHoliday(t, 1); });
    EXPECT_EQ(d.readValue("select count(*) from TATIL").toInt(), 1);
    runInTimesheetTransaction(d, [](Transaction& t) { insertHoliday(t, 2); });
    EXPECT_EQ(d.readValue("select count(*) from TATIL").toInt(), 2);
}

} // namespace

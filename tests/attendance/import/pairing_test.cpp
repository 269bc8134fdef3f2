/*
 * Checks how punches become entry and exit rows, by importing small files and comparing the rows
 * as text. In that text a dash stands for a missing side, and the number after the slash is the
 * minute of its own day, as in 17:00/1020. Without key mode the stored rows and the group's day
 * turn decide whether a punch is an entry or an exit; in key mode the key in the line decides.
 * Tests that loop over cases empty GIRCIK first, since rows left from one case would pair with the
 * next.
 */
#include "tests/attendance/import/import_fixture.h"

#include "attendance/import/stay_store.h"
#include "core/db/transaction.h"

namespace {

// Personnel punches stored as entries and exits of GIRCIK rows.
class PairingTest : public ImportTest {
protected:
    PairingTest()
    {
        addGroup(1, 6 * 60, 18 * 60, 0);       // day shift, day turn 00:00
        addGroup(2, 22 * 60, 6 * 60, 12 * 60); // night shift 22:00-06:00, day turn 12:00
        addPerson(1, QStringLiteral("0000000101"), 1);
        addPerson(2, QStringLiteral("0000000102"), 2);
    }
    // Differs from exit() in the key alone, which counts once setKeyMode(true) is set.
    static QByteArray entry(const char* card, const char* time, const QDate& day = kDay)
    {
        return line(card, time, day, "1");
    }
    static QByteArray exit(const char* card, const char* time, const QDate& day = kDay)
    {
        return line(card, time, day, "2");
    }
};

TEST_F(PairingTest, AutomaticDayShift)
{
    struct Case {
        int tolerance;
        QStringList expected;
        int repeated;
    };
    // 17:30 is 30 minutes after the stored exit. A tolerance of 30 still makes it a repeat; with
    // 29 it opens a new row.
    const Case cases[] = {
        {30, {"101 02.03 08:00/480 > 02.03 17:00/1020 001"}, 1},
        {29, {"101 02.03 08:00/480 > 02.03 17:00/1020 001", "101 02.03 17:30/1050 > - 001"}, 0},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("delete from GIRCIK"));
        const TransferOutcome outcome =
            transfer({line("101", "08:00"), line("101", "17:00"), line("101", "17:30")}, c.tolerance);
        EXPECT_EQ(stays(), c.expected) << c.tolerance;
        EXPECT_EQ(outcome.counters.repeatedCard, c.repeated) << c.tolerance;
    }
}

TEST_F(PairingTest, AutomaticNightShiftAcrossMidnight)
{
    // 05:30 on 3 March lies before the 12:00 day turn, so it still belongs to the shift begun on 2
    // March and closes its row.
    transfer({line("102", "22:00"), line("102", "05:30", kDay.addDays(1))});
    EXPECT_EQ(stays(), QStringList{"102 02.03 22:00/1320 > 03.03 05:30/330 001"});
}

TEST_F(PairingTest, AutomaticPunchAtTheDayTurnOpensANewRow)
{
    struct Case {
        const char* time;
        QStringList expected;
    };
    // The turn itself belongs to the new day: minute 719 still closes the night's row, minute 720
    // leaves it open and starts another.
    const Case cases[] = {
        {"11:59", {"102 02.03 22:00/1320 > 03.03 11:59/719 001"}},
        {"12:00", {"102 02.03 22:00/1320 > - 001", "102 03.03 12:00/720 > - 001"}},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("delete from GIRCIK"));
        transfer({line("102", "22:00"), line("102", c.time, kDay.addDays(1))});
        EXPECT_EQ(stays(), c.expected) << c.time;
    }
}

TEST_F(PairingTest, AutomaticPunchBeforeAnExitOnlyRowIsItsEntry)
{
    // Inserted by SQL because an automatic import would store a lone punch as an entry, not as an
    // exit.
    run(QStringLiteral("insert into GIRCIK (SIRA, PKNO, CTARIH, CDAKIKA, CSAAT, MKOD) values (1, ?, ?, 1020, "
                       "'17:00', '001')"),
        {QStringLiteral("0000000101"), kDay});
    transfer({line("101", "08:00")});
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001"});
}

TEST_F(PairingTest, KeyModeExitOnlyRowCompletedByALaterEarlierEntry)
{
    setKeyMode(true);
    // Two imports, so the entry has to find its exit among the stored rows and not among the lines
    // of its own file.
    transfer({exit("101", "17:00")});
    EXPECT_EQ(stays(), QStringList{"101 - > 02.03 17:00/1020 001"});
    transfer({entry("101", "08:00")});
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001"});
}

TEST_F(PairingTest, KeyModeExitClosesTheOpenRowOfTheDayBefore)
{
    setKeyMode(true);
    // Two rows are open when the exit comes. It closes the older one, from the day before, and the
    // 07:00 row stays open.
    transfer({entry("101", "20:00", kDay.addDays(-1)), entry("101", "07:00"), exit("101", "16:00")});
    EXPECT_EQ(stays(),
              (QStringList{"101 01.03 20:00/1200 > 02.03 16:00/960 001", "101 02.03 07:00/420 > - 001"}));
}

TEST_F(PairingTest, KeyModeEntryCompletesAnExitOnlyRowOfTheNextDay)
{
    setKeyMode(true);
    transfer({exit("101", "17:00", kDay.addDays(1))});
    // The entry looks ahead as well: the exit of 3 March is taken although 33 hours lie between
    // the two.
    transfer({entry("101", "08:00")});
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 03.03 17:00/1020 001"});
}

TEST_F(PairingTest, KeyModeKeysOtherThanEntryCodesAreExits)
{
    setKeyMode(true);
    // Key 9 makes 08:00 an exit without an entry. The 09:00 entry cannot complete that row, whose
    // exit is earlier, so it opens its own, which 10:00 closes.
    transfer(
        {line("101", "08:00", kDay, "9"), line("101", "09:00", kDay, "1"), line("101", "10:00", kDay, "2")});
    EXPECT_EQ(stays(),
              (QStringList{"101 - > 02.03 08:00/480 001", "101 02.03 09:00/540 > 02.03 10:00/600 001"}));
}

TEST_F(PairingTest, RoundingRulesMoveThePunchBeforeTheDuplicateTest)
{
    // Entries 07:45-08:15 go to 08:00 (target 08:00-08:01); exits 16:55-17:10 go to 17:00.
    run(QStringLiteral("insert into SAATYUV (KOD, DAKBAS, DAKBIT, DEGBASDAK, DEGBITDAK, TUR) "
                       "values (1, 465, 495, 480, 481, 'G')"));
    run(QStringLiteral("insert into SAATYUV (KOD, DAKBAS, DAKBIT, DEGBASDAK, DEGBITDAK, TUR) "
                       "values (2, 1015, 1030, 1020, 1021, 'C')"));
    // 07:50 is minute 470, within 465-495, and becomes 480; 17:08 is 1028, within 1015-1030, and
    // becomes 1020. Card 102 also lands on 08:00 and is still accepted: the duplicate test
    // compares punches of one person.
    const TransferOutcome outcome =
        transfer({line("101", "07:50"), line("101", "17:08"), line("102", "08:10")}, 5);
    EXPECT_EQ(stays(),
              (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001", "102 02.03 08:00/480 > - 001"}));
    EXPECT_EQ(outcome.counters.accepted, 3);
}

TEST_F(PairingTest, DuplicateTestAtTheToleranceEdge)
{
    struct Case {
        const char* time;
        int tolerance;
        bool repeated;
        int rows; // an entry before the exit completes its row
    };
    // The distance counts in both directions and the edge is included: 5 minutes is a repeat, 6 is
    // not. At 6 minutes the side matters: 07:54 fills the entry of the 08:00 exit, leaving one
    // row, while 08:06 comes after it and needs a second. Tolerance 0 still catches the same
    // minute.
    const Case cases[] = {
        {"08:05", 5, true, 1},  {"08:06", 5, false, 2}, {"07:55", 5, true, 1},
        {"07:54", 5, false, 1}, {"08:00", 0, true, 1},  {"08:01", 0, false, 2},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("delete from GIRCIK"));
        setKeyMode(true);
        transfer({exit("101", "08:00")}, c.tolerance);
        // An entry near a stored exit is a duplicate too.
        const TransferOutcome outcome = transfer({entry("101", c.time)}, c.tolerance);
        EXPECT_EQ(outcome.counters.repeatedCard, c.repeated ? 1 : 0) << c.time << " T=" << c.tolerance;
        EXPECT_EQ(stays().size(), c.rows) << c.time;
    }
}

TEST_F(PairingTest, EveryPunchOfTheFileIsStoredOnce)
{
    // A second import of the same lines meets them as duplicates.
    const QList<QByteArray> file = {line("101", "08:00"), line("101", "17:00")};
    EXPECT_EQ(transfer(file).counters.accepted, 2);
    // 08:00 meets the entry and 17:00 the exit of the same row, so both sides are searched for
    // duplicates.
    const TransferOutcome again = transfer(file);
    EXPECT_EQ(again.counters.accepted, 0);
    EXPECT_EQ(again.counters.repeatedCard, 2);
    EXPECT_EQ(stays().size(), 1);
}

} // namespace

namespace {

// A database that grew from empty has no index statistics: the lookup of a person's rows must
// still take his index, not read every person's rows of the days along the list's date index.
TEST_F(PairingTest, APersonsRowsAreLookedUpByHisIndex)
{
    Transaction t(dmod().database(), TransactionOptions::readOnly());
    const QString plan = StayStore(t).aroundPlan();
    // The plan is matched by index name, so renaming either index means changing this test. Both
    // checks are needed because Firebird can combine several indexes in one plan.
    EXPECT_TRUE(plan.contains(QStringLiteral("GIRCIK_PKNO_GTARIH"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("GIRCIK_LIST_ORDER"))) << plan.toStdString();
}

} // namespace

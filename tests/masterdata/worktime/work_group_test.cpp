/*
 * Checks how working groups turn typed clock times into stored minutes, find the shift of a given
 * minute, and are kept in GRUP. The WorkGroupRules tests are plain calculations: texts become
 * minutes, an end gets its place after its start, and an entry converted to a group and back has
 * to store the same values. The WorkGroupStoreTest cases cover the order of the checks on insert
 * and change, and what a delete takes along or is stopped by.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/data/data_module.h"
#include "masterdata/worktime/work_group.h"
#include "masterdata/worktime/work_group_store.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Times are minutes since midnight, and -1 stands for a time not given, here the default for the
// day-turn.
WorkGroupShift shift(const QString& name, int start, int end, int dayTurn = -1)
{
    return {name, start, end, dayTurn};
}

TEST(WorkGroupRules, MaskedClockTexts)
{
    // Only a fully blank mask is -1. Otherwise a blank position counts as the digit 0, so "8_:00"
    // is 80 hours, 4800 minutes, while "_8:00" is 8 hours. Nothing is limited to a real clock time
    // here: "99:99" is 6039.
    const struct {
        const char* text;
        int minutes;
    } cases[] = {{"__:__", -1},   {"00:00", 0},   {"08:30", 510}, {"23:59", 1439},        {"_8:00", 480},
                 {"8_:00", 4800}, {"08:3_", 510}, {"__:30", 30},  {"99:99", 99 * 60 + 99}};
    for (const auto& c : cases)
        EXPECT_EQ(MaskedClockToMinutes(c.text), c.minutes) << c.text;
}

TEST(WorkGroupRules, ShiftEndsOnTheStartsTimeline)
{
    // An end before its start belongs to the next day: 06:00 is 360, plus 1440 gives 1800. An
    // equal end is not moved. A start without an end runs to the last minute of the day, 1439, and
    // an end without a start is taken as typed.
    const struct {
        const char* start;
        const char* end;
        int stored;
    } cases[] = {{"22:00", "06:00", 1800}, {"08:00", "17:00", 1020}, {"08:00", "08:00", 480},
                 {"__:__", "06:00", 360},  {"08:00", "__:__", 1439}, {"__:__", "__:__", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ShiftEndMinutes(c.start, c.end), c.stored) << c.start << "-" << c.end;
}

TEST(WorkGroupRules, ShiftWindowIndexAndDayTurn)
{
    WorkGroup night;
    night.shifts[0] = shift("Gündüz", 480, 1019, 240);
    night.shifts[1] = shift("Gece", 1320, 1800, 600);
    // An unnamed window is no shift of the timesheet, but the import takes its day-turn.
    night.shifts[2] = shift("  ", 0, 1439, 5);
    // The index counts from 1, and 0 means no shift. A minute is tried as it is and a day later,
    // which is how 330 falls into the night shift. 361 becomes 1801, one past the end, and 1020 is
    // one past the day shift, so both get index 0 and the day-turn of the unnamed window.
    const struct {
        int minute;
        int index;
        int dayTurn;
    } cases[] = {
        {330, 2, 600},  // 05:30 through 330 + 1440 = 1770
        {1320, 2, 600}, // the start is inclusive
        {360, 2, 600},  // so is the end (1800 - 1440)
        {480, 1, 240},  {1019, 1, 240}, {1020, 0, 5}, {361, 0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShiftWindowIndex(night, c.minute), c.index) << c.minute;
        EXPECT_EQ(DayTurnOf(night, c.minute), c.dayTurn) << c.minute;
    }
    // With the third window gone, 1020 lies in no window at all and the day-turn falls back to 0.
    night.shifts[2] = {};
    EXPECT_EQ(DayTurnOf(night, 1020), 0);
    // A minute on the timeline past midnight.
    EXPECT_EQ(ShiftWindowIndex(night, 1770), 2);

    // Shifts 2 to 5 unnamed: every pair is shift 1.
    WorkGroup single;
    single.shifts[0] = shift("", 480, 1020);
    single.shifts[1] = shift(" ", 1320, 1800);
    // Read a day later, minute 100 is 1540 and lies inside the second window, but that window's
    // blank name keeps the answer at 1.
    EXPECT_EQ(ShiftWindowIndex(single, 100), 1);

    // An empty window never holds a minute.
    WorkGroup empty;
    empty.shifts[1] = shift("B", -1, -1, 99);
    // 1439 is among the minutes because -1 plus a full day is 1439; shifting an empty window by a
    // day must not make it match.
    for (int m : {0, 1, 1439})
        EXPECT_EQ(DayTurnOf(empty, m), 0);
}

TEST(WorkGroupRules, FieldsShownAndSavedAgainStoreTheSameValues)
{
    // One shift of each sort: two within the day, one over midnight, one with a start but no end,
    // and one left blank.
    WorkGroupEntry entry;
    entry.name = "Vardiyalı ";
    entry.shiftNames = {"Sabah", "Akşam", "Gece", "", ""};
    entry.startTexts = {"06:00", "14:00", "22:00", "08:00", "__:__"};
    entry.endTexts = {"14:00", "22:00", "06:00", "__:__", "__:__"};
    entry.dayTurnTexts = {"04:00", "__:__", "12:00", "__:__", "__:__"};
    entry.periodMinutes = 225 * 60;
    entry.dailyMinutes = 450;
    entry.terminalCode = " 7 ";

    const WorkGroup group = workGroupOf(entry);
    EXPECT_EQ(group.shifts[2].start, 1320);
    EXPECT_EQ(group.shifts[2].end, 1800);
    EXPECT_EQ(group.shifts[3].end, 1439);
    EXPECT_EQ(group.shifts[4].start, -1);
    EXPECT_EQ(group.shifts[4].end, -1);
    EXPECT_EQ(group.shifts[1].dayTurn, -1);
    // The terminal code loses its surrounding blanks, the name keeps its trailing one.
    EXPECT_EQ(group.terminalCode, "7");
    EXPECT_EQ(group.name, "Vardiyalı ");

    const WorkGroup again = workGroupOf(entryOf(group));
    // Compares the values meant for the columns, so a field that changes on its way through the
    // entry texts shows up wherever it is.
    EXPECT_EQ(again.columnValues(), group.columnValues());
}

// Hours above 23, and half-typed hours ("8_" is 80), are stored as computed; shown
// again they must read back the same minutes.
TEST(WorkGroupRules, TimesBeyondADayShownAndSavedAgain)
{
    // In the fourth case 30:00 is 1800 and 25:00 is 1500, so the end lies before its start
    // although both are beyond a day.
    const struct {
        const char* start;
        const char* end;
        const char* dayTurn;
    } cases[] = {{"8_:00", "17:00", "__:__"}, {"25:00", "__:__", "25:00"}, {"01:00", "25:00", "00:00"},
                 {"30:00", "25:00", "99:59"}, {"99:99", "__:__", "47:30"}, {"__:__", "50:00", "__:__"},
                 {"22:00", "06:00", "04:00"}};
    for (const auto& c : cases) {
        WorkGroupEntry entry;
        entry.name = "Gece";
        // The shifts not under test get blank masks, which read as -1.
        entry.startTexts.fill("__:__");
        entry.endTexts.fill("__:__");
        entry.dayTurnTexts.fill("__:__");
        entry.startTexts[0] = c.start;
        entry.endTexts[0] = c.end;
        entry.dayTurnTexts[0] = c.dayTurn;
        const WorkGroupShift stored = workGroupOf(entry).shifts[0];
        const WorkGroupShift again = workGroupOf(entryOf(workGroupOf(entry))).shifts[0];
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array{again.start, again.end, again.dayTurn}),
                  (std::array{stored.start, stored.end, stored.dayTurn}))
            << c.start << "-" << c.end << " " << c.dayTurn;
    }
}

class WorkGroupStoreTest : public MasterdataTest {
protected:
    // Valid in everything, so that a test can spoil one value and know which check has to answer.
    WorkGroup group(const QString& name)
    {
        WorkGroup g;
        g.name = name;
        g.periodMinutes = 180 * 60;
        g.dailyMinutes = 450;
        g.shifts[0] = shift("Gündüz", 480, 1020);
        return g;
    }
};

TEST_F(WorkGroupStoreTest, ChecksComeInTheirOrder)
{
    TDmod& d = db.dmod();
    using C = WorkGroups::Check;
    EXPECT_EQ(WorkGroups::insert(d, group("Merkez")), C::Ok);
    EXPECT_EQ(d.readValue("select KOD from GRUP where AD = 'Merkez'").toInt(), 1);

    // Breaks two rules at once. The blank name is reported first, then the taken one, and the
    // missing time only when the name is good. One zero among the two times is enough.
    WorkGroup noTime = group(" ");
    noTime.periodMinutes = 0;
    EXPECT_EQ(WorkGroups::insert(d, noTime), C::EmptyName);
    noTime.name = "Merkez";
    EXPECT_EQ(WorkGroups::insert(d, noTime), C::NameTaken);
    noTime.name = "Şube";
    EXPECT_EQ(WorkGroups::insert(d, noTime), C::MissingWorkingTime);
    noTime.periodMinutes = 60;
    noTime.dailyMinutes = 0;
    EXPECT_EQ(WorkGroups::insert(d, noTime), C::MissingWorkingTime);
    EXPECT_EQ(count("select count(*) from GRUP"), 1);

    EXPECT_EQ(WorkGroups::insert(d, group("Şube")), C::Ok);
    // A group may keep its own name; only a name held by another group counts as taken.
    EXPECT_EQ(WorkGroups::change(d, 1, "Merkez", group("Merkez")), C::Ok);
    EXPECT_EQ(WorkGroups::change(d, 1, "Merkez", group("Şube")), C::NameTaken);
    WorkGroup changed = group("Merkez 2");
    changed.periodMinutes = 0;
    EXPECT_EQ(WorkGroups::change(d, 1, "Merkez", changed), C::MissingWorkingTime);
    changed.periodMinutes = 60;
    EXPECT_EQ(WorkGroups::change(d, 1, "Merkez", changed), C::Ok);
    EXPECT_EQ(d.readValue("select TSAAT from GRUP where KOD = 1").toInt(), 60);
}

TEST_F(WorkGroupStoreTest, DeleteTakesItsPlansAndPersonsAlong)
{
    TDmod& d = db.dmod();
    WorkGroups::insert(d, group("A"));
    WorkGroups::insert(d, group("B"));
    // Rows for both groups, so that a delete reaching beyond group 2 would show in the counts.
    d.RunStatement("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values ('2024-01-02', 2, 1, 1)");
    d.RunStatement("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values ('2024-01-02', 1, 1, 1)");
    d.RunStatement("insert into PLANG (TARIH, GKOD, TTKOD) values ('2024-01-02', 2, 1)");
    d.RunStatement("insert into KIMLIK (PS, PKNO, ESDRM, GRUP) values (1, '1', 0, 2)");
    d.RunStatement("insert into KIMLIK (PS, PKNO, ESDRM, GRUP) values (2, '2', 0, 1)");

    // The result lists what still uses the group, and an empty list means it was deleted. Plans go
    // with it, whereas the person stays and only loses the group.
    EXPECT_TRUE(WorkGroups::remove(d, 2).isEmpty());
    EXPECT_EQ(count("select count(*) from GRUP"), 1);
    EXPECT_EQ(count("select count(*) from PLANA where GKOD = 2"), 0);
    EXPECT_EQ(count("select count(*) from PLANG"), 0);
    EXPECT_EQ(count("select count(*) from PLANA"), 1);
    EXPECT_EQ(count("select count(*) from KIMLIK where GRUP is null"), 1);

    // A new group under the freed code starts with nothing.
    WorkGroups::insert(d, group("C"));
    // The freed code 2 is given out again, which is why the delete must leave nothing behind: old
    // plans or persons would pass to the new group.
    EXPECT_EQ(count("select KOD from GRUP where AD = 'C'"), 2);
    EXPECT_EQ(count("select count(*) from KIMLIK where GRUP = 2"), 0);

    // Pay periods keep a group.
    d.RunStatement("insert into DONEM (KOD, AD, GRUP) values (1, 'Ocak', 1)");
    EXPECT_EQ(WorkGroups::remove(d, 1), QStringList{"Dönem tanımları"});
    // A refused delete leaves everything as it was, plans and persons included.
    EXPECT_EQ(count("select count(*) from GRUP"), 2);
    EXPECT_EQ(count("select count(*) from PLANA"), 1);
    EXPECT_EQ(count("select count(*) from KIMLIK where GRUP = 1"), 1);
}

} // namespace

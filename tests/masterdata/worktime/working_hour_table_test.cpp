/*
 * Checks how a work schedule moves between its typed form, WorkingHourEntry with clock texts and
 * payroll field names, and its stored form, WorkingHourTable with minutes and field codes. The
 * first tests run without a database: codeOf and nameOf replace the payroll field lookup, and
 * entries go through workingHourTableOf and back through entryOf. The later tests save through
 * WorkingHourTables and read PUANBILGI directly, so they cover the order of the checks, the codes
 * and the refusal to delete planned tables. The fixture inserts its payroll fields before any
 * schedule is saved, because the stored codes depend on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/organisation/payroll_field.h"
#include "masterdata/worktime/working_hour_store.h"
#include "masterdata/worktime/working_hour_table.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// An unknown or empty name gives 0. The codes match the order in which the store fixture below
// inserts the two fields.
qint64 codeOf(const QString& name)
{
    return name == "Normal" ? 1 : name == "Mesai" ? 2 : 0;
}
// Any other code gives a null name, which the orphan case relies on with code 9.
QString nameOf(qint64 code)
{
    return code == 1 ? "Normal" : code == 2 ? "Mesai" : QString();
}

// A day shift 08:00-17:00 with a band on "Normal", day from 06:00 to 06:00.
WorkingHourEntry dayShift(const QString& name = "Gündüz")
{
    WorkingHourEntry e;
    e.name = name;
    e.dayStart = "06:00";
    e.dayEnd = "06:00";
    e.shiftStart = "08:00";
    e.lateEntryTolerance = "08:10";
    e.earlyEntryTolerance = "07:30";
    e.shiftEnd = "17:00";
    e.earlyExitTolerance = "16:50";
    e.lateExitTolerance = "17:30";
    // The two numbers are the band's least and greatest minutes; 540 is the full nine hours from
    // 08:00 to 17:00.
    e.bands[0] = {"Normal", "08:00", "17:00", 0, 540};
    return e;
}

TEST(WorkingHourRules, ClockTimesLieOnTheDaysTimeline)
{
    const WorkingHourTable day = workingHourTableOf(dayShift(), codeOf);
    EXPECT_EQ(day.dayStart, 360);
    EXPECT_EQ(day.shiftStart, 480);
    EXPECT_EQ(day.shiftEnd, 1020);
    EXPECT_EQ(day.lateEntryTolerance, 490);
    EXPECT_EQ(day.earlyEntryTolerance, 450);
    EXPECT_EQ(day.dayEnd, 1800); // equal to the day start: a day of 24 hours
    EXPECT_EQ(day.bands[0].field, 1);

    // On the timeline a time earlier than the day start belongs to the next day and gains 1440
    // minutes. With the day starting at 20:00 = 1200, the shift start 22:00 stays 1320, while the
    // shift end 06:00 = 360 becomes 1800.
    WorkingHourEntry night = dayShift();
    night.dayStart = "20:00";
    // One minute after the start, so the end stays on the same day at 1201. Only an end equal to
    // or before the start moves on by a day.
    night.dayEnd = "20:01";
    night.shiftStart = "22:00";
    night.shiftEnd = "06:00";
    night.lateEntryTolerance = "20:00";
    night.bands[0] = {"Normal", "22:00", "06:00", 0, 0};
    // Both ends lie past midnight: 02:00 is 120 + 1440 = 1560 and 04:00 is 240 + 1440 = 1680.
    night.bands[1] = {"Mesai", "02:00", "04:00", 0, 0};
    night.bands[2] = {"Mesai", "__:__", "__:__", 0, 0};
    night.breaks[0] = {"Yemek", "23:30", "00:30"};
    night.breaks[1] = {"  ", "01:00", "01:30"};
    const WorkingHourTable n = workingHourTableOf(night, codeOf);
    EXPECT_EQ(n.dayStart, 1200);
    EXPECT_EQ(n.dayEnd, 1201);
    EXPECT_EQ(n.shiftStart, 1320);
    EXPECT_EQ(n.shiftEnd, 1800);
    EXPECT_EQ(n.lateEntryTolerance, 1200); // equal to the day start: unchanged
    EXPECT_EQ(n.bands[0].start, 1320);
    EXPECT_EQ(n.bands[0].end, 1800);
    EXPECT_EQ(n.bands[1].start, 1560);
    EXPECT_EQ(n.bands[1].end, 1680);
    // A chosen band with empty times: -1 before the day start, so 1439, and the end after it.
    EXPECT_EQ(n.bands[2].start, 1439);
    EXPECT_EQ(n.bands[2].end, 1439);
    // A break's end before its start lies a day on.
    EXPECT_EQ(n.breaks[0].start, 1410);
    EXPECT_EQ(n.breaks[0].end, 1470);
    // A name of nothing but spaces counts as no name, even though this break has both times.
    EXPECT_FALSE(n.breaks[1].name.has_value());
    EXPECT_FALSE(n.bands[3].field.has_value());
}

TEST(WorkingHourRules, ChecksOfTheTimesInTheirOrder)
{
    EXPECT_EQ(checkEntryTimes(dayShift()), WorkingHourCheck::Ok);
    // Member pointers let one loop empty each of the six entry and exit times in turn. The start
    // and end of the day are not among them.
    QString WorkingHourEntry::*const times[] = {
        &WorkingHourEntry::shiftStart,          &WorkingHourEntry::lateEntryTolerance,
        &WorkingHourEntry::earlyEntryTolerance, &WorkingHourEntry::shiftEnd,
        &WorkingHourEntry::earlyExitTolerance,  &WorkingHourEntry::lateExitTolerance};
    for (auto time : times) {
        WorkingHourEntry e = dayShift();
        e.*time = "__:__";
        // The band is emptied as well, so the expected result also proves that missing times are
        // reported before a missing band.
        e.bands[0] = {};
        EXPECT_EQ(checkEntryTimes(e), WorkingHourCheck::MissingEntryExit);
    }
    WorkingHourEntry noBand = dayShift();
    noBand.bands[0] = {};
    EXPECT_EQ(checkEntryTimes(noBand), WorkingHourCheck::NoPayBand);
    // The field name alone makes the band count; its times stay unset, and it need not be the
    // first band.
    noBand.bands[5].field = "Mesai";
    EXPECT_EQ(checkEntryTimes(noBand), WorkingHourCheck::Ok);
}

// Stored forms are compared rather than typed texts, so what must survive is the minutes and
// codes, not the spelling of a time.
TEST(WorkingHourRules, ShownAndSavedAgainIsTheSame)
{
    WorkingHourEntry night = dayShift("Gece");
    night.dayStart = "20:00";
    night.shiftStart = "22:00";
    night.shiftEnd = "06:00";
    night.bands[1] = {"Mesai", "02:00", "04:00", 30, 120};
    // Empty times count as -1, which lies before the day start of 1200, so both ends are stored as
    // 1439. Showing and saving the table again must give 1439 once more.
    night.bands[4] = {"Normal", "__:__", "__:__", 0, 0};
    night.thresholdField = "Mesai";
    night.thresholdMinutes = 450;
    night.breaks[7] = {"Çay", "03:00", "03:15"};
    night.requiredMinutes = 480;
    night.absencePenalty = 60;
    night.latePenaltyPercent = 150;
    night.missingPenaltyPercent = 999;
    night.earlyExitPenaltyPercent = 5;
    night.totalBased = true;

    for (const WorkingHourEntry& entry : {dayShift(), night}) {
        const WorkingHourTable stored = workingHourTableOf(entry, codeOf);
        const WorkingHourTable again = workingHourTableOf(entryOf(stored, nameOf), codeOf);
        EXPECT_EQ(again, stored) << entry.name.toStdString();
    }
    // A band whose payroll field is gone is shown empty.
    WorkingHourTable orphan = workingHourTableOf(dayShift(), codeOf);
    orphan.bands[0].field = 9;
    // Comparing with a default Band requires the times and minute limits to vanish along with the
    // name.
    EXPECT_EQ(entryOf(orphan, nameOf).bands[0], WorkingHourEntry::Band{});
}

// "COLUMN=value" of every stored column, readable in a failure.
std::vector<std::string> columnTexts(const WorkingHourTable& table)
{
    std::vector<std::string> out;
    for (const auto& [column, value] : table.columnValues())
        out.push_back((column + u'=' + value.toString()).toStdString());
    return out;
}

// Clock fields take hours above 23; such a time is stored as computed and must read
// back the same minutes when the table is shown and saved again.
TEST(WorkingHourRules, TimesBeyondADayShownAndSavedAgain)
{
    // Each case pushes one time past 23:59, such as a day start of 25:00 = 1500. In the last case
    // the day starts at 26:00 = 1560, so even an empty time moved on by a day, -1 + 1440 = 1439,
    // still lies before it.
    const struct {
        const char* field;
        std::function<void(WorkingHourEntry&)> set;
    } cases[] = {
        {"day start", [](WorkingHourEntry& e) { e.dayStart = "25:00"; }},
        {"day end", [](WorkingHourEntry& e) { e.dayEnd = "40:00"; }},
        {"shift start", [](WorkingHourEntry& e) { e.shiftStart = "30:00"; }},
        {"late exit", [](WorkingHourEntry& e) { e.lateExitTolerance = "55:00"; }},
        {"band start", [](WorkingHourEntry& e) { e.bands[0].start = "49:00"; }},
        {"band end", [](WorkingHourEntry& e) { e.bands[0].end = "49:00"; }},
        {"break",
         [](WorkingHourEntry& e) {
             e.breaks[0] = {"Yemek", "36:00", "99:59"};
         }},
        {"day start past every time",
         [](WorkingHourEntry& e) {
             e.dayStart = "26:00";
             e.breaks[0] = {"Çay", "__:__", "__:__"};
         }},
    };
    for (const auto& c : cases) {
        WorkingHourEntry entry = dayShift();
        c.set(entry);
        const WorkingHourTable stored = workingHourTableOf(entry, codeOf);
        EXPECT_EQ(columnTexts(workingHourTableOf(entryOf(stored, nameOf), codeOf)), columnTexts(stored))
            << c.field;
    }
}

// Gives each test a database with two payroll fields and no schedules.
class WorkingHourStoreTest : public MasterdataTest {
protected:
    void SetUp() override
    {
        PayrollField normal{0, "Normal", "N", "N", 100, 0};
        PayrollField overtime{0, "Mesai", "M", "M", 150, 1};
        // The order of the inserts matters: "Normal" gets code 1 and "Mesai" code 2, and the
        // expected CSEBA4 and SSKBA values rest on that.
        PayrollFields::insert(db.dmod(), normal);
        PayrollFields::insert(db.dmod(), overtime);
    }
    ResultSet stored() { return db.dmod().read("select * from PUANBILGI order by KOD"); }
};

TEST_F(WorkingHourStoreTest, SavedAndShownAgainIsIdentical)
{
    TDmod& d = db.dmod();
    WorkingHourEntry entry = dayShift();
    entry.bands[3] = {"Mesai", "17:00", "20:00", 30, 180};
    entry.thresholdField = "Mesai";
    entry.thresholdMinutes = 90;
    entry.breaks[0] = {"Öğle", "12:00", "12:30"};
    entry.countToNextDay = true;
    ASSERT_EQ(WorkingHourTables::insert(d, entry), WorkingHourCheck::Ok);

    ResultSet rows = stored();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "KOD").toInt(), 1);
    // Column numbers start at 1, so bands[3] is stored in CSEBA4.
    EXPECT_EQ(rows.value(0, "CSEBA4").toInt(), 2);
    EXPECT_EQ(rows.value(0, "SSKBA").toInt(), 2);
    // Unused bands and breaks are stored as null, not as 0 or an empty text.
    EXPECT_TRUE(rows.value(0, "CSEBA2").isNull());
    EXPECT_TRUE(rows.value(0, "MINSURE2").isNull());
    EXPECT_TRUE(rows.value(0, "MAD2").isNull());
    // The two flags are stored as 0 for false and -1 for true.
    EXPECT_EQ(rows.value(0, "HESTUR").toString(), "0");
    EXPECT_EQ(rows.value(0, "GUNKAY").toString(), "-1");

    const QList<WorkingHourTable> tables = WorkingHourTables::list(d);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0], WorkingHourTable::fromRow(rows, 0));
    const WorkingHourEntry shown = WorkingHourTables::entryOfTable(d, tables[0]);
    EXPECT_EQ(shown, entry);
    // The third argument is the table's present name. Saving under that same name must pass, so a
    // table does not clash with itself.
    ASSERT_EQ(WorkingHourTables::change(d, 1, entry.name, shown), WorkingHourCheck::Ok);
    const ResultSet again = stored();
    EXPECT_EQ(again.rows(), rows.rows());
}

TEST_F(WorkingHourStoreTest, ChecksAndCodes)
{
    TDmod& d = db.dmod();
    using C = WorkingHourCheck;
    // This entry fails every check at once: blank name, missing time, no band. The steps below
    // repair one fault at a time, so each result shows which check comes next.
    WorkingHourEntry noTimes = dayShift(" ");
    noTimes.shiftStart = "__:__";
    noTimes.bands[0] = {};
    EXPECT_EQ(WorkingHourTables::insert(d, noTimes), C::EmptyName);
    EXPECT_EQ(WorkingHourTables::insert(d, dayShift("A")), C::Ok);
    noTimes.name = "A";
    EXPECT_EQ(WorkingHourTables::insert(d, noTimes), C::NameTaken);
    noTimes.name = "B";
    EXPECT_EQ(WorkingHourTables::insert(d, noTimes), C::MissingEntryExit);
    noTimes.shiftStart = "08:00";
    EXPECT_EQ(WorkingHourTables::insert(d, noTimes), C::NoPayBand);
    EXPECT_EQ(WorkingHourTables::insert(d, dayShift("B")), C::Ok);
    // The refused inserts left no rows behind; just "A" and "B" are stored.
    EXPECT_EQ(count("select count(*) from PUANBILGI"), 2);

    // A change keeps the code the plans name.
    d.RunStatement("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values ('2024-03-01', 1, 1, 1)");
    WorkingHourEntry changed = dayShift("A2");
    changed.shiftStart = "09:00";
    EXPECT_EQ(WorkingHourTables::change(d, 1, "A", changed), C::Ok);
    // "B" belongs to the other table, so the change is refused and the row keeps "A2" and the
    // shift start 09:00 = 540 checked below.
    EXPECT_EQ(WorkingHourTables::change(d, 1, "A2", dayShift("B")), C::NameTaken);
    EXPECT_EQ(d.readValue("select IGIRISS from PUANBILGI where KOD = 1").toInt(), 540);
    EXPECT_EQ(d.readValue("select AD from PUANBILGI where KOD = 1").toString(), "A2");
}

TEST_F(WorkingHourStoreTest, PlannedTablesAreNotDeleted)
{
    TDmod& d = db.dmod();
    WorkingHourTables::insert(d, dayShift("A"));
    WorkingHourTables::insert(d, dayShift("B"));
    // Code 2 is table "B", the second one inserted.
    d.RunStatement("insert into PERPLANMES (TARIH, PKNO, MESAIKOD) values ('2024-03-01', '7', 2)");

    EXPECT_EQ(WorkingHourTables::remove(d, 2), QStringList{"Kişisel çalışma planı"});
    // Deleting everything is all or nothing: one planned table also keeps the unplanned "A", hence
    // the count of 2.
    EXPECT_EQ(WorkingHourTables::removeAll(d), QStringList{"Kişisel çalışma planı"});
    EXPECT_EQ(count("select count(*) from PUANBILGI"), 2);

    // Deleting the last table and saving another would give it the same code and the plan.
    EXPECT_TRUE(WorkingHourTables::remove(d, 1).isEmpty());
    d.RunStatement("delete from PERPLANMES");
    EXPECT_TRUE(WorkingHourTables::removeAll(d).isEmpty());
    EXPECT_EQ(count("select count(*) from PUANBILGI"), 0);
}

} // namespace

/*
 * Exercises the calculation of one person's wage row, from the run's settings and the person's
 * sums to the written columns. Each test builds both inputs, changes what its case is about, and
 * checks the row from rowOf or, by column name, a WrittenRow. Penalties and the period adjustment
 * move minutes between payroll fields, and an adjusted field is paid for its new minutes. Sums per
 * field match the run's fields by position, not by field number. Rows hold whole kuruş, written
 * columns lira.
 */
#include "payroll/wages/wage_step.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "tests/payroll/wages/wage_fixture.h"

using namespace WageTest;

namespace {

// A field earns minutes × rate × (100 + CARPAN) / 100. The kind decides the sign and the total:
// "N" joins the normal one, "M" the overtime one, and "B" is negative and joins neither. "B" with
// CALAN 1 and CARPAN 100 over 60 minutes gives 60 × 1.5 × 2 = 180, so -180.
TEST(WageStepTest, FieldWagesByKindRateAndFactor)
{
    // r = 30000 / 12000 = 2.5 per minute; the overtime rate is MSUCRET 90 per hour.
    const struct {
        const char* kind;
        int area;   // CALAN
        int factor; // CARPAN
        double salary;
        // Need not be whole kuruş: 30000 / 210 over two hours gives 285.71, while an hourly wage
        // rounded first to 142.86 would give 285.72.
        double hourly;
        int minutes;
        double wage;
        double normalTotal;
        double overtimeTotal;
    } cases[] = {
        {"N", 0, 0, 30000, 90, 600, 1500, 1500, 0},
        {"N", 0, 50, 30000, 90, 600, 2250, 2250, 0},
        {"M", 1, 50, 30000, 90, 120, 270, 0, 270}, // 120 × (1.5 + 0.75)
        {"M", 0, 50, 30000, 90, 120, 450, 0, 450}, // CALAN 0: the normal rate
        {"M", -1, 0, 30000, 90, 120, 180, 0, 180}, // CALAN none: the overtime rate
        {"N", 1, 0, 30000, 90, 60, 90, 90, 0},     // a normal field at the overtime rate
        {"B", 0, 0, 30000, 90, 600, -1500, 0, 0},  // rated as a negative wage, in no total
        {"B", 1, 100, 30000, 90, 60, -180, 0, 0},
        {"", 0, 0, 30000, 90, 600, 0, 0, 0}, // no kind: earns nothing
        {"X", 0, 0, 30000, 90, 600, 0, 0, 0},
        {"N", 0, 0, 17002.10, 90, 600, 850.11, 850.11, 0}, // 850.105 in whole kuruş
        {"B", 0, 0, 17002.10, 90, 600, -850.11, 0, 0},
        {"M", 1, 0, 30000, 30000.0 / 210, 120, 285.71, 0, 285.71}, // an hourly wage of many decimals
    };
    for (const auto& c : cases) {
        // field() takes the factor before the area, the reverse of the case table; both are int,
        // so a swap would still compile.
        const WageRunData r = run({field(4, c.kind, c.factor, c.area)});
        WagePersonSums p = person();
        p.pay.salary = c.salary;
        p.pay.overtimeHourly = c.hourly;
        p.timesheet.fields = {{c.minutes, 3}};
        const WageRow row = rowOf(r, p);
        const QString what = QStringLiteral("%1 CALAN %2 CARPAN %3 %4 minutes")
                                 .arg(QLatin1String(c.kind))
                                 .arg(c.area)
                                 .arg(c.factor)
                                 .arg(c.minutes);
        ASSERT_EQ(row.fields.size(), 1);
        EXPECT_EQ(row.fields[0], (WageFieldValue{c.minutes, 3, kurus(c.wage)})) << what.toStdString();
        EXPECT_EQ(row.normal.wage, kurus(c.normalTotal)) << what.toStdString();
        EXPECT_EQ(row.overtime.wage, kurus(c.overtimeTotal)) << what.toStdString();
    }
}

TEST(WageStepTest, NormalAndOvertimeTotals)
{
    const WageRunData r =
        run({field(1, "N"), field(2, "M", 50, 1), field(3, "N", 50), field(6, "B"), field(7, "M", 0, 1)});
    WagePersonSums p = person();
    // Overtime fields carry no days in the timesheet; a day given anyway is not totalled.
    p.timesheet.fields = {{9000, 20}, {120, 0}, {600, 2}, {60, 1}, {45, 1}};
    const WageRow row = rowOf(r, p);
    // Fields 1 and 3: 9000 × 2.5 = 22500 and 600 × 2.5 × 1.5 = 2250.
    EXPECT_EQ(row.normal, (WageFieldValue{9600, 22, kurus(22500 + 2250)}));
    // Fields 2 and 7: 120 × 1.5 × 1.5 = 270 and 45 × 1.5 = 67.5.
    EXPECT_EQ(row.overtime, (WageFieldValue{165, 0, kurus(270 + 67.5)}));
    const WrittenRow w(r, row);
    EXPECT_EQ(w["NCSaat"], "160:00");
    EXPECT_EQ(w["NCGun"].toInt(), 22);
    EXPECT_EQ(w["NCUcret"].toDouble(), 24750.0);
    EXPECT_EQ(w["FMSaat"], "02:45");
    EXPECT_EQ(w["FMUcret"].toDouble(), 337.5);
    // A "B" field keeps its own columns, here 60 × 2.5 as a negative wage, although neither total
    // counts it.
    EXPECT_EQ(w["Ucret6"].toDouble(), -150.0);
    EXPECT_EQ(w["Gun6"].toDouble(), 1.0);
}

TEST(WageStepTest, TotalsRoundedByTheRoundingRow)
{
    // 850.11 normal, 337.50 overtime.
    const WageRunData plain = run({field(1, "N"), field(2, "M", 50, 1), field(7, "M", 0, 1)});
    WagePersonSums p = person();
    // Moves only the normal total, to 850.105 and so 850.11; the overtime fields are paid by the
    // hourly wage.
    p.pay.salary = 17002.10;
    p.timesheet.fields = {{600, 1}, {120, 0}, {45, 0}};
    const struct {
        // The cases vary the last two members, the step in lira and the direction. "+" goes up to
        // the next multiple of the step, "-" down to the one below, and a multiple stays as it is:
        // 0.25 with "+" turns 850.11 into 850.25 and keeps 337.50, while 10 with "-" gives 850 and
        // 330.
        std::optional<ResultRounding> rounding;
        double normal;
        double overtime;
    } cases[] = {
        {std::nullopt, 850.11, 337.50},
        {ResultRounding{1, "+", 1, "+"}, 851, 338},
        {ResultRounding{1, "+", 1, "-"}, 850, 337},
        {ResultRounding{1, "+", 0.25, "+"}, 850.25, 337.50},
        {ResultRounding{1, "+", 10, "-"}, 850, 330},
        {ResultRounding{1, "+", 0.01, "+"}, 850.11, 337.50},
        {ResultRounding{1, "+", 0, "+"}, 850.11, 337.50}, // a step of 0 leaves the totals
    };
    for (const auto& c : cases) {
        WageRunData r = plain;
        r.rounding = c.rounding;
        const WageRow row = rowOf(r, p);
        const std::string what = c.rounding ? c.rounding->amountDirection.toStdString() + " " +
                                                  std::to_string(c.rounding->amountStep)
                                            : std::string("no rounding row");
        EXPECT_EQ(row.normal.wage, kurus(c.normal)) << what;
        EXPECT_EQ(row.overtime.wage, kurus(c.overtime)) << what;
        // The field wages themselves stay in whole kuruş, unrounded by the row.
        EXPECT_EQ(row.fields[0].wage, kurus(850.11)) << what;
    }
}

// Lost time and its penalties are priced alike at the normal rate and written as negative amounts:
// 480 × 2.5 = 1200 for the absence, 540 × 2.5 = 1350 for its penalty.
TEST(WageStepTest, AbsenceLatenessEarlyAndMissingMoney)
{
    const WageRunData r = run({field(1, "N")});
    WagePersonSums p = person();
    WageTimesheetSums& s = p.timesheet;
    s.absence = 480;
    s.absenceDays = 1;
    s.absencePenalty = 540;
    s.late = 20;
    s.lateDays = 2;
    s.latePenalty = 30;
    s.early = 15;
    s.earlyDays = 1;
    s.earlyPenalty = 0;
    s.missing = 61;
    s.missingDays = 3;
    s.missingPenalty = 90;
    const WrittenRow w(r, rowOf(r, p));
    const struct {
        const char* text;
        const char* amount;
        const char* days;
        // No value means a null column: the early penalty of 0 minutes has no text, while its
        // amount is written as 0.
        std::optional<QString> expectedText;
        double expectedAmount;
        int expectedDays;
    } cases[] = {
        {"DevS", "DevU", "DevG", QStringLiteral("08:00"), -1200, 1},
        {"DevCezaS", "DevCezaU", nullptr, QStringLiteral("09:00"), -1350, 0},
        {"GecS", "GecU", "GecG", QStringLiteral("00:20"), -50, 2},
        {"GecCezaS", "GecCezaU", nullptr, QStringLiteral("00:30"), -75, 0},
        {"ErS", "ErU", "ErG", QStringLiteral("00:15"), -37.5, 1},
        {"ErCezaS", "ErCezaU", nullptr, std::nullopt, 0, 0},
        {"EkS", "EkU", "EkG", QStringLiteral("01:01"), -152.5, 3},
        {"EkCezaS", "EkCezaU", nullptr, QStringLiteral("01:30"), -225, 0},
    };
    for (const auto& c : cases) {
        if (c.expectedText) {
            EXPECT_EQ(w[c.text], *c.expectedText) << c.text;
        } else {
            EXPECT_TRUE(w[c.text].isNull()) << c.text;
        }
        EXPECT_EQ(w[c.amount].toDouble(), c.expectedAmount) << c.amount;
        if (c.days) {
            EXPECT_EQ(w[c.days].toInt(), c.expectedDays) << c.days;
        }
    }
    // Absence, missing time, lateness and early leaving together.
    EXPECT_EQ(w["TopEks"], "09:36");
}

// The order of the chain matters. Absence, missing time, lateness and early leaving are first
// added to the EKAL field. The absence penalty is then taken from the DEVKESAL field; what that
// field cannot cover joins the other three penalties, and this sum is taken from KESAL1, KESAL2
// and KESAL3 in turn. No field goes below 0.
TEST(WageStepTest, PenaltyDeductionChain)
{
    // Fields 1, 2, 3, 9 of kind "N"; the minutes before and after the chain.
    const struct {
        const char* what;
        // In the first case field 9 gains 480 + 10 = 490. Field 2 covers 500 of the absence
        // penalty of 600; the open 100 and the lateness penalty of 50 make 150, which the emptied
        // field 2 cannot give, so field 3 falls from 1000 to 850.
        PenaltyFields gceza; // KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL
        // The fourth number belongs to field 9. Where EKAL and DEVKESAL both name it, 100 + 480 -
        // 540 leaves 40; taking the penalty first would leave 480.
        QList<int> before;   // fields 1, 2, 3, 9
        int absence, absencePenalty, missing, missingPenalty, late, latePenalty, early, earlyPenalty;
        // With cut fields 3, 3, 1 and 300 minutes to take, field 3 gives its 200, has nothing left
        // the second time, and field 1 gives the other 100.
        QList<int> after;
    } cases[] = {
        {"the absence penalty beyond its field joins the lateness penalty, taken from field 2, then 3",
         {2, 3, 0, 2, 9},
         {9000, 500, 1000, 0},
         480,
         600,
         0,
         0,
         10,
         50,
         0,
         0,
         {9000, 0, 850, 490}},
        {"the absence penalty absorbed by its field, the rest from the first cut field",
         {1, 3, 0, 2, 9},
         {9000, 500, 1000, 0},
         0,
         300,
         30,
         45,
         20,
         30,
         5,
         10,
         {8915, 200, 1000, 55}},
        {"a remainder no cut field absorbs is dropped",
         {1, 2, 3, 9, 0},
         {100, 50, 25, 10},
         0,
         500,
         0,
         0,
         0,
         0,
         0,
         0,
         {0, 0, 0, 0}},
        {"code 0 names no field: nothing added, nothing absorbed",
         {0, 0, 1, 0, 0},
         {1000, 0, 0, 0},
         480,
         100,
         60,
         20,
         30,
         10,
         0,
         0,
         {870, 0, 0, 0}},
        {"a code of no payroll field of the run acts as 0",
         {7, 1, 0, 8, 5},
         {1000, 0, 0, 0},
         480,
         100,
         0,
         0,
         0,
         0,
         0,
         0,
         {900, 0, 0, 0}},
        {"the absence is added before the absence penalty is taken from the same field",
         {0, 0, 0, 9, 9},
         {0, 0, 0, 100},
         480,
         540,
         0,
         0,
         0,
         0,
         0,
         0,
         {0, 0, 0, 40}},
        {"a field named twice gives once",
         {3, 3, 1, 0, 0},
         {1000, 0, 200, 0},
         0,
         0,
         0,
         300,
         0,
         0,
         0,
         0,
         {900, 0, 0, 0}},
        {"no penalty leaves the cut fields",
         {1, 2, 3, 1, 9},
         {1000, 500, 200, 0},
         0,
         0,
         20,
         0,
         0,
         0,
         0,
         0,
         {1000, 500, 200, 20}},
    };
    for (const auto& c : cases) {
        WageRunData r = run({field(1, "N"), field(2, "N"), field(3, "N"), field(9, "N")});
        r.penalties = c.gceza;
        WagePersonSums p = person();
        WageTimesheetSums& s = p.timesheet;
        s.fields = minutes({c.before[0], c.before[1], c.before[2], c.before[3]});
        s.absence = c.absence;
        s.absencePenalty = c.absencePenalty;
        s.missing = c.missing;
        s.missingPenalty = c.missingPenalty;
        s.late = c.late;
        s.latePenalty = c.latePenalty;
        s.early = c.early;
        s.earlyPenalty = c.earlyPenalty;
        const WageRow row = rowOf(r, p);
        QList<int> after;
        for (const WageFieldValue& f : row.fields)
            after << f.minutes;
        EXPECT_EQ(after, c.after) << c.what;
        // The sums themselves are written unchanged beside the fields.
        EXPECT_EQ(row.absencePenalty.minutes, c.absencePenalty) << c.what;
    }
}

// A shortage adds ACESAAT minutes and SSKACE days to field EBALAN. A surplus takes ACFSAAT minutes
// from field CBALAN, but its SSKACF days come off EBALAN: with both, field 1 ends at 20 + 1 - 2 =
// 19 days.
TEST(WageStepTest, PeriodAdjustment)
{
    // Field 1 normal work with 9000 minutes and 20 days, field 3 with 500 minutes and 2 days.
    const struct {
        const char* what;
        std::optional<WagePeriodAdjustment> donem; // KOD, ACESAAT, SSKACE, EBALAN, ACFSAAT, SSKACF, CBALAN
        WageFieldValue field1;
        WageFieldValue field3;
        // Shows the minutes of the DONEM row, not those really moved: a surplus of 600 against a
        // field holding 500 still reads -10:00 and costs 600 × 2.5 = 1500.
        QString text;
        double amount;
        // Starts at 26, and shortage days are subtracted just like surplus days. When both are
        // given only the surplus counts: 26 - 2 = 24, not 23.
        int sskDays;
        qint64 period;
    } cases[] = {
        {"a shortage of 480 minutes and 1 day on field 1",
         WagePeriodAdjustment{4, 480, 1, 1, 0, 0, 3},
         {9480, 21, kurus(23700)},
         {500, 2, kurus(1250)},
         QStringLiteral("08:00"),
         1200,
         25,
         4},
        {"a surplus of 120 minutes and 1 day from field 3; the days come off the shortage field",
         WagePeriodAdjustment{5, 0, 0, 1, 120, 1, 3},
         {9000, 19, kurus(22500)},
         {380, 2, kurus(950)},
         QStringLiteral("-02:00"),
         -300,
         25,
         5},
        {"a surplus larger than its field leaves 0",
         WagePeriodAdjustment{6, 0, 0, 1, 600, 0, 3},
         {9000, 20, kurus(22500)},
         {0, 2, 0},
         QStringLiteral("-10:00"),
         -1500,
         26,
         6},
        {"shortage and surplus: both move minutes, the surplus is shown",
         WagePeriodAdjustment{7, 480, 1, 1, 120, 2, 3},
         {9480, 19, kurus(23700)},
         {380, 2, kurus(950)},
         QStringLiteral("-02:00"),
         -300,
         24,
         7},
        {"no DONEM row: nothing moves, a zero adjustment is shown",
         std::nullopt,
         {9000, 20, kurus(22500)},
         {500, 2, kurus(1250)},
         QStringLiteral("00:00"),
         0,
         26,
         0},
        {"fields of no payroll field of the run take nothing",
         WagePeriodAdjustment{8, 480, 1, 0, 120, 1, 12},
         {9000, 20, kurus(22500)},
         {500, 2, kurus(1250)},
         QStringLiteral("-02:00"),
         -300,
         25,
         8},
    };
    for (const auto& c : cases) {
        const WageRunData r = run({field(1, "N"), field(3, "N")});
        WagePersonSums p = person();
        p.timesheet.fields = {{9000, 20}, {500, 2}};
        p.timesheet.sskDays = 26;
        p.adjustment = c.donem;
        const WageRow row = rowOf(r, p);
        ASSERT_EQ(row.fields.size(), 2);
        EXPECT_EQ(row.fields[0], c.field1) << c.what;
        EXPECT_EQ(row.fields[1], c.field3) << c.what;
        EXPECT_EQ(row.adjustmentText, c.text) << c.what;
        EXPECT_EQ(row.adjustment, kurus(c.amount)) << c.what;
        EXPECT_EQ(row.sskDays, c.sskDays) << c.what;
        EXPECT_EQ(row.period, c.period) << c.what;
    }
}

// The part runs from the later of hire date and period start to the earlier of leaving date and
// period end; a null date sets no limit. The end is not held at the start, so leaving before the
// period gives an end that precedes it.
TEST(WageStepTest, PersonsPartOfThePeriod)
{
    const struct {
        const char* what;
        QDate hire;
        QDate leaving;
        QDate from;
        QDate to;
        // False as soon as one date cuts a day off; hire on the first day and leaving on the last
        // cut nothing.
        bool whole;
    } cases[] = {
        {"no dates", {}, {}, kStart, kEnd, true},
        {"hired before, left after", {2020, 1, 6}, {2024, 4, 2}, kStart, kEnd, true},
        {"hired on the first day, left on the last", kStart, kEnd, kStart, kEnd, true},
        {"hired on the 10th", {2024, 3, 10}, {}, {2024, 3, 10}, kEnd, false},
        {"left on the 20th", {}, {2024, 3, 20}, kStart, {2024, 3, 20}, false},
        {"left before the period", {}, {2024, 2, 10}, kStart, {2024, 2, 10}, false},
    };
    for (const auto& c : cases) {
        TimesheetPerson who;
        who.hireDate = c.hire;
        who.leavingDate = c.leaving;
        const WagePart part = PersonPart(who, kStart, kEnd);
        EXPECT_EQ(part.from, c.from) << c.what;
        EXPECT_EQ(part.to, c.to) << c.what;
        EXPECT_EQ(part.wholePeriod, c.whole) << c.what;
    }
}

TEST(WageStepTest, HiredMidPeriodGetsNoAdjustment)
{
    const WageRunData r = run({field(1, "N")});
    WagePersonSums p = person();
    // A hire inside the period switches the adjustment off. Over the whole period the row would
    // hold 6600 + 480 = 7080 minutes, 16 days and 14 SSK days. The period code is taken over
    // either way.
    p.person.hireDate = QDate(2024, 3, 10);
    p.timesheet.fields = {{6600, 15}};
    p.timesheet.sskDays = 15;
    p.adjustment = WagePeriodAdjustment{4, 480, 1, 1, 0, 0, 0};
    const WageRow row = rowOf(r, p);
    EXPECT_EQ(row.fields[0], (WageFieldValue{6600, 15, kurus(16500)}));
    EXPECT_EQ(row.adjustment, 0);
    EXPECT_EQ(row.sskDays, 15);
    EXPECT_EQ(row.period, 4);
    const WrittenRow w(r, row);
    // Empty, unlike the 00:00 that a person present for the whole period gets without a DONEM row.
    EXPECT_EQ(w["AyS"], QString());
    EXPECT_FALSE(w["AyS"].isNull());
    EXPECT_EQ(w["AyU"].toDouble(), 0.0);
}

// The sign of a kind's sum, not of its single items, chooses between deductions and earnings: 100
// and -30.5 of kind 5 give 69.5 earned and nothing deducted.
TEST(WageStepTest, ExtraItemsByKind)
{
    const struct {
        const char* what;
        QList<WageExtraSum> items;
        // One entry per kind of the run, in its order. No value means that the kind had no items,
        // which is kept apart from items that sum to 0.
        QList<std::optional<double>> columns; // EX3, EX5, EX7
        double deductions;
        double earnings;
    } cases[] = {
        {"two kinds of -250 and 400", {{3, -250}, {5, 400}}, {-250, 400, std::nullopt}, -250, 400},
        {"no items", {}, {std::nullopt, std::nullopt, std::nullopt}, 0, 0},
        {"a kind whose items sum to 0 is written and earns", {{7, 0}}, {std::nullopt, std::nullopt, 0}, 0, 0},
        {"a kind given twice is summed", {{5, 100}, {5, -30.5}}, {std::nullopt, 69.5, std::nullopt}, 0, 69.5},
        {"two deductions", {{3, -100}, {7, -0.25}}, {-100, std::nullopt, -0.25}, -100.25, 0},
        {"a sum with binary noise is whole kuruş",
         {{5, 0.1 + 0.2}},
         {std::nullopt, 0.3, std::nullopt},
         0,
         0.3},
        {"a kind the run does not know has no column and counts nowhere",
         {{9, -500}, {5, 10}},
         {std::nullopt, 10, std::nullopt},
         0,
         10},
    };
    for (const auto& c : cases) {
        const WageRunData r = run({field(1, "N")}, {3, 5, 7});
        WagePersonSums p = person();
        p.extras = c.items;
        const WageRow row = rowOf(r, p);
        QList<std::optional<qint64>> expected;
        for (const std::optional<double>& column : c.columns)
            expected << (column ? std::optional<qint64>(kurus(*column)) : std::nullopt);
        EXPECT_EQ(row.extras, expected) << c.what;
        EXPECT_EQ(row.extraDeductions, kurus(c.deductions)) << c.what;
        EXPECT_EQ(row.extraEarnings, kurus(c.earnings)) << c.what;
    }
}

TEST(WageStepTest, TravelMealAndPayments)
{
    const WageRunData r = run({field(1, "N")});
    WagePersonSums p = person();
    p.pay.travelPerDay = 12.5;
    p.pay.mealPerDay = 35.75;
    // Travel and meals are both paid per day with a punch: 21 × 12.5 = 262.5 and 21 × 35.75 =
    // 750.75.
    p.timesheet.daysWithPunch = 21;
    p.payment = {10000.5, 250};
    const WrittenRow w(r, rowOf(r, p));
    EXPECT_EQ(w["YolU"].toDouble(), 262.5);
    EXPECT_EQ(w["YemekU"].toDouble(), 750.75);
    EXPECT_EQ(w["NCOdenen"].toDouble(), 10000.5);
    EXPECT_EQ(w["FMOdenen"].toDouble(), 250.0);
    EXPECT_EQ(w["Devir"].toDouble(), 0.0);
}

TEST(WageStepTest, PersonWithoutTimesheetRows)
{
    const WageRunData r = run({field(1, "N"), field(2, "M", 50, 1)}, {3});
    WagePersonSums p = person();
    p.pay.travelPerDay = 12.5;
    p.extras = {{3, -250}};
    p.payment = {5000, 0};
    // The shortage goes to field 1 even without a day of work there, and earns 480 × 2.5 = 1200.
    p.adjustment = WagePeriodAdjustment{4, 480, 1, 1, 0, 0, 2};
    const WageRow row = rowOf(r, p);
    // All sums 0, but the whole-period adjustment lands on field 1.
    EXPECT_EQ(row.fields, (QList<WageFieldValue>{{480, 1, kurus(1200)}, {0, 0, 0}}));
    const WrittenRow w(r, row);
    for (const char* text : {"Saat2", "DevS", "DevCezaS", "GecS", "GecCezaS", "ErS", "ErCezaS", "EkS",
                             "EkCezaS", "FMSaat", "TopEks", "calsursaat", "topsursaat"})
        EXPECT_TRUE(w[text].isNull()) << text;
    for (const char* amount :
         {"Ucret2", "DevU", "DevCezaU", "GecU", "ErU", "EkU", "FMUcret", "YolU", "YemekU", "FMOdenen"})
        EXPECT_EQ(w[amount].toDouble(), 0.0) << amount;
    for (const char* count : {"DevG", "GecG", "ErG", "EkG", "calsurdak", "topsurdak"})
        EXPECT_EQ(w[count].toInt(), 0) << count;
    EXPECT_EQ(w["NCSaat"], "08:00");
    EXPECT_EQ(w["NCUcret"].toDouble(), 1200.0);
    EXPECT_EQ(w["AyS"], "08:00");
    EXPECT_EQ(w["AyU"].toDouble(), 1200.0);
    // The shortage day is subtracted from 0 SSK days, and the result may go below zero.
    EXPECT_EQ(w["SSKG"].toInt(), -1);
    EXPECT_EQ(w["EX3"].toDouble(), -250.0);
    EXPECT_EQ(w["EkKes"].toDouble(), -250.0);
    EXPECT_EQ(w["NCOdenen"].toDouble(), 5000.0);
}

TEST(WageStepTest, RequiredAndPresenceSumsAbove32767AreWrittenInFull)
{
    const WageRunData r = run({field(1, "N")});
    WagePersonSums p = person();
    // Above 32767, the largest signed 16-bit value, so a narrowing on the way to the columns would
    // show. The 40001 minutes below are 666 hours and 41 minutes.
    p.timesheet.required = 33000;
    p.timesheet.presence = 40001;
    p.timesheet.fields = {{40001, 23}};
    const WageRow row = rowOf(r, p);
    EXPECT_EQ(row.required, 33000);
    EXPECT_EQ(row.presence, 40001);
    const WrittenRow w(r, row);
    EXPECT_EQ(w["calsurdak"].toInt(), 33000);
    EXPECT_EQ(w["calsursaat"], "550:00");
    EXPECT_EQ(w["topsurdak"].toInt(), 40001);
    EXPECT_EQ(w["topsursaat"], "666:41");
    EXPECT_EQ(w["Saat1"], "666:41");
}

// The rate divides the salary by the working minutes of the group's period, so without a positive
// number there is none. RunWageStep then returns an empty optional instead of throwing, and the
// caller can go on with the next person.
TEST(WageStepTest, PersonsThatCannotBeRated)
{
    const WageRunData r = run({field(1, "N")});
    const struct {
        const char* what;
        std::optional<int> periodMinutes;
        bool rated;
    } cases[] = {
        {"no row of the work group", std::nullopt, false},
        {"a period working time of 0", 0, false},
        {"a negative period working time", -1, false},
        {"one minute", 1, true},
    };
    for (const auto& c : cases) {
        WagePersonSums p = person();
        p.timesheet.fields = {{600, 1}};
        p.groupPeriodMinutes = c.periodMinutes;
        EXPECT_EQ(RunWageStep(r, p).has_value(), c.rated) << c.what;
    }
}

TEST(WageStepTest, FieldSumsMustMatchTheRunsFields)
{
    const WageRunData r = run({field(1, "N"), field(2, "M")});
    WagePersonSums p = person();
    // One sum for two fields: matching goes by position, so a list of the wrong length is refused
    // rather than paid on the wrong field.
    p.timesheet.fields = minutes({600});
    EXPECT_THROW(RunWageStep(r, p), std::invalid_argument);
    p.pay.salary = std::numeric_limits<double>::quiet_NaN();
    // An empty list is accepted as a person without timesheet rows, so it is the salary that fails
    // here, even with no minutes to pay.
    p.timesheet.fields.clear();
    EXPECT_THROW(RunWageStep(r, p), std::range_error);
}

} // namespace

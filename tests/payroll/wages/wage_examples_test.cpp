/*
 * Checks the wage calculation of RunWageStep in memory, with a table of examples and the column
 * values each should give. For each example the loop builds a fresh run and person, lets setUp
 * adjust them, calculates the row and looks up the written values by column name. Hours are
 * written as "hh:mm" texts next to their amounts, and the comparison keeps a null, an empty text
 * and a zero apart.
 */
#include "payroll/wages/wage_step.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "tests/payroll/wages/wage_fixture.h"

using namespace WageTest;

namespace {

// The worked examples of the wage run, each checked in the columns as they are written.
// The person is rated at r = 30000 / 12000 = 2.5 per minute, with MSUCRET 90 per hour.
struct Example {
    // Goes into the failure messages, the only way to tell which example failed, as they share one
    // test.
    const char* what;
    QList<PayrollField> fields;
    // Each kind listed gets its own EX column in the row, even when the person has no item of that
    // kind.
    QList<qint64> extraKinds;
    // Called after the builders of the fixture, so it needs to set only what differs from the
    // default run and person.
    std::function<void(WageRunData&, WagePersonSums&)> setUp;
    // Columns left out of this list are not checked.
    QList<std::pair<const char*, QVariant>> written; // column, value; an invalid value: null
};

QVariant none()
{
    return QVariant();
}

// The value holds a QString, which makes expectWritten compare as text. An empty text is still a
// valid value and so differs from none().
QVariant text(const char* value)
{
    return QString::fromUtf8(value);
}

// The type of the expected value picks the comparison: invalid asks for a null, a QString for
// equal text, anything else for an equal number.
void expectWritten(const WrittenRow& row, const char* column, const QVariant& expected, const char* what)
{
    // Looking up a column the row lacks is itself a test failure, so a misspelt name cannot pass
    // as a null.
    const QVariant value = row[column];
    if (!expected.isValid()) {
        EXPECT_FALSE(value.isValid())
            << what << ": " << column << " holds " << value.toString().toStdString();
    } else if (expected.typeId() == QMetaType::QString) {
        ASSERT_TRUE(value.isValid()) << what << ": " << column << " is null";
        EXPECT_EQ(value.toString(), expected.toString()) << what << ": " << column;
    } else {
        // A null converts to 0, so without this check it would pass where 0 is expected. The
        // assertion leaves just this function, and the next columns are still compared.
        ASSERT_TRUE(value.isValid()) << what << ": " << column << " is null";
        EXPECT_EQ(value.toDouble(), expected.toDouble()) << what << ": " << column;
    }
}

TEST(WageExamplesTest, WorkedExamples)
{
    const Example examples[] = {
        {"a person with no timesheet rows: sums 0, texts null, items, payments and the adjustment stay",
         {field(1, "N"), field(2, "M", 50, 1)},
         {3},
         [](WageRunData&, WagePersonSums& p) {
             // Only the adjustment gives time here: 480 minutes are "08:00" and 480 * 2.5 = 1200.
             // Its one day raises Gun1 to 1 and lowers SSKG to 0 - 1 = -1, with no floor at zero,
             // yet earns no travel or meal money.
             p.pay.travelPerDay = 12.5;
             p.pay.mealPerDay = 30;
             p.extras = {{3, -250}};
             p.payment = {5000, 100};
             p.adjustment = WagePeriodAdjustment{4, 480, 1, 1, 0, 0, 0};
         },
         {{"Donem", 4},
          {"Saat1", text("08:00")},
          {"Gun1", 1},
          {"Ucret1", 1200},
          {"Saat2", none()},
          {"Gun2", 0},
          {"Ucret2", 0},
          {"DevS", none()},
          {"DevU", 0},
          {"DevG", 0},
          {"DevCezaS", none()},
          {"DevCezaU", 0},
          {"GecS", none()},
          {"GecU", 0},
          {"ErS", none()},
          {"ErU", 0},
          {"EkS", none()},
          {"EkU", 0},
          {"NCSaat", text("08:00")},
          {"NCGun", 1},
          {"NCUcret", 1200},
          {"FMSaat", none()},
          {"FMUcret", 0},
          {"EX3", -250},
          {"EkKes", -250},
          {"EkKaz", 0},
          {"AyS", text("08:00")},
          {"AyU", 1200},
          {"YolU", 0},
          {"YemekU", 0},
          {"NCOdenen", 5000},
          {"FMOdenen", 100},
          {"SSKG", -1},
          {"TopEks", none()},
          {"Devir", 0},
          {"calsursaat", none()},
          {"calsurdak", 0},
          {"topsursaat", none()},
          {"topsurdak", 0}}},
        {"a person hired on the 10th: no adjustment, AyS empty, AyU 0",
         {field(1, "N")},
         {},
         [](WageRunData&, WagePersonSums& p) {
             // The hire date lies after the period's start on 1 March, so the adjustment is
             // dropped though Donem is still written: 6600 minutes stay "110:00" and give 6600 *
             // 2.5 = 16500, and SSKG stays 15.
             p.person.hireDate = QDate(2024, 3, 10);
             p.timesheet.fields = {{6600, 15}};
             p.timesheet.sskDays = 15;
             p.adjustment = WagePeriodAdjustment{4, 480, 1, 1, 0, 0, 0};
         },
         {{"Donem", 4},
          {"Saat1", text("110:00")},
          {"Gun1", 15},
          {"Ucret1", 16500},
          {"NCUcret", 16500},
          {"AyS", text("")},
          {"AyU", 0},
          {"SSKG", 15}}},
        {"r = 2.5: 600 minutes of kind N at CARPAN 0 and 50, 120 minutes of kind M at MSUCRET 90 and "
         "CARPAN 50",
         {field(1, "N"), field(2, "N", 50), field(3, "M", 50, 1)},
         {},
         [](WageRunData&, WagePersonSums& p) {
             // CARPAN is a surcharge in percent: 600 * 2.5 = 1500, and with 50 it is 2250. Kind M
             // uses 90 / 60 = 1.5 per minute, so 120 * 1.5 * 1.5 = 270. Kind N adds up in the NC
             // columns and kind M in the FM columns.
             p.timesheet.fields = {{600, 1}, {600, 1}, {120, 0}};
         },
         {{"Saat1", text("10:00")},
          {"Ucret1", 1500},
          {"Saat2", text("10:00")},
          {"Ucret2", 2250},
          {"Saat3", text("02:00")},
          {"Ucret3", 270},
          {"NCSaat", text("20:00")},
          {"NCGun", 2},
          {"NCUcret", 3750},
          {"FMSaat", text("02:00")},
          {"FMUcret", 270}}},
        {"an absence of 480 minutes at r = 2.5",
         {field(1, "N")},
         {},
         [](WageRunData&, WagePersonSums& p) {
             // 480 * 2.5 = 1200 is written as a negative amount, while the hours in DevS and
             // TopEks stay positive.
             p.timesheet.absence = 480;
             p.timesheet.absenceDays = 1;
         },
         {{"DevS", text("08:00")}, {"DevU", -1200}, {"DevG", 1}, {"TopEks", text("08:00")}}},
        {"GCEZA EKAL 9, DEVKESAL 2, KESAL1 2, KESAL2 3: the absence penalty of 600 against 500 "
         "carries 100, with a lateness penalty of 50 P = 150 comes from field 3",
         {field(1, "N"), field(2, "N"), field(3, "N"), field(9, "N")},
         {},
         [](WageRunData& r, WagePersonSums& p) {
             // The values stand for KESAL1, KESAL2, KESAL3, DEVKESAL and EKAL. Field 2 gives up
             // all its 500 minutes, and field 3 falls from 1000 to 850, which is "14:10" and 2125.
             // The 10 late minutes are added to field 9 for 25, and GecU takes the same 25 off.
             r.penalties = {2, 3, 0, 2, 9};
             // Sums match the fields by position, not by code, so the fourth entry belongs to
             // field 9.
             p.timesheet.fields = minutes({9000, 500, 1000, 0});
             p.timesheet.absencePenalty = 600;
             p.timesheet.latePenalty = 50;
             p.timesheet.late = 10;
         },
         {{"Saat1", text("150:00")},
          {"Saat2", none()},
          {"Ucret2", 0},
          {"Saat3", text("14:10")},
          {"Ucret3", 2125},
          {"Saat9", text("00:10")},
          {"Ucret9", 25},
          {"DevCezaS", text("10:00")},
          {"DevCezaU", -1500},
          {"GecS", text("00:10")},
          {"GecU", -25},
          {"GecCezaS", text("00:50")},
          {"GecCezaU", -125},
          {"NCSaat", text("164:20")},
          {"NCUcret", 22500 + 2125 + 25}}},
        {"DONEM with a shortage of 480 minutes and 1 day on field 1, no surplus",
         {field(1, "N")},
         {},
         [](WageRunData&, WagePersonSums& p) {
             // 9000 + 480 = 9480 minutes are "158:00" and 23700, the days go from 20 to 21 and
             // SSKG from 26 to 25. AyS and AyU repeat the adjustment's share, which Ucret1 already
             // contains.
             p.timesheet.fields = {{9000, 20}};
             p.timesheet.sskDays = 26;
             p.adjustment = WagePeriodAdjustment{4, 480, 1, 1, 0, 0, 0};
         },
         {{"Donem", 4},
          {"Saat1", text("158:00")},
          {"Gun1", 21},
          {"Ucret1", 23700},
          {"AyS", text("08:00")},
          {"AyU", 1200},
          {"SSKG", 25}}},
        {"two kinds of extra items summing to -250 and 400",
         {field(1, "N")},
         {3, 5, 7},
         [](WageRunData&, WagePersonSums& p) {
             // Both items of kind 3 add up to -250 in one column. Kind 7 has no item and stays
             // null rather than 0.
             p.extras = {{3, -100}, {5, 400}, {3, -150}};
         },
         {{"EX3", -250}, {"EX5", 400}, {"EX7", none()}, {"EkKes", -250}, {"EkKaz", 400}}},
        {"period sums of CALSURDAK above 32767 minutes are written in full",
         {field(1, "N")},
         {},
         [](WageRunData&, WagePersonSums& p) {
             // Both values exceed a signed 16-bit number. 32768 minutes are 546 hours and 8
             // minutes, so the hours need more than two digits.
             p.timesheet.required = 33000;
             p.timesheet.presence = 32768;
         },
         {{"calsursaat", text("550:00")},
          {"calsurdak", 33000},
          {"topsursaat", text("546:08")},
          {"topsurdak", 32768}}},
    };
    for (const Example& e : examples) {
        WageRunData r = run(e.fields, e.extraKinds);
        WagePersonSums p = person();
        e.setUp(r, p);
        const std::optional<WageRow> row = RunWageStep(r, p);
        // A person who cannot be rated yields no row. The assertion then ends the whole test,
        // since there is nothing to compare.
        ASSERT_TRUE(row.has_value()) << e.what;
        // Building this also checks that the row has as many values as columns.
        const WrittenRow w(r, *row);
        for (const auto& [column, value] : e.written)
            expectWritten(w, column, value, e.what);
    }
}

} // namespace

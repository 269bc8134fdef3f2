/*
 * Turns hand-filled day tallies into timesheet rows and checks the form in which they are stored.
 * A TDayTally built over a PayrollFieldSet gets its minutes and flags, WriteTimesheetRow converts
 * it together with a card, a date and an optional rounding, and the outcome is read from the row's
 * members or by column name. Reading by name relies on columns() and values() keeping the same
 * order and length: the fixed columns first, then three for each payroll field.
 */
#include "payroll/timesheet/timesheet_row.h"

#include <gtest/gtest.h>

#include "tests/payroll/timesheet/timesheet_fixture.h"

using namespace TimesheetTest;

namespace {

ResultRounding rounding(const char* direction, qint64 step)
{
    ResultRounding r;
    r.minuteDirection = QString::fromLatin1(direction);
    r.minuteStep = step;
    return r;
}

TEST(TimesheetRowTest, MinutesValuePair)
{
    // Zero and negative minutes both lose their text and are stored as 0. Hours do not wrap at the
    // end of a day: 6000 / 60 gives "100:00".
    const struct {
        int minutes;
        std::optional<QString> text;
        int stored;
    } cases[] = {{0, std::nullopt, 0},
                 {-25, std::nullopt, 0},
                 {1, QStringLiteral("00:01"), 1},
                 {480, QStringLiteral("08:00"), 480},
                 {6000, QStringLiteral("100:00"), 6000}};
    for (const auto& c : cases)
        EXPECT_EQ(MinutesValuePairOf(c.minutes), (MinutesValuePair{c.text, c.stored})) << c.minutes;
}

TEST(TimesheetRowTest, ColumnsAreTheFixedOnesThenThreePerPayrollField)
{
    const QStringList fixed = TimesheetRow::columns(PayrollFieldSet());
    // The fixed columns take the indexes 0 to 31, so the payroll columns begin at 32, where
    // mid(32) below starts. Their suffix is the field's number and not its position: the second
    // field, numbered 12, gives SAAT12.
    ASSERT_EQ(fixed.size(), 32);
    EXPECT_EQ(fixed.first(), QStringLiteral("PKNO"));
    EXPECT_EQ(fixed.mid(26, 6), (QStringList{QStringLiteral("ERCEZAD"), QStringLiteral("GIRCIK"),
                                             QStringLiteral("TOPSURSAAT"), QStringLiteral("TOPSURDAK"),
                                             QStringLiteral("CALSURSAAT"), QStringLiteral("CALSURDAK")}));
    const QStringList all = TimesheetRow::columns(PayrollFieldSet({field(1, "N"), field(12, "M")}));
    EXPECT_EQ(all.mid(32),
              (QStringList{QStringLiteral("SAAT1"), QStringLiteral("DAKIKA1"), QStringLiteral("GUN1"),
                           QStringLiteral("SAAT12"), QStringLiteral("DAKIKA12"), QStringLiteral("GUN12")}));
}

TEST(TimesheetRowTest, ValuesFollowTheColumns)
{
    const PayrollFieldSet fields({field(1, "N"), field(2, "M")});
    TDayTally t(fields);
    t.EntryText = QStringLiteral("08:20");
    t.Department = 3;
    t.Late = 20;
    t.LatePenalty = 30;
    t.TOPSUR = 460;
    t.CALSUR = 510;
    t.setFieldMinutes(1, 460);
    t.setFieldDay(1, 1);
    const TimesheetRow row = WriteTimesheetRow(t, QStringLiteral("100"), kDay, std::nullopt);
    const QStringList columns = TimesheetRow::columns(fields);
    const QVariantList values = row.values();
    // A mismatch has to end the test here, since value() uses a position found in columns as an
    // index into values.
    ASSERT_EQ(values.size(), columns.size());
    const auto value = [&](const char* column) { return values.at(columns.indexOf(QLatin1String(column))); };
    EXPECT_EQ(value("PKNO"), QStringLiteral("100"));
    EXPECT_EQ(value("TARIH").toDate(), kDay);
    EXPECT_EQ(value("GIRIS"), QStringLiteral("08:20"));
    // Texts without a value are empty texts, not nulls.
    EXPECT_FALSE(value("CIKIS").isNull());
    EXPECT_EQ(value("CIKIS"), QString());
    EXPECT_FALSE(value("STATUS").isNull());
    EXPECT_EQ(value("BOLUM").toLongLong(), 3);
    EXPECT_EQ(value("GECS"), QStringLiteral("00:20"));
    EXPECT_EQ(value("GECD").toInt(), 20);
    EXPECT_EQ(value("GECG").toInt(), 1);
    // The penalty has its own columns and leaves the 20 late minutes in GECD as they are.
    EXPECT_EQ(value("GECCEZAD").toInt(), 30);
    EXPECT_TRUE(value("ERKENS").isNull());
    EXPECT_EQ(value("ERKEND").toInt(), 0);
    EXPECT_EQ(value("ERKENG").toInt(), 0);
    EXPECT_EQ(value("GIRCIK").toInt(), 1);
    EXPECT_EQ(value("TOPSURSAAT"), QStringLiteral("07:40"));
    EXPECT_EQ(value("CALSURDAK").toInt(), 510);
    EXPECT_EQ(value("SAAT1"), QStringLiteral("07:40"));
    EXPECT_EQ(value("GUN1").toInt(), 1);
    // Nothing was set for field 2, so its text is null while its minutes are 0. GUN2 is null
    // rather than 0 because the field is of kind "M".
    EXPECT_TRUE(value("SAAT2").isNull());
    EXPECT_EQ(value("DAKIKA2").toInt(), 0);
    EXPECT_TRUE(value("GUN2").isNull());
}

TEST(TimesheetRowTest, OvertimeMinutesAreRoundedWithoutADayFlag)
{
    const PayrollFieldSet fields({field(1, "N"), field(2, "M")});
    // With a step of 15, 47 minutes lie between 45 and 60, so "+" gives 60 and "-" gives 45. A
    // step of 0 leaves 47 as it is, and so does a missing rounding.
    const struct {
        std::optional<ResultRounding> rounding;
        int minutes;
    } cases[] = {
        {rounding("+", 15), 60}, {rounding("-", 15), 45}, {rounding("+", 0), 47}, {std::nullopt, 47}};
    for (const auto& c : cases) {
        TDayTally t(fields);
        t.setFieldMinutes(2, 47);
        // Set on purpose, to show that a day value of an "M" field does not reach the row.
        t.setFieldDay(2, 1);
        t.setFieldMinutes(1, 47);
        const TimesheetRow row = WriteTimesheetRow(t, QStringLiteral("100"), kDay, c.rounding);
        EXPECT_EQ(row.fields[1].minutes, MinutesValuePairOf(c.minutes)) << c.minutes;
        EXPECT_FALSE(row.fields[1].day.has_value());
        EXPECT_EQ(row.fields[0].minutes.minutes, 47); // a normal field is never rounded
        EXPECT_EQ(row.fields[0].day, 0);
    }
}

TEST(TimesheetRowTest, AbsenceMakesTheStatusAndTheFlags)
{
    const PayrollFieldSet fields;
    TDayTally t(fields);
    // The absence below wins over this text, and the row gets "Devamsız" instead.
    t.DayStatus = QStringLiteral("Çıkış Eksik");
    t.Absence = 480;
    t.AbsencePenalty = 540;
    t.Late = -15;
    const TimesheetRow row = WriteTimesheetRow(t, QStringLiteral("100"), kDay, std::nullopt);
    EXPECT_EQ(row.status, QStringLiteral("Devamsız"));
    EXPECT_EQ(row.absence, (MinutesValuePair{QStringLiteral("08:00"), 480}));
    EXPECT_EQ(row.absenceFlag, 1);
    EXPECT_EQ(row.absencePenalty.minutes, 540);
    EXPECT_EQ(row.late, MinutesValuePair{}); // a negative value is stored as 0
    EXPECT_EQ(row.lateFlag, 0);
    EXPECT_FALSE(row.entryExit.has_value());
    EXPECT_TRUE(row.fields.isEmpty());
    EXPECT_EQ(row.values().size(), 32);
}

} // namespace

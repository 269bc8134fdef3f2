/*
 * Checks which columns a wage row has and how its values are written to them. The run's payroll
 * fields and extra kinds decide the column list, and a row's fields and extras are matched to them
 * by position, so both must keep the run's order. Money is held in kuruş and written in lira,
 * minutes mostly as hour texts.
 */
#include "payroll/wages/wage_row.h"

#include <gtest/gtest.h>

#include "tests/payroll/wages/wage_fixture.h"

using namespace WageTest;

namespace {

TEST(WageRowTest, ColumnsAreTheFixedOnesWithThreePerFieldAndOnePerKind)
{
    const QStringList bare = WageRow::columns(PayrollFieldSet(), {});
    ASSERT_EQ(bare.size(), 44);
    EXPECT_EQ(bare.mid(0, 5), (QStringList{"Pkno", "BasTar", "BitTar", "Donem", "DevS"}));
    EXPECT_EQ(bare.mid(27, 4), (QStringList{"FMSaat", "FMUcret", "EkKes", "EkKaz"}));
    EXPECT_EQ(bare.last(), "topsurdak");

    const QStringList all = WageRow::columns(PayrollFieldSet({field(1, "N"), field(12, "M")}), {3, 40});
    // 44 fixed columns, 2 fields × 3 columns and 2 kinds × 1 column make 52.
    ASSERT_EQ(all.size(), 44 + 6 + 2);
    EXPECT_EQ(all.mid(4, 6), (QStringList{"Saat1", "Gun1", "Ucret1", "Saat12", "Gun12", "Ucret12"}));
    // FMUcret moves from index 28 to 34 behind the six field columns, and the kinds follow it
    // directly.
    EXPECT_EQ(all.mid(34, 4), (QStringList{"FMUcret", "EX3", "EX40", "EkKes"}));
}

TEST(WageRowTest, ValuesFollowTheColumns)
{
    const WageRunData r = run({field(1, "N"), field(12, "M")}, {3, 40});
    WageRow row;
    row.card = QStringLiteral("100");
    row.startDate = kStart;
    row.endDate = kEnd;
    row.period = 4;
    row.fields = {{480, 1, 120000}, {0, 0, 0}};
    row.late = {20, -5000};
    row.lateDays = 1;
    row.normal = {480, 1, 120000};
    // The first entry belongs to kind 3, which had no items, the second to kind 40.
    row.extras = {std::nullopt, -25000};
    row.extraDeductions = -25000;
    row.adjustmentText = QStringLiteral("-02:00");
    row.adjustment = -30000;
    row.sskDays = -1;
    row.shortfall = 20;
    row.required = 33000;
    const WrittenRow w(r, row);
    EXPECT_EQ(w["Pkno"], "100");
    EXPECT_EQ(w["BasTar"].toDate(), kStart);
    EXPECT_EQ(w["BitTar"].toDate(), kEnd);
    EXPECT_EQ(w["Donem"].toLongLong(), 4);
    EXPECT_EQ(w["Saat1"], "08:00");
    EXPECT_EQ(w["Gun1"].toDouble(), 1.0);
    EXPECT_EQ(w["Ucret1"].toDouble(), 1200.0);
    // Below one minute a minutes text is null; money stays 0, not null.
    EXPECT_TRUE(w["Saat12"].isNull());
    EXPECT_EQ(w["Ucret12"].toDouble(), 0.0);
    EXPECT_FALSE(w["Ucret12"].isNull());
    EXPECT_EQ(w["GecS"], "00:20");
    EXPECT_EQ(w["GecU"].toDouble(), -50.0);
    EXPECT_EQ(w["GecG"].toInt(), 1);
    EXPECT_TRUE(w["DevS"].isNull());
    EXPECT_EQ(w["NCSaat"], "08:00");
    EXPECT_EQ(w["NCGun"].toInt(), 1);
    EXPECT_EQ(w["NCUcret"].toDouble(), 1200.0);
    EXPECT_TRUE(w["FMSaat"].isNull());
    // A kind without items is not written: null.
    EXPECT_TRUE(w["EX3"].isNull());
    EXPECT_EQ(w["EX40"].toDouble(), -250.0);
    EXPECT_EQ(w["EkKes"].toDouble(), -250.0);
    EXPECT_EQ(w["AyS"], "-02:00");
    EXPECT_EQ(w["AyU"].toDouble(), -300.0);
    EXPECT_EQ(w["SSKG"].toInt(), -1);
    EXPECT_EQ(w["TopEks"], "00:20");
    EXPECT_EQ(w["Devir"].toDouble(), 0.0);
    // 33000 / 60 is 550: the hours run on past 24, and calsurdak holds the same time as plain
    // minutes.
    EXPECT_EQ(w["calsursaat"], "550:00");
    EXPECT_EQ(w["calsurdak"].toInt(), 33000);
    EXPECT_TRUE(w["topsursaat"].isNull());
    EXPECT_EQ(w["topsurdak"].toInt(), 0);
}

TEST(WageRowTest, AnEmptyAdjustmentTextIsWrittenAsAnEmptyText)
{
    const WageRunData r = run({});
    const WrittenRow w(r, WageRow{});
    // QString() equals a null text as well as an empty one, so this check is what tells them
    // apart.
    EXPECT_FALSE(w["AyS"].isNull());
    EXPECT_EQ(w["AyS"], QString());
}

} // namespace

#include <gtest/gtest.h>

#include "payroll/items/bulk_extras.h"
#include "payroll/items/installments.h"
#include "payroll/items/payments.h"
#include "payroll/wages/wage_run.h"
#include "tests/payroll/wages/wage_database.h"

namespace {

// The items and payments the windows enter reach the period's wage row through the run.
class ItemsWageRunTest : public WageDatabaseTest {
protected:
    ItemsWageRunTest()
    {
        addPerson(1, "100", 1, QDate(2020, 1, 1), 30000);
        addPerson(2, "200", 1, QDate(2020, 1, 1), 30000);
        for (const char* card : {"100", "200"})
            addDay(card, QDate(2024, 3, 4), {{"DAKIKA1", 480}, {"GUN1", 1}, {"GIRCIK", 1}, {"SSKD", 1}});
    }

    void runWages()
    {
        WageRun run(dmod().database(), WageRunRequest{kFirst, kLast, {}});
        while (run.advance() == WageRun::State::Running) {
        }
    }
};

TEST_F(ItemsWageRunTest, TheRunPicksUpTheEnteredItemsAndPayments)
{
    // Bulk entry: an advance of 150 for "100" and of 20,50 for "200" on 5 March.
    BulkExtras::PostExtraGrid(dmod(), {advance,
                                       QDate(2024, 3, 5),
                                       QDate(2024, 3, 5),
                                       QStringLiteral("Mart"),
                                       {{"100", "150"}, {"200", "20,50"}}});
    // A bonus of 1000 in two installments from 15 March: one in March, one in April.
    const auto parts = Installments::plan(100000, Installments::Split::Count, 2, QDate(2024, 3, 15),
                                          QStringLiteral("Prim "));
    ASSERT_TRUE(parts);
    Installments::InsertInstallments(dmod(), "100", {bonus, QDate(2024, 3, 15)}, *parts);
    // A payment recorded before the run, then replaced.
    const Payments::Period march{kFirst, kLast};
    Payments::SavePayment(dmod(), "100", march, {10000, kLast, 1000, kLast});
    Payments::SavePayment(dmod(), "100", march, {50000, kLast, 5000, kLast});

    runWages();
    QMap<QString, QString> row = wageRow("100");
    EXPECT_EQ(row.value(ex(advance)), "-150");
    EXPECT_EQ(row.value(ex(bonus)), "500");
    EXPECT_EQ(row.value("EKKES"), "-150");
    EXPECT_EQ(row.value("EKKAZ"), "500");
    EXPECT_EQ(row.value("NCODENEN"), "500");
    EXPECT_EQ(row.value("FMODENEN"), "50");
    row = wageRow("200");
    EXPECT_EQ(row.value(ex(advance)), "-20.5");
    EXPECT_EQ(row.value("NCODENEN"), "0");

    // A payment saved after the run goes straight into the wage row, and the next run keeps it.
    Payments::SavePayment(dmod(), "200", march, {7550, kLast, 0, kLast});
    EXPECT_EQ(wageRow("200").value("NCODENEN"), "75.5");
    runWages();
    EXPECT_EQ(wageRow("200").value("NCODENEN"), "75.5");
    EXPECT_EQ(wageRow("100").value(ex(bonus)), "500");
}

} // namespace

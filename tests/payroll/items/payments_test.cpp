/*
 * Tests storing what was paid for one card and period: a save writes a row of ODEME and copies the
 * paid amounts into the matching row of UCRETLER, and a failure in the second step undoes the
 * first. Payments takes amounts as whole hundredths while the tables hold decimals, so 75050 is
 * read back as 750.5. The database tests start from the wage row inserted by the fixture and
 * compare both tables as text lines.
 */
#include "payroll/items/payments.h"

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "tests/payroll/items/items_fixture.h"

namespace {

const Payments::Period kMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};
const Payments::Period kApril{QDate(2026, 4, 1), QDate(2026, 4, 30)};

class PaymentsTest : public ItemsTest {
protected:
    PaymentsTest()
    {
        // Only card 10 in March gets a wage row. April and card 20 have none, so saves for them
        // show that a payment is stored even without a row to mirror into.
        run("insert into UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, FMUCRET, NCODENEN, FMODENEN) "
            "values ('10', ?, ?, 1000, 200, 0, 0)",
            {kMarch.start, kMarch.end});
    }
    QStringList payments()
    {
        return lines("select PKNO, BASTAR, BITTAR, NODENEN, NOTARIH, FMODENEN, FMOTARIH from ODEME order by "
                     "PKNO, BASTAR");
    }
    QStringList wageRows()
    {
        return lines("select PKNO, BASTAR, NCODENEN, FMODENEN from UCRETLER order by PKNO, BASTAR");
    }
};

TEST_F(PaymentsTest, AFirstPaymentIsStoredAndMirroredIntoTheWageRow)
{
    EXPECT_FALSE(Payments::load(dmod(), "10", kMarch));
    const Payments::Payment paid{75050, QDate(2026, 4, 2), 12000, QDate(2026, 4, 3)};
    Payments::SavePayment(dmod(), "10", kMarch, paid);
    EXPECT_EQ(payments(), QStringList({"10|01.03.2026|31.03.2026|750.5|02.04.2026|120|03.04.2026"}));
    EXPECT_EQ(wageRows(), QStringList({"10|01.03.2026|750.5|120"}));
    EXPECT_EQ(Payments::load(dmod(), "10", kMarch), paid);
    const std::optional<Payments::Due> due = Payments::due(dmod(), "10", kMarch);
    ASSERT_TRUE(due);
    // The amount due is the FMUCRET of 200 from the wage row, not lowered by the 120 just paid.
    EXPECT_DOUBLE_EQ(due->overtime, 200);
    EXPECT_FALSE(Payments::due(dmod(), "10", kApril));
}

TEST_F(PaymentsTest, ASecondSaveReplacesTheRowOfThatPeriodAlone)
{
    Payments::SavePayment(dmod(), "10", kMarch, {100, QDate(2026, 4, 2), 200, QDate(2026, 4, 2)});
    Payments::SavePayment(dmod(), "10", kApril, {300, QDate(2026, 5, 2), 0, QDate(2026, 5, 2)});
    Payments::SavePayment(dmod(), "20", kMarch, {400, QDate(2026, 4, 2), 0, QDate(2026, 4, 2)});
    // A payment of zero replaces the stored amounts and dates; it does not remove the row.
    Payments::SavePayment(dmod(), "10", kMarch, {0, QDate(2026, 4, 9), 0, QDate(2026, 4, 9)});
    EXPECT_EQ(payments(), QStringList({"10|01.03.2026|31.03.2026|0|09.04.2026|0|09.04.2026",
                                       "10|01.04.2026|30.04.2026|3|02.05.2026|0|02.05.2026",
                                       "20|01.03.2026|31.03.2026|4|02.04.2026|0|02.04.2026"}));
    EXPECT_EQ(wageRows(), QStringList({"10|01.03.2026|0|0"}));
}

TEST_F(PaymentsTest, AFailingSaveKeepsTheOldPayment)
{
    Payments::SavePayment(dmod(), "10", kMarch, {100, QDate(2026, 4, 2), 200, QDate(2026, 4, 2)});
    const QStringList before = payments();
    // The mirror into the wage row fails after the delete and the insert.
    run("create exception REFUSED_IN_TEST 'refused'");
    run("create trigger UCRETLER_REFUSE for UCRETLER before update as begin "
        "if (new.NCODENEN = 5) then exception REFUSED_IN_TEST; end");
    // 500 becomes 5 in the wage row, the value the trigger refuses. The first save wrote 1 and 2
    // there.
    EXPECT_THROW(Payments::SavePayment(dmod(), "10", kMarch, {500, {}, 500, {}}), DbError);
    EXPECT_EQ(payments(), before);
    EXPECT_EQ(wageRows(), QStringList({"10|01.03.2026|1|2"}));
}

TEST(PaymentsText, NoPeriodIsRefusedWithItsMessage)
{
    EXPECT_TRUE(Payments::noPeriodText().startsWith("Ödeme yapılacak dönemi"));
}

} // namespace

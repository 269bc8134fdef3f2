/*
 * Tests the way from a typed amount to rows in EXUCRET: reading it into whole kuruş, posting it
 * for many persons at once, splitting it into dated installments and correcting a stored item. The
 * parsing and planning tests are pure calculation; the others run on the database that ItemsTest
 * fills, and those that check stored rows read them back as text. Two rules recur: the kind gives
 * the stored amount its sign, and a write that fails on one row leaves none behind.
 */
#include "payroll/items/bulk_extras.h"
#include "payroll/items/installments.h"
#include "payroll/items/item_amount.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/db/db_error.h"
#include "tests/payroll/items/items_fixture.h"

namespace {

const QDate kDay(2026, 3, 5);
const QDate kPayDay(2026, 3, 10);

class ExtraItemsTest : public ItemsTest {
protected:
    BulkExtras::Request request(qint64 kindId, const QList<BulkExtras::Line>& lines)
    {
        return {kindId, kDay, kPayDay, QStringLiteral("Mart"), lines};
    }
    // PERID|ISTAR|VERTAR|EXTURID|MIKTAR|ACIKLAMA by id.
    QStringList items()
    {
        return lines(
            "select PERID, ISTAR, VERTAR, EXTURID, MIKTAR, ACIKLAMA from EXUCRET order by EXUCRETID");
    }
    QString kindText(qint64 id) { return QString::number(id); }
};

TEST(ItemAmount, TypedAmountsAreReadInWholeKurus)
{
    // An empty optional means the text is refused, which is not the same as "0" giving 0. The
    // comma starts the kuruş and the dot groups thousands, so "1.234,50" is 123450. A third
    // decimal is refused, not rounded, and so is a minus sign, since the sign comes from the kind.
    const struct {
        const char* text;
        std::optional<qint64> kurus;
    } cases[] = {
        {"150", 15000},       {"150,5", 15050}, {"150,05", 15005}, {" 0,99 ", 99}, {"0", 0},   {"1,2,3", {}},
        {"1.234,50", 123450}, {"150,555", {}},  {"-5", {}},        {"abc", {}},    {",5", 50}, {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemAmount::parseKurus(QString::fromUtf8(c.text)), c.kurus) << c.text;
    // In binary, 333.33 times 100 can land just beside 33333, so the conversion has to round to
    // the nearest kuruş instead of cutting off. Negative amounts must round the same way.
    EXPECT_EQ(ItemAmount::kurusOf(333.33), 33333);
    EXPECT_EQ(ItemAmount::kurusOf(-0.07), -7);
}

TEST_F(ExtraItemsTest, PersonsAreListedByEmploymentInTheChosenOrder)
{
    using BulkExtras::Employment;
    using BulkExtras::Order;
    // Shares the first name with card 10 and the surname with card 30, so the tie-breaks are
    // visible: by name, Ali Ak comes before Ali Kaya; by surname, Ali Ak comes before Can Ak.
    run("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (40, '40', 'Ali', 'Ak', 0)");
    const auto cards = [&](Employment employment, Order order) {
        QStringList out;
        for (const BulkExtras::Person& p : BulkExtras::persons(dmod(), employment, order))
            out << p.cardNo;
        return out;
    };
    // Card 30 drops out through its leaving date, as ESDRM is 0 for the whole data set.
    // OpeningOrder gives the same sequence as Name here, not the order of PS.
    EXPECT_EQ(cards(Employment::Employed, Order::OpeningOrder), QStringList({"40", "10", "20"}));
    EXPECT_EQ(cards(Employment::All, Order::CardNo), QStringList({"10", "20", "30", "40"}));
    EXPECT_EQ(cards(Employment::All, Order::Name), QStringList({"40", "10", "20", "30"}));
    EXPECT_EQ(cards(Employment::All, Order::Surname), QStringList({"40", "30", "20", "10"}));
    EXPECT_EQ(cards(Employment::Left, Order::Name), QStringList({"30"}));
    const QList<BulkExtras::Person> left = BulkExtras::persons(dmod(), Employment::Left, Order::Name);
    EXPECT_EQ(BulkExtras::salaryText(left.first().salary), "1.234,50");
    EXPECT_EQ(BulkExtras::salaryText(0), "");
    EXPECT_EQ(left.first().hired, QDate(2020, 1, 6));

    // Names in the Turkish alphabet: Ç before D, Ş after S, ğ before k.
    run("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (50, '50', 'Çetin', 'Ağaoğlu', 0)");
    run("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (51, '51', 'Can', 'Şen', 0)");
    run("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (52, '52', 'Derya', 'Sarı', 0)");
    EXPECT_EQ(cards(Employment::Employed, Order::OpeningOrder),
              QStringList({"40", "10", "20", "51", "50", "52"}));
    EXPECT_EQ(cards(Employment::Employed, Order::Name), QStringList({"40", "10", "20", "51", "50", "52"}));
    EXPECT_EQ(cards(Employment::Employed, Order::Surname), QStringList({"50", "40", "20", "10", "52", "51"}));
}

TEST_F(ExtraItemsTest, BlankLinesAreSkippedAndTheKindSignsTheAmount)
{
    // Two of the five lines count: 10 and 30. A line that lacks an amount or a card, or holds just
    // spaces, is passed over without an error, and the return value counts the rows written. The
    // same lines go in twice to show that 150 is stored as -150 for "Avans" and as 150 for "Prim".
    const QList<BulkExtras::Line> lines{{"10", "150"}, {"20", ""}, {"", "75"}, {" ", " "}, {"30", "12,5"}};
    EXPECT_EQ(BulkExtras::PostExtraGrid(dmod(), request(advance, lines)), 2);
    EXPECT_EQ(BulkExtras::PostExtraGrid(dmod(), request(bonus, lines)), 2);
    const QString a = kindText(advance);
    const QString b = kindText(bonus);
    EXPECT_EQ(items(), QStringList({"10|05.03.2026|10.03.2026|" + a + "|-150|Mart",
                                    "30|05.03.2026|10.03.2026|" + a + "|-12.5|Mart",
                                    "10|05.03.2026|10.03.2026|" + b + "|150|Mart",
                                    "30|05.03.2026|10.03.2026|" + b + "|12.5|Mart"}));
}

TEST_F(ExtraItemsTest, AnUnreadableAmountWritesNothing)
{
    const QList<BulkExtras::Line> lines{{"10", "150"}, {"20", "1,2,3"}};
    EXPECT_EQ(BulkExtras::firstUnreadableLine(lines), 1);
    // A line without a card is one of those to be skipped, so its unreadable amount isn't
    // reported.
    EXPECT_EQ(BulkExtras::firstUnreadableLine({{"", "1,2,3"}, {"10", "5"}}), std::nullopt);
    EXPECT_THROW(BulkExtras::PostExtraGrid(dmod(), request(advance, lines)), std::invalid_argument);
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
    EXPECT_EQ(BulkExtras::unreadableAmountText(" 1,2,3"), "'1,2,3' geçerli bir miktar değil.");
}

TEST_F(ExtraItemsTest, AFailingRowWritesNoneOfTheOthers)
{
    // A card that is no number cannot be an item's PERID.
    EXPECT_THROW(BulkExtras::PostExtraGrid(dmod(), request(bonus, {{"10", "5"}, {"A7", "5"}})), DbError);
    // A kind deleted after the window listed it.
    EXPECT_THROW(BulkExtras::PostExtraGrid(dmod(), request(999, {{"10", "5"}})), std::runtime_error);
    // Card 10 came first in the failing list and was valid by itself, so a zero count shows that
    // the rows stand or fall together.
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
}

TEST_F(ExtraItemsTest, AnEmptyGridWritesNothing)
{
    EXPECT_EQ(BulkExtras::PostExtraGrid(dmod(), request(bonus, {})), 0);
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
    EXPECT_EQ(BulkExtras::doneText("Prim"), "Personel Prim giriş işlemi başarıyla tamamlandı..!");
}

// The amount is in kuruş. Under Split::Count, by is the number of parts; under Split::Unit it is
// the size of a part in lira, so 300 means 30000 kuruş.
struct PlanCase {
    const char* name;
    qint64 amount;
    Installments::Split split;
    double by;
    QDate first;
    QList<std::pair<QDate, qint64>> parts; // empty: refused
};

TEST(InstallmentPlan, TheAmountIsSplitToTheKurusOverCalendarMonths)
{
    using Installments::Split;
    const QDate jan31(2026, 1, 31);
    const QDate mar15(2026, 3, 15);
    // Parts are cut in whole kuruş and the last one takes what is left: 100000 / 3 gives 33333
    // twice, then 100000 - 66666 = 33334. Dates are counted from the first date, not from the one
    // before, so 31 January goes to 28 February and then back to 31 March. A unit of 1 is refused
    // because it would take 1000 parts, the same number that is refused as a count.
    const PlanCase cases[] = {
        {"1000 in 4",
         100000,
         Split::Count,
         4,
         mar15,
         {{mar15, 25000},
          {QDate(2026, 4, 15), 25000},
          {QDate(2026, 5, 15), 25000},
          {QDate(2026, 6, 15), 25000}}},
        {"1000 in 3: the last takes the rest",
         100000,
         Split::Count,
         3,
         mar15,
         {{mar15, 33333}, {QDate(2026, 4, 15), 33333}, {QDate(2026, 5, 15), 33334}}},
        {"single entry", 12345, Split::Count, 1, mar15, {{mar15, 12345}}},
        {"31 January keeps its day where the month has it",
         300000,
         Split::Count,
         3,
         jan31,
         {{jan31, 100000}, {QDate(2026, 2, 28), 100000}, {QDate(2026, 3, 31), 100000}}},
        {"31 January in a leap year",
         200000,
         Split::Count,
         2,
         QDate(2028, 1, 31),
         {{QDate(2028, 1, 31), 100000}, {QDate(2028, 2, 29), 100000}}},
        {"parts of 300 from 1000: the last holds the rest",
         100000,
         Split::Unit,
         300,
         mar15,
         {{mar15, 30000},
          {QDate(2026, 4, 15), 30000},
          {QDate(2026, 5, 15), 30000},
          {QDate(2026, 6, 15), 10000}}},
        {"parts of 250 from 1000",
         100000,
         Split::Unit,
         250,
         mar15,
         {{mar15, 25000},
          {QDate(2026, 4, 15), 25000},
          {QDate(2026, 5, 15), 25000},
          {QDate(2026, 6, 15), 25000}}},
        {"a part larger than the amount", 10000, Split::Unit, 300, mar15, {{mar15, 10000}}},
        {"over the year end",
         20000,
         Split::Count,
         2,
         QDate(2026, 12, 31),
         {{QDate(2026, 12, 31), 10000}, {QDate(2027, 1, 31), 10000}}},
        {"count 0", 100000, Split::Count, 0, mar15, {}},
        {"count below 0", 100000, Split::Count, -2, mar15, {}},
        {"count not whole", 100000, Split::Count, 2.5, mar15, {}},
        {"count above the bound", 100000, Split::Count, 1000, mar15, {}},
        {"unit 0", 100000, Split::Unit, 0, mar15, {}},
        {"unit below 0", 100000, Split::Unit, -100, mar15, {}},
        {"unit below a kuruş", 100000, Split::Unit, 0.001, mar15, {}},
        {"too many parts", 100000, Split::Unit, 1, mar15, {}},
        {"amount 0", 0, Split::Count, 1, mar15, {}},
    };
    for (const PlanCase& c : cases) {
        const std::optional<QList<Installments::Part>> parts =
            Installments::plan(c.amount, c.split, c.by, c.first, QStringLiteral("Avans "));
        ASSERT_EQ(parts.has_value(), !c.parts.isEmpty()) << c.name;
        // refusalText must agree with plan: empty when there is a plan, filled when there is none.
        // The agreement is checked for positive amounts alone, so the case with amount 0 is left
        // out.
        if (c.amount > 0) {
            EXPECT_EQ(Installments::refusalText(c.amount, c.split, c.by).isEmpty(), !c.parts.isEmpty())
                << c.name;
        }
        if (!parts)
            continue;
        ASSERT_EQ(parts->size(), c.parts.size()) << c.name;
        qint64 sum = 0;
        for (int i = 0; i < parts->size(); ++i) {
            EXPECT_EQ((*parts)[i].date, c.parts[i].first) << c.name << " part " << i + 1;
            EXPECT_EQ((*parts)[i].kurus, c.parts[i].second) << c.name << " part " << i + 1;
            EXPECT_EQ((*parts)[i].note, QStringLiteral("Avans %1. Taksit").arg(i + 1)) << c.name;
            sum += (*parts)[i].kurus;
        }
        EXPECT_EQ(sum, c.amount) << c.name;
    }
}

TEST(InstallmentPlan, TheNoteIsCutToItsColumn)
{
    // The column takes 30 characters, so these 28 leave two for the number: "1. Taksit" is cut to
    // "1." and "12. Taksit" to "12".
    const QString note = QStringLiteral("1234567890123456789012345678"); // 28 characters
    const auto parts = Installments::plan(100000, Installments::Split::Count, 12, QDate(2026, 1, 1), note);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->first().note, note + "1.");
    EXPECT_EQ(parts->last().note, note + "12");
}

TEST(InstallmentPlan, TheShownQuotientIsWhole)
{
    // The fraction is dropped, so 1000 / 3 gives 333. A divisor of 0 or below gives the amount
    // back, so nothing is divided by zero.
    EXPECT_EQ(Installments::shownQuotient(1000, 3), 333);
    EXPECT_EQ(Installments::shownQuotient(1000, 300), 3);
    EXPECT_EQ(Installments::shownQuotient(1000, 0), 1000);
    EXPECT_EQ(Installments::shownQuotient(1000, -1), 1000);
}

TEST_F(ExtraItemsTest, InstallmentsAreWrittenTogetherAndSignedByTheKind)
{
    // ISTAR moves on by a month per part while VERTAR stays at kPayDay for the three rows. The
    // plan itself is positive, and the minus appears on writing.
    const auto parts = Installments::plan(100000, Installments::Split::Count, 3, kDay, "Avans ");
    ASSERT_TRUE(parts);
    Installments::InsertInstallments(dmod(), "20", {advance, kPayDay}, *parts);
    const QString a = kindText(advance);
    EXPECT_EQ(items(), QStringList({"20|05.03.2026|10.03.2026|" + a + "|-333.33|Avans 1. Taksit",
                                    "20|05.04.2026|10.03.2026|" + a + "|-333.33|Avans 2. Taksit",
                                    "20|05.05.2026|10.03.2026|" + a + "|-333.34|Avans 3. Taksit"}));
    EXPECT_DOUBLE_EQ(dmod().readValue("select sum(MIKTAR) from EXUCRET").toDouble(), -1000);
}

TEST_F(ExtraItemsTest, AFailingInstallmentKeepsNoneOfThem)
{
    auto parts = *Installments::plan(100000, Installments::Split::Count, 3, kDay, "Avans ");
    // One character over the 30 that the column takes, and in the last part, so two good rows come
    // before the failure.
    parts[2].note = QString(31, u'x'); // longer than ACIKLAMA
    EXPECT_THROW(Installments::InsertInstallments(dmod(), "20", {bonus, kPayDay}, parts), DbError);
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
}

TEST_F(ExtraItemsTest, ACorrectionRewritesOneItemSignedByItsNewKind)
{
    run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (10, ?, ?, -250, ?, "
        "'a')",
        {kDay, kDay, advance});
    // A neighbour that must come through unchanged, to show that the update is bound to the id.
    run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (20, ?, ?, -5, ?, 'b')",
        {kDay, kDay, advance});
    const qint64 id = dmod().readValue("select EXUCRETID from EXUCRET where PERID = 10").toLongLong();
    // The amount is passed as positive kuruş and signed afresh by the new kind: 25000 becomes 250
    // for "Prim" although the row held -250 before.
    Installments::UpdateExtraItem(dmod(), id, {bonus, QDate(2026, 4, 2)}, QDate(2026, 4, 1), 25000,
                                  "düzeltme");
    const QString a = kindText(advance);
    const QString b = kindText(bonus);
    EXPECT_EQ(items(), QStringList({"10|01.04.2026|02.04.2026|" + b + "|250|düzeltme",
                                    "20|05.03.2026|05.03.2026|" + a + "|-5|b"}));
    // Turns the kind back and must give -250 again. The empty note has to read back as an empty
    // string, since lines would mark a null.
    Installments::UpdateExtraItem(dmod(), id, {advance, QDate(2026, 4, 2)}, QDate(2026, 4, 1), 25000, "");
    EXPECT_EQ(items().first(), "10|01.04.2026|02.04.2026|" + a + "|-250|");
}

} // namespace

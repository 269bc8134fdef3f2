/*
 * Checks the functions behind the special card window directly: reading a typed number, the order
 * of the refusals, and the columns written to MKART. The outcome of a save is a SpecialCardCheck,
 * and anything but Ok means that nothing was written. Two comparisons differ on purpose: a number
 * is matched with persons' cards by value but with other special cards as text, so leading zeros
 * matter in one and not in the other. The fixture's persons and cards are chosen to show this
 * difference.
 */
#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/payrules/pass_cards.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Starts with one payroll field, two persons and two special cards. The counts of 2 in the tests
// refer to these cards.
class SpecialCardsTest : public MasterdataTest {
protected:
    SpecialCardsTest()
    {
        addPayrollField(1, QStringLiteral("Normal Çalışma"));
        addPerson(123, QStringLiteral("123"));
        addPerson(500, QStringLiteral("500"));
        // Written by plain statements and not by insertSpecialCard(), so the starting cards do not
        // depend on the function under test. "0077" has leading zeros to show that they are kept.
        run(QStringLiteral("insert into MKART (KART, KTUR) values ('900', 'İzin Kartı')"));
        run(QStringLiteral("insert into MKART (KART, KTUR) values ('0077', 'İzin Kartı')"));
    }

    // A card that passes all checks as long as its number does, so a refusal in a test points at
    // the number.
    static SpecialCard card(const QString& number)
    {
        SpecialCard c;
        c.number = number;
        c.payrollField = QStringLiteral("Normal Çalışma");
        return c;
    }
};

TEST(CardNumberValue, DigitsThatFitTheRegister)
{
    // Leading zeros do not count in the value, and 2147483647, the largest signed 32-bit number,
    // is still accepted. One more is refused, as are letters, a sign and an empty text.
    EXPECT_EQ(cardNumberValue(QStringLiteral("0042")), 42);
    EXPECT_EQ(cardNumberValue(QStringLiteral("2147483647")), 2147483647);
    EXPECT_FALSE(cardNumberValue(QStringLiteral("2147483648")));
    EXPECT_FALSE(cardNumberValue(QStringLiteral("9999999999")));
    EXPECT_FALSE(cardNumberValue(QStringLiteral("12a")));
    EXPECT_FALSE(cardNumberValue(QStringLiteral("-5")));
    EXPECT_FALSE(cardNumberValue(QString()));
}

TEST_F(SpecialCardsTest, CardNumberChecks)
{
    // Without "changed" the number is inserted as a new card; with it, the card of that number is
    // updated to the typed one.
    struct Case {
        const char* number;
        std::optional<QString> changed; // the card being changed
        SpecialCardCheck expected;
    };
    // 4294967296 is 2 to the power of 32 and would wrap to 0 if it were cut to 32 bits, so it must
    // be refused and not shortened. None of the accepted cases gives card 900 another number; one
    // that did would lose it in the clean-up below, and later cases need it.
    const Case cases[] = {
        {"", std::nullopt, SpecialCardCheck::EmptyNumber},
        {"   ", std::nullopt, SpecialCardCheck::EmptyNumber},
        {"4294967296", std::nullopt, SpecialCardCheck::InvalidNumber},
        {"2147483648", std::nullopt, SpecialCardCheck::InvalidNumber},
        {"123", std::nullopt, SpecialCardCheck::PersonCard},
        {"000123", std::nullopt, SpecialCardCheck::PersonCard}, // the same number with leading zeros
        {"900", std::nullopt, SpecialCardCheck::SpecialCard},
        {"0900", std::nullopt, SpecialCardCheck::Ok}, // special cards compare as text
        {"77", std::nullopt, SpecialCardCheck::Ok},
        {"0077", std::nullopt, SpecialCardCheck::SpecialCard},
        {"901", std::nullopt, SpecialCardCheck::Ok},
        {"900", QStringLiteral("900"), SpecialCardCheck::Ok},           // keeps its own number
        {"0077", QStringLiteral("900"), SpecialCardCheck::SpecialCard}, // another card's number
        {"500", QStringLiteral("900"), SpecialCardCheck::PersonCard},
        {"500", QStringLiteral("500"),
         SpecialCardCheck::Ok}, // persons with the card's own number are left out
    };
    for (const Case& c : cases) {
        const SpecialCard typed = card(QString::fromUtf8(c.number));
        // A present "changed" selects the update, so both functions run through the same table and
        // have to agree on the checks.
        EXPECT_EQ(c.changed ? updateSpecialCard(dmod(), *c.changed, typed) : insertSpecialCard(dmod(), typed),
                  c.expected)
            << c.number;
        // Undo what an accepted case wrote, so the cases stay independent.
        run(QStringLiteral("delete from MKART where KART not in ('900', '0077')"));
        run(QStringLiteral("update MKART set KTUR = 'İzin Kartı' where KART = '900'"));
    }
}

TEST_F(SpecialCardsTest, NoPayrollFieldIsRefusedAfterTheNumber)
{
    SpecialCard c = card(QStringLiteral("901"));
    c.payrollField.clear();
    // 901 is free, so both calls get past the number and stop at the missing field.
    EXPECT_EQ(insertSpecialCard(dmod(), c), SpecialCardCheck::NoPayrollField);
    EXPECT_EQ(updateSpecialCard(dmod(), QStringLiteral("900"), c), SpecialCardCheck::NoPayrollField);
    c.number = QStringLiteral("123");
    // Person 123 has this number and the field is still missing. The answer names the person's
    // card, which shows that the number is checked first.
    EXPECT_EQ(insertSpecialCard(dmod(), c), SpecialCardCheck::PersonCard);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART")), 2);
}

TEST_F(SpecialCardsTest, SavedColumns)
{
    // Leave minutes are not set here, and the leading zeros should reach the row, which is looked
    // up by exactly this text.
    SpecialCard c = card(QStringLiteral("00042"));
    c.tolerance = 5;
    c.paid = false;
    c.reason = QStringLiteral("Yıllık İzin");
    c.wholeDay = false;
    c.autoExit = true;
    ASSERT_EQ(insertSpecialCard(dmod(), c), SpecialCardCheck::Ok);
    ResultSet rows = dmod().read(QStringLiteral("select * from MKART where KART = '00042'"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("TOLERANS")).toInt(), 5);
    EXPECT_EQ(rows.value(0, QStringLiteral("KTUR")).toString(), QStringLiteral("İzin Kartı"));
    EXPECT_EQ(rows.value(0, QStringLiteral("MAK")).toInt(), -1); // "İzin Süresi" left empty
    EXPECT_EQ(rows.value(0, QStringLiteral("ISURE")).toInt(), -1);
    // The card names its payroll field, the row stores that field's code, 1.
    EXPECT_EQ(rows.value(0, QStringLiteral("ALAN")).toInt(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("ITUR")).toString(), QStringLiteral("Ücretsiz"));
    EXPECT_EQ(rows.value(0, QStringLiteral("MAZERET")).toString(), QStringLiteral("Yıllık İzin"));
    EXPECT_EQ(rows.value(0, QStringLiteral("ITIP")).toString(), QStringLiteral("S"));
    EXPECT_EQ(rows.value(0, QStringLiteral("CIKIS")).toString(), QStringLiteral("-1"));

    // A change may renumber the card; every column is rewritten.
    c.number = QStringLiteral("43");
    c.leaveMinutes = 90;
    c.autoExit = false;
    // The second argument is the number the card has now; the new one, 43, comes with the card
    // itself.
    ASSERT_EQ(updateSpecialCard(dmod(), QStringLiteral("00042"), c), SpecialCardCheck::Ok);
    EXPECT_EQ(value(QStringLiteral("select ISURE from MKART where KART = '43'")).toInt(), 90);
    const QList<SpecialCard> cards = specialCards(dmod());
    ASSERT_EQ(cards.size(), 3);
    // The list is sorted by number as text: "0077", "43", "900". By value 43 would come first and
    // this index would be wrong.
    const SpecialCard& listed = cards[1];
    EXPECT_EQ(listed.number, QStringLiteral("43"));
    EXPECT_EQ(listed.tolerance, 5);
    EXPECT_EQ(listed.leaveMinutes, 90);
    // The code in the row is turned back into the field's name for the list.
    EXPECT_EQ(listed.payrollField, QStringLiteral("Normal Çalışma"));
    EXPECT_FALSE(listed.paid);
    EXPECT_EQ(listed.reason, QStringLiteral("Yıllık İzin"));
    EXPECT_FALSE(listed.wholeDay);
    EXPECT_FALSE(listed.autoExit);
    EXPECT_EQ(listed.kind, QStringLiteral("İzin Kartı"));

    // Leaves the two cards the fixture started with, so the deletion took the one number and no
    // other.
    deleteSpecialCard(dmod(), QStringLiteral("43"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART")), 2);
    deleteAllSpecialCards(dmod());
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART")), 0);
}

} // namespace

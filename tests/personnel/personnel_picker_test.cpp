/*
 * Drives the personnel picker dialog as a user would and checks which persons it lists, in which
 * order, and which card it hands back. Each test builds a TPerSecF over four known persons, clicks
 * order buttons or types into the name field, and reads the rows straight from the picker's list.
 * The list is expected to be current as soon as a click or setText() returns, since no test waits
 * or runs an event loop. The scripted message service records what would have been shown, so a
 * test can also require silence.
 */
#include "personnel/picker/personnel_picker.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "core/data/app_context.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

using Order = PersonnelPickerList::Order;

// Holds four persons chosen so that card, surname, name and hire date each give a different order.
// One name starts with a small letter, one card has leading zeros and one person has left.
class PersonnelPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            int ps;
            const char* pkno;
            const char* ad;
            const char* soyad;
            QDate hired;
        } people[] = {
            {10, "10", "Ali", "Yılmaz", QDate(2020, 5, 1)},
            {9, "9", "ayşe", "Kaya", QDate(2019, 1, 2)},
            {7, "0007", "Ahmet", "Demir", QDate(2021, 3, 4)},
            {100, "100", "Zeynep", "Çelik", QDate(2018, 7, 8)},
        };
        // Only person 100 gets a leaving date; the others pass an invalid QDate, which insert()
        // binds as null.
        for (const auto& p : people)
            insert(p.ps, p.pkno, p.ad, p.soyad, p.hired, p.ps == 100 ? QDate(2022, 1, 1) : QDate());
    }

    void insert(int ps, const QString& pkno, const QString& ad, const QString& soyad, const QDate& hired,
                const QDate& left = {})
    {
        db.dmod().RunStatement("insert into KIMLIK (PS, PKNO, AD, SOYAD, IGTARIH, ICTARIH, ESDRM) "
                               "values (?, ?, ?, ?, ?, ?, 0)",
                               {ps, pkno, ad, soyad, hired, left.isValid() ? QVariant(left) : QVariant()});
    }

    // Takes a pointer to a member of Person, so one loop can read the card, the name or the
    // surname of the listed rows, in list order.
    QStringList column(const TPerSecF& picker, QString PersonnelPickerList::Person::*field)
    {
        QStringList out;
        for (const PersonnelPickerList::Person& person : picker.list().rows())
            out << person.*field;
        return out;
    }
    QStringList cards(const TPerSecF& picker) { return column(picker, &PersonnelPickerList::Person::cardNo); }

    // Declaration order is construction order: session is built from messages, and context from
    // all three.
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, QString()};
};

TEST_F(PersonnelPickerTest, OrdersAndNamePrefixWithCase)
{
    TPerSecF picker(context);
    // Card order by value: 0007 (7), 9, 10, 100; persons who left are listed too.
    EXPECT_EQ(cards(picker), (QStringList{"0007", "9", "10", "100"}));
    picker.orderButton(Order::Surname)->click();
    // Turkish alphabetical order: Çelik before Demir.
    EXPECT_EQ(cards(picker), (QStringList{"100", "0007", "9", "10"}));
    // "ayşe" comes between Ali and Zeynep, so sorting ignores case, although the prefix search
    // further down does not. In plain character code order the small letter would put it last.
    picker.orderButton(Order::Name)->click();
    EXPECT_EQ(cards(picker), (QStringList{"0007", "10", "9", "100"}));
    picker.orderButton(Order::HireDate)->click();
    EXPECT_EQ(cards(picker), (QStringList{"100", "9", "10", "0007"}));

    // Back to card order first, so the expected lists below do not depend on the hire date order
    // left by the last click.
    picker.orderButton(Order::CardNo)->click();
    picker.nameField()->setText("A");
    EXPECT_EQ(cards(picker), (QStringList{"0007", "10"})); // "ayşe" begins with a small letter
    picker.nameField()->setText("a");
    EXPECT_EQ(cards(picker), (QStringList{"9"}));
    picker.nameField()->setText("A_i");
    EXPECT_EQ(cards(picker), (QStringList{"10"})); // "_" stands for any one letter
    // Spaces alone count as no prefix, so all four persons come back.
    picker.nameField()->setText("  ");
    EXPECT_EQ(cards(picker).size(), 4);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(PersonnelPickerTest, NamesSortInTheTurkishAlphabet)
{
    int ps = 200;
    for (const char* name :
         {"Çelik", "Cem", "Zeki", "Ömer", "Oğuz", "İsmail", "Ilgaz", "Şule", "Sena", "Ümit", "Ufuk"}) {
        // The same text is used as name and surname, so one set of rows checks both orders.
        // "Çelik" then occurs twice among the surnames, once from SetUp; the two are equal in the
        // compared column, so their order does not matter.
        insert(ps, QString::number(ps), QString::fromUtf8(name), QString::fromUtf8(name), QDate(2020, 1, 1));
        ++ps;
    }
    const auto list = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names)
            out << QString::fromUtf8(n);
        return out;
    };
    TPerSecF picker(context);
    picker.orderButton(Order::Name)->click();
    EXPECT_EQ(column(picker, &PersonnelPickerList::Person::name),
              list({"Ahmet", "Ali", "ayşe", "Cem", "Çelik", "Ilgaz", "İsmail", "Oğuz", "Ömer", "Sena", "Şule",
                    "Ufuk", "Ümit", "Zeki", "Zeynep"}));
    picker.orderButton(Order::Surname)->click();
    EXPECT_EQ(column(picker, &PersonnelPickerList::Person::surname),
              list({"Cem", "Çelik", "Çelik", "Demir", "Ilgaz", "İsmail", "Kaya", "Oğuz", "Ömer", "Sena",
                    "Şule", "Ufuk", "Ümit", "Yılmaz", "Zeki"}));
}

// Text that is too long or cannot be stored in the column must find nobody, rather than be cut or
// converted into a prefix that finds someone. Cutting the 16 character case to 15 would find card
// 300, and dropping the last sign of the "Ali" case would find card 10.
TEST_F(PersonnelPickerTest, TheWholeTypedTextIsSearched)
{
    const QString longest = QStringLiteral("Abdurrahmangazi"); // the whole 15 characters of AD
    insert(300, "300", longest, "Uzun", QDate(2020, 1, 1));
    TPerSecF picker(context);
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {longest, {"300"}},
        {longest.left(14), {"300"}},
        {longest + u'x', {}},                            // longer than the column: nobody
        {QString(20, u'A'), {}},                         // the field's own limit
        {QStringLiteral("Al%%%%%%%%%%%%%%%%%"), {"10"}}, // still a pattern
        {QString::fromUtf8("Āli"), {}},                  // a letter Windows-1254 does not have
        {QString::fromUtf8("Ali\xF0\x9F\x98\x80"), {}},
    };
    for (const auto& c : cases) {
        picker.nameField()->setText(c.typed);
        // Checks that the field kept the text as typed; otherwise an expected result could come
        // from a shortened search.
        EXPECT_EQ(picker.nameField()->text(), c.typed);
        EXPECT_EQ(cards(picker), c.found) << c.typed.toStdString();
    }
    // None of the odd inputs may end in an engine error shown to the user.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(PersonnelPickerTest, AnEngineErrorIsShownAndTheListIsEmpty)
{
    TPerSecF picker(context);
    // Makes sure the list was filled before the failure, so the later count of 0 shows that the
    // old rows were cleared.
    ASSERT_EQ(picker.list().rowCount(), 4);
    // Renaming a column the picker reads makes its next query fail; the setText() below sets that
    // query off.
    db.dmod().RunStatement("alter table KIMLIK alter column SOYAD to SOYADI");
    picker.nameField()->setText("A");
    EXPECT_EQ(picker.list().rowCount(), 0);
    // Has to be an ASSERT, because the lines below dereference the last message.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, "Hata");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(messages.last()->text.contains("SOYAD")) << messages.last()->text.toStdString();
}

// One field passes through three uses of the picker. The first choice replaces "1234" with "100";
// after that a cancelled use and a use with an empty list must both leave "100" standing, because
// applyPickedCard() ignores an empty card number.
TEST_F(PersonnelPickerTest, ChooseCancelAndEmptyList)
{
    QLineEdit field;
    field.setText("1234");
    {
        TPerSecF picker(context);
        // The list opens in card order by value, so its last row is card 100.
        picker.bsSkinSpeedButton2Click(); // last row
        picker.DBGrid1DblClick();
        EXPECT_EQ(picker.SelectedCardNo(), "100");
        applyPickedCard(&field, picker.SelectedCardNo());
        EXPECT_EQ(field.text(), "100");
    }
    {
        TPerSecF picker(context);
        EXPECT_TRUE(picker.SelectedCardNo().isEmpty()); // a new use starts empty
        picker.bsSkinSpeedButton1Click();
        picker.bsSkinButton2Click();
        EXPECT_TRUE(picker.SelectedCardNo().isEmpty());
        applyPickedCard(&field, picker.SelectedCardNo());
        EXPECT_EQ(field.text(), "100");
    }
    {
        TPerSecF picker(context);
        picker.nameField()->setText("Q");
        EXPECT_EQ(picker.list().rowCount(), 0);
        // With no row to choose, a double click must leave the selection empty.
        picker.DBGrid1DblClick();
        EXPECT_TRUE(picker.SelectedCardNo().isEmpty());
        applyPickedCard(&field, picker.SelectedCardNo());
        EXPECT_EQ(field.text(), "100");
    }
}

} // namespace

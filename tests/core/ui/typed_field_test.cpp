/*
 * Exercises the typed input fields in two ways: the text readers and single fields are called
 * directly, while a fixture puts the fields into a real window and works them with keys, clicks
 * and focus moves. A field that loses the focus queues a check of its text, and a refusal shows
 * one message and takes the focus back, so a test runs the event loop before it looks for that
 * message. Saving uses a direct check instead, which answers at once. The messages go to a
 * scripted service, whose record the tests read and clear.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/ui/amount_field.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/typed_field.h"
#include "core/ui/typed_field_values.h"
#include "tests/support/scripted_message_service.h"

namespace {

// Both readers turn the text into minutes, so 08:30 gives 8 * 60 + 30 = 510, and both refuse a
// minutes part above 59. The clock also ends at 23:59 and refuses a half filled mask. A duration
// counts an unfilled position as a zero where it stands: 8_:3_ reads as 80:30, which is 4830.
TEST(TypedFieldValues, OnlyWholeValuesAreRead)
{
    // An empty optional means that the text is no value. That differs from the -1 of a clock mask
    // left wholly blank, which is accepted and stands for no time. The same blank mask is a
    // duration of 0, while an empty string is refused by both readers.
    const struct {
        QString text;
        std::optional<int> clock;
        std::optional<int> duration;
    } cases[] = {
        {"25:61", std::nullopt, std::nullopt},
        {"8_:3_", std::nullopt, 4830},
        {"00:99", std::nullopt, std::nullopt},
        {"99:99", std::nullopt, std::nullopt},
        {"00:75", std::nullopt, std::nullopt},
        {"08:75", std::nullopt, std::nullopt},
        {"24:00", std::nullopt, 1440},
        {"_8:30", std::nullopt, 510},
        {"00:00", 0, 0},
        {"08:30", 510, 510},
        {"23:59", 1439, 1439},
        {"99:59", std::nullopt, 5999},
        {"__:__", -1, 0},
        {"000:00", std::nullopt, 0},
        {"999:59", std::nullopt, 59999},
        {"000:60", std::nullopt, std::nullopt},
        {"8:30", std::nullopt, 510},
        {"", std::nullopt, std::nullopt},
        {"08:3", std::nullopt, std::nullopt},
        {"-01:30", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clockFieldMinutes(c.text), c.clock) << c.text.toStdString();
        EXPECT_EQ(durationFieldMinutes(c.text), c.duration) << c.text.toStdString();
    }

    // The calendar decides, not only the digits: 29.02 exists in 2028 but not in 2027. Day and
    // month need both their digits, so 1.3.2026 is refused just as the half filled 1_.03.2026 is.
    const struct {
        QString text;
        QDate date;
    } dates[] = {
        {"29.02.2028", QDate(2028, 2, 29)},
        {"31.12.2026", QDate(2026, 12, 31)},
        {"30.02.2027", QDate()},
        {"29.02.2027", QDate()},
        {"31.04.2026", QDate()},
        {"00.01.2026", QDate()},
        {"01.13.2026", QDate()},
        {"1_.03.2026", QDate()},
        {"__.__.____", QDate()},
        {"1.3.2026", QDate()},
    };
    // A refused text matches the table's QDate() because value_or turns the empty optional into
    // the same invalid date.
    for (const auto& d : dates)
        EXPECT_EQ(dateFieldDate(d.text).value_or(QDate()), d.date) << d.text.toStdString();
}

// A window with one field of each kind and a plain field to move the focus to.
class TypedFieldFocusTest : public ::testing::Test {
protected:
    // The fields are created in the order of their declaration, and Tab follows the order of
    // creation: clock, duration, date, amount, rate, other. The window is their parent and deletes
    // them.
    TypedFieldFocusTest()
        : clock(new ClockField(messages, &window)), duration(new DurationField(messages, 2, &window)),
          date(new DateField(messages, &window)), amount(new AmountField(messages, &window)),
          rate(new AmountField(messages, DecimalText::percent(), &window)), other(new QLineEdit(&window))
    {
        auto* layout = new QVBoxLayout(&window);
        // The list type is spelled out because the pointers have different classes and no common
        // type would be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{clock, duration, date, amount, rate, other})
            layout->addWidget(w);
        // A blank date is refused on leaving, and Tab from the duration field lands here. A valid
        // date from the start keeps the duration rows free of messages about the date.
        date->setDate(QDate(2027, 3, 15));
        window.show();
        // Widgets get the focus only in an active window, and the activation arrives through the
        // event loop.
        window.activateWindow();
        QApplication::processEvents();
    }
    ~TypedFieldFocusTest() override { window.hide(); }

    // Types into the emptied field as a user would ("_" steps over a position) and
    // leaves it with Tab; answers the text the field showed.
    QString typeAndLeave(TypedField* field, const QString& keys)
    {
        field->setFocus();
        field->clear();
        // For "8_3" the 8 fills the first position, Key_Right passes the second and the 3 lands
        // after the colon, which shows 8_:3_. The keys must be Latin-1 characters, since toLatin1
        // gives 0 for others.
        for (const QChar c : keys) {
            if (c == u'_')
                QTest::keyClick(field, Qt::Key_Right);
            else
                QTest::keyClick(field, c.toLatin1());
        }
        // Read before the Tab, so that it is the text as typed, whatever leaving does to the
        // field.
        const QString shown = field->displayText();
        QTest::keyClick(field, Qt::Key_Tab);
        // The check on leaving is only queued by the Tab. Without this the caller would see
        // neither the message nor the focus coming back.
        QApplication::processEvents();
        return shown;
    }

    // Declared before the window and so destroyed after it: the fields were given this service and
    // die with the window.
    ScriptedMessageService messages;
    QWidget window;
    ClockField* clock;
    DurationField* duration;
    DateField* date;
    AmountField* amount;
    AmountField* rate;
    QLineEdit* other;
};

TEST_F(TypedFieldFocusTest, LeavingAFieldWithoutAValueIsRefused)
{
    // In an inactive window hasFocus is false for every widget, so the rows below would fail for a
    // reason that has nothing to do with the fields.
    ASSERT_TRUE(window.isActiveWindow());
    // The last row of each field is an accepted one. The next field's setFocus then leaves no
    // refused text behind, which would add a message to the wrong row. In an amount the dot groups
    // and the comma starts the decimals, so 1.234,50 passes while 1,234 has three decimals and is
    // refused.
    const struct {
        TypedField* field;
        QString keys;
        QString shown;
        QString refusal; // empty: accepted
    } cases[] = {
        {clock, "2561", "25:61", "Geçersiz saat"},
        {clock, "8_3", "8_:3_", "Geçersiz saat"},
        {clock, "0099", "00:99", "Geçersiz saat"},
        {clock, "9999", "99:99", "Geçersiz saat"},
        {clock, "0075", "00:75", "Geçersiz saat"},
        {clock, "0875", "08:75", "Geçersiz saat"},
        {clock, "2400", "24:00", "Geçersiz saat"},
        {clock, "0830", "08:30", ""},
        {clock, "2359", "23:59", ""},
        {clock, "", "__:__", ""},
        {duration, "0099", "00:99", "Geçersiz süre"},
        {duration, "9999", "99:99", "Geçersiz süre"},
        {duration, "0075", "00:75", "Geçersiz süre"},
        {duration, "0875", "08:75", "Geçersiz süre"},
        {duration, "9959", "99:59", ""},
        {duration, "0730", "07:30", ""},
        {duration, "", "00:00", ""},
        {date, "30022027", "30.02.2027", "Geçersiz tarih"},
        {date, "2902", "29.02.____", "Geçersiz tarih"},
        {date, "", "__.__.____", "Geçersiz tarih"},
        {date, "29022028", "29.02.2028", ""},
        {amount, "1000000000000", "1000000000000", ""},
        {amount, ",5", ",5", ""},
        {amount, "5,", "5,", ""},
        {amount, "1.234,50", "1.234,50", ""},
        {amount, "12a,5.7x9", "12a,5.7x9", "'12a,5.7x9' geçerli bir miktar değil."},
        {amount, "-5", "-5", "Miktar eksi olamaz."},
        {amount, "1,234", "1,234", "Miktar virgülden sonra en fazla 2 basamak alır."},
        {amount, "9000000000000", "9000000000000", "Miktar en fazla 8.999.999.999.999,99 olabilir."},
        {amount, "", "", ""},
        {rate, "12,5", "12,5", ""},
        {rate, "-10", "-10", "Oran eksi olamaz."},
    };
    for (const auto& c : cases) {
        // The class name tells apart rows with the same keys, such as 0099 for the clock and for
        // the duration.
        const std::string label = c.keys.toStdString() + " " + c.field->metaObject()->className();
        messages.clear();
        EXPECT_EQ(typeAndLeave(c.field, c.keys), c.shown) << label;
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(messages.shown().size(), 0) << label;
            EXPECT_FALSE(c.field->hasFocus()) << label;
            EXPECT_TRUE(c.field->holdsValue()) << label;
            continue;
        }
        // An assertion that stops the test, because the lines after it read the last message.
        ASSERT_EQ(messages.shown().size(), 1) << label;
        EXPECT_EQ(messages.last()->caption, "Geçersiz Bilgi") << label;
        EXPECT_EQ(messages.last()->text, c.refusal) << label;
        EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error) << label;
        EXPECT_TRUE(c.field->hasFocus()) << label;
    }
}

// The units are the value in hundredths: 1.234,56 is 1234.56 and 123456 units, and the rate 12,5
// is 1250. An empty field reads as 0. The text is read after the field was left, so leaving must
// not change the amount.
TEST_F(TypedFieldFocusTest, AnAmountFieldReadsWhatWasTyped)
{
    const struct {
        AmountField* field;
        QString keys;
        double value;
        qint64 units;
    } cases[] = {
        {amount, "1000000000000", 1e12, 100000000000000},
        {amount, ",5", 0.5, 50},
        {amount, "5,", 5, 500},
        {amount, "1.234,56", 1234.56, 123456},
        {amount, "", 0, 0},
        {rate, "12,5", 12.5, 1250},
    };
    for (const auto& c : cases) {
        typeAndLeave(c.field, c.keys);
        EXPECT_DOUBLE_EQ(c.field->value(), c.value) << c.keys.toStdString();
        EXPECT_EQ(c.field->units(), c.units) << c.keys.toStdString();
    }
    // A value set by the program is written with two decimals and without grouping dots.
    amount->setValue(1234.5);
    EXPECT_EQ(amount->text(), "1234,50");
    EXPECT_TRUE(messages.shown().isEmpty());
}

// The press takes the focus from the clock, but the click arrives only with the release. The check
// has to wait for the click's handler, or Cancel would report 25:61 just before replacing it with
// 08:00.
TEST_F(TypedFieldFocusTest, AClickThatMovesTheFocusHasItsSayFirst)
{
    ASSERT_TRUE(window.isActiveWindow());
    // "İptal" shows the row again; another button leaves the field as it is.
    QPushButton cancel(QStringLiteral("İptal"), &window);
    // Hides the fixture's line edit of the same name for the rest of this test. Both buttons live
    // on the stack and leave the window's list of children when they are destroyed, so the window
    // does not delete them again.
    QPushButton other(QStringLiteral("Yazdır"), &window);
    window.layout()->addWidget(&cancel);
    window.layout()->addWidget(&other);
    QObject::connect(&cancel, &QPushButton::clicked, clock, [this] { clock->setMinutes(480); });
    // Lets the layout show and place the new buttons; their centres are not usable as click points
    // before that.
    QApplication::processEvents();
    // As a hand clicks: what is queued runs between the press and the release.
    const auto click = [this](QPushButton* button) {
        // The events go to the window's handle, so the point has to be in the window's
        // coordinates.
        const QPoint at = button->mapTo(&window, button->rect().center());
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };

    typeAndLeave(clock, "0830"); // the focus goes on to the duration field
    clock->setFocus();
    clock->setText("2561");
    click(&cancel);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(clock->maskedText(), "08:00");

    // The same wrong text, but this button does not touch the clock, so the postponed check still
    // finds 25:61 and refuses it.
    clock->setFocus();
    clock->setText("2561");
    click(&other);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->text, "Geçersiz saat");
    EXPECT_TRUE(clock->hasFocus());
    // A blank clock is accepted, so nothing is left to refuse while the test is torn down.
    clock->clear();
}

// The field still holds the 15.03.2027 of the fixture, so the digits have to replace a full mask.
// typeAndLeave would empty it first and miss this case.
TEST_F(TypedFieldFocusTest, ADateTypedOverAnotherIsTakenWhole)
{
    ASSERT_TRUE(window.isActiveWindow());
    date->setFocus();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, "29022028");
    QTest::keyClick(date, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(date->date(), QDate(2028, 2, 29));
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Both fields are wrong, yet only the clock is reported: the check stops at the first refusal and
// moves the focus there. Once the clock is right, the same check gets as far as the duration.
TEST_F(TypedFieldFocusTest, SavingChecksEveryFieldOnce)
{
    clock->setText("2561");
    duration->setText("0075");
    // Moves the focus away from both fields, so that finding it on the clock afterwards proves
    // that the check put it there.
    other->setFocus();
    EXPECT_FALSE(typedFieldsHoldValues(&window));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->text, "Geçersiz saat");
    EXPECT_TRUE(clock->hasFocus());

    clock->setText("2359");
    EXPECT_FALSE(typedFieldsHoldValues({clock, duration}));
    EXPECT_EQ(messages.last()->text, "Geçersiz süre");
    EXPECT_TRUE(duration->hasFocus());

    // The checks that the focus moves queued add nothing: the refused field has the focus.
    QApplication::processEvents();
    EXPECT_EQ(messages.shown().size(), 2);

    // The whole window passes now: the date still has its first value, and blank amounts are
    // accepted.
    duration->setText("0045");
    EXPECT_TRUE(typedFieldsHoldValues(&window));
    EXPECT_EQ(messages.shown().size(), 2);
}

// Minutes beyond a day wrap around: 1800 - 1440 = 360, shown as 06:00. A stored -1 blanks the mask
// and is read back as -1.
TEST(KitFields, ClockFieldShowsAndReadsMinutes)
{
    ScriptedMessageService messages;
    ClockField field(messages);
    EXPECT_TRUE(field.isBlank());
    EXPECT_EQ(field.minutes(), -1);
    const struct {
        int stored;
        QString shown;
        int read;
    } cases[] = {
        {0, "00:00", 0}, {510, "08:30", 510}, {1439, "23:59", 1439}, {1800, "06:00", 360}, {-1, "__:__", -1}};
    for (const auto& c : cases) {
        field.setMinutes(c.stored);
        EXPECT_EQ(field.maskedText(), c.shown) << c.stored;
        EXPECT_EQ(field.minutes(), c.read) << c.stored;
    }
    // One digit is enough for the field not to be blank, although it is no time yet.
    field.setText("8");
    EXPECT_EQ(field.maskedText(), "8_:__");
    EXPECT_FALSE(field.isBlank());
}

// An untouched duration shows zeros and reads as 0, unlike the clock, and a negative value is set
// as 0 too. The zeros of 600, which is 10:00, must survive the way through the text.
TEST(KitFields, DurationFieldReadsItsZeros)
{
    ScriptedMessageService messages;
    DurationField two(messages);
    EXPECT_EQ(two.maskedText(), "00:00");
    EXPECT_EQ(two.minutes(), 0);
    two.setMinutes(450);
    EXPECT_EQ(two.maskedText(), "07:30");
    EXPECT_EQ(two.minutes(), 450);
    two.setMinutes(600);
    EXPECT_EQ(two.minutes(), 600);
    two.setMinutes(-1);
    EXPECT_EQ(two.minutes(), 0);

    DurationField three(messages, 3);
    EXPECT_EQ(three.maskedText(), "000:00");
    // 9600 is 160:00 and needs the third hour digit; 999 * 60 + 59 = 59999 is the largest duration
    // the mask can show.
    for (int minutes : {0, 600, 9600, 45, 999 * 60 + 59}) {
        three.setMinutes(minutes);
        EXPECT_EQ(three.minutes(), minutes);
    }
}

// Blankness and validity are separate answers: a blank date is refused until setEmptyAllowed, and
// even then date() returns an invalid QDate that callers must expect.
TEST(KitFields, ADateFieldMayStandForNoDate)
{
    ScriptedMessageService messages;
    DateField field(messages);
    field.setDate(QDate());
    EXPECT_TRUE(field.isBlank());
    EXPECT_FALSE(field.holdsValue());
    field.setEmptyAllowed(true);
    EXPECT_TRUE(field.holdsValue());
    EXPECT_FALSE(field.date().isValid());
    // Half a date is still no value.
    field.setText("12");
    EXPECT_FALSE(field.isBlank());
    EXPECT_FALSE(field.holdsValue());
    field.setDate(QDate(2026, 3, 9));
    EXPECT_EQ(field.date(), QDate(2026, 3, 9));
    EXPECT_TRUE(field.holdsValue());
}

// A cleared number reads as 0. The lookup selects nothing when it gets its names, and a name that
// is not in the list empties it rather than keeping the earlier choice.
TEST(KitFields, NumberFieldAndLookup)
{
    NumberField number;
    EXPECT_EQ(number.text(), "0");
    number.clear();
    EXPECT_EQ(number.value(), 0);
    number.setValue(125);
    EXPECT_EQ(number.value(), 125);

    NameLookup lookup;
    lookup.setNames({"Normal", "Fazla Mesai"});
    EXPECT_EQ(lookup.name(), "");
    lookup.setName("Fazla Mesai");
    EXPECT_EQ(lookup.name(), "Fazla Mesai");
    lookup.setName("Yok");
    EXPECT_EQ(lookup.name(), "");
}

TEST(KitFields, ClearingKeysEmptyALookup)
{
    NameLookup lookup;
    lookup.setNames({"Normal", "Fazla Mesai"});
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space}) {
        // Set again for each key, since the key before it has emptied the lookup.
        lookup.setName("Fazla Mesai");
        QTest::keyClick(&lookup, key);
        EXPECT_EQ(lookup.name(), "") << key;
    }
    lookup.setName("Normal");
    // Neither name starts with Z, and a key that is not one of the clearing keys keeps the choice.
    QTest::keyClick(&lookup, Qt::Key_Z);
    EXPECT_EQ(lookup.name(), "Normal");
}

} // namespace

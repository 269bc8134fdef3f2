/*
 * Tests the pay period window by setting its fields, calling its handlers and reading DONEM
 * afterwards. dxButton6 opens a new entry, or cancels the open one while it reads "İptal", and
 * dxButton1 stores it. dxButton2 and dxButton3 change and delete the period shown, which the
 * fields take from the list, so a date filter also decides what these buttons act on. Typed dates
 * need a visible, active window with keyboard focus; the other tests never show it. Input is
 * checked before anything is stored, so after a refusal the old values must still be in the table.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/pay_period_window.h"
#include "tests/core/ui/type_date.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Provides two groups, two payroll fields and a window that has loaded them, with helpers to fill
// the form and save a period.
class PayPeriodWindowTest : public MasterdataTest {
protected:
    // Groups and fields are added before FormShow, since the window's lists are expected to
    // contain them from the start. Their codes, 1 and 2, are what the saved rows are compared
    // with.
    PayPeriodWindowTest() : window(context)
    {
        addGroup(1, QStringLiteral("Merkez"));
        addGroup(2, QStringLiteral("Depo"));
        addPayrollField(1, QStringLiteral("Normal Çalışma"));
        addPayrollField(2, QStringLiteral("Fazla Mesai"));
        window.FormShow();
    }

    // Gives all inputs a valid value. Tests that expect a refusal call it first and then overwrite
    // the one field they are about.
    void fill(const QString& name, const QDate& start, const QDate& end)
    {
        window.Edit1->setText(name);
        window.DateTimePicker1->setDate(start);
        window.DateTimePicker2->setDate(end);
        window.MaskEdit2->setText(QStringLiteral("10:30"));
        window.MaskEdit3->setText(QStringLiteral("1"));
        window.Combobox1->setName(QStringLiteral("Normal Çalışma"));
        window.MaskEdit4->setText(QStringLiteral("02:00"));
        window.MaskEdit5->setText(QStringLiteral("0"));
        window.Combobox2->setName(QStringLiteral("Fazla Mesai"));
        window.ComboBox6->setName(QStringLiteral("Depo"));
    }
    // The entry is opened before the form is filled, because opening it empties the name. A failed
    // assertion leaves just this helper, so the calling test goes on, and an older message that
    // was not cleared makes it fail as well.
    void save(const QString& name, const QDate& start, const QDate& end)
    {
        window.dxButton6Click();
        fill(name, start, end);
        window.dxButton1Click();
        ASSERT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    }

    Tdonemf window;
};

TEST_F(PayPeriodWindowTest, OpensWithTodayAndNoRowButtons)
{
    // Compared with the current date at the time of the check, so this test could fail if midnight
    // passed after the window was shown.
    EXPECT_EQ(window.DateTimePicker1->date(), QDate::currentDate());
    EXPECT_EQ(window.DateTimePicker2->date(), QDate::currentDate());
    EXPECT_EQ(window.DateTimePicker3->date(), QDate::currentDate());
    // No period is shown, so the day count is zero although both date fields hold today.
    EXPECT_EQ(window.StaticText1->text(), QStringLiteral("00"));
    for (QPushButton* b : {window.dxButton1, window.dxButton2, window.dxButton3, window.dxButton4})
        EXPECT_FALSE(b->isEnabled());
    // The two groups added by the fixture.
    EXPECT_EQ(window.ComboBox6->count(), 2);
    EXPECT_EQ(window.MaskEdit2->maskedText(), QStringLiteral("00:00"));
}

TEST_F(PayPeriodWindowTest, SavesAndShowsThePeriodWithItsDayCount)
{
    save(QStringLiteral("Mart 2026"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(window.dxButton6->text(), QStringLiteral("Yeni"));
    EXPECT_FALSE(window.dxButton1->isEnabled());
    EXPECT_TRUE(window.dxButton2->isEnabled());
    // Both ends count: 1 March to 31 March is 31 days, not 30.
    EXPECT_EQ(window.StaticText1->text(), QStringLiteral("31"));
    EXPECT_EQ(window.ComboBox6->name(), QStringLiteral("Depo"));
    EXPECT_EQ(window.MaskEdit2->maskedText(), QStringLiteral("10:30"));

    const ResultSet rows = dmod().read(QStringLiteral("select * from DONEM"));
    ASSERT_EQ(rows.rowCount(), 1);
    // Durations are stored as minutes, so "10:30" becomes 10 * 60 + 30 = 630 and "02:00" becomes
    // 120. EBALAN, CBALAN and GRUP hold the codes behind the chosen names. Comparing as text lets
    // one table cover numbers and strings.
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {{"KOD", 1},       {"AD", "Mart 2026"}, {"ACESAAT", 630}, {"SSKACE", 1}, {"EBALAN", 1},
                    {"ACFSAAT", 120}, {"SSKACF", 0},       {"CBALAN", 2},    {"GRUP", 2}};
    for (const auto& e : expected)
        EXPECT_EQ(rows.value(0, QString::fromLatin1(e.column)).toString(), e.value.toString()) << e.column;
    EXPECT_EQ(rows.value(0, QStringLiteral("BITTAR")).toDate(), QDate(2026, 3, 31));

    // "Yeni" starts as a copy of the shown period with an empty name.
    window.dxButton6Click();
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    EXPECT_EQ(window.Combobox2->name(), QStringLiteral("Fazla Mesai"));
    // While an entry is open the shown period cannot be changed and no other can be picked from
    // the list, so the entry cannot be mixed up with a stored period.
    EXPECT_FALSE(window.dxButton2->isEnabled());
    EXPECT_FALSE(window.DBGrid1->isEnabled());
}

TEST_F(PayPeriodWindowTest, RefusalsWithTheirCaptions)
{
    save(QStringLiteral("Mart 2026"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // "change" selects the button; "group" and "field" replace the valid choices fill() makes, and
    // an empty one leaves that list without a choice.
    struct Case {
        bool change;
        QString name;
        QString group;
        QString field;
        QString caption;
        QString text;
    };
    const QString emptyName =
        QStringLiteral("Dönem adı alanını boş bırakamazsınız. Lütfen dönem adını girin..!");
    // The empty name has one text but two captions, depending on whether it is refused on saving
    // or on changing. The cases "Nisan" use a free name, so they get past the name check and fail
    // on the group or the payroll field.
    const Case cases[] = {
        {false, QStringLiteral(" "), QStringLiteral("Depo"), QStringLiteral("Fazla Mesai"),
         QStringLiteral("Eksik Bilgi"), emptyName},
        {true, QString(), QStringLiteral("Depo"), QStringLiteral("Fazla Mesai"),
         QStringLiteral("Eksik Alan Adı"), emptyName},
        {false, QStringLiteral("Mart 2026"), QStringLiteral("Depo"), QStringLiteral("Fazla Mesai"),
         QStringLiteral("Alan Adı Çakışması"),
         QStringLiteral(
             "Girmiş olduğunuz dönem adıyla kayıtlı bir tanımlama var. Lütfen dönem adını değiştirin..!")},
        {false, QStringLiteral("Nisan"), QString(), QStringLiteral("Fazla Mesai"),
         QStringLiteral("Eksik Bilgi"), QStringLiteral("Grup adı bulunamadı. Kaydetme işlem iptal edildi.")},
        {true, QStringLiteral("Nisan"), QStringLiteral("Depo"), QString(), QStringLiteral("Eksik Bilgi"),
         QStringLiteral("Bordro alanlarından birisi eksik. Kaydetme işlem iptal edildi.")},
    };
    for (const Case& c : cases) {
        messages.clear();
        if (!c.change)
            window.dxButton6Click();
        fill(c.name, QDate(2026, 4, 1), QDate(2026, 4, 30));
        // Set after fill(), which would otherwise put the valid group and field back.
        window.ComboBox6->setName(c.group);
        window.Combobox2->setName(c.field);
        c.change ? window.dxButton2Click() : window.dxButton1Click();
        EXPECT_EQ(lastCaption(), c.caption) << c.name.toStdString();
        EXPECT_EQ(lastText(), c.text) << c.name.toStdString();
        // A refused save keeps its entry open, and the click cancels it so the next case can start
        // its own. A refused change has no entry to cancel.
        if (!c.change) {
            EXPECT_EQ(window.dxButton6->text(), QStringLiteral("İptal"));
            window.dxButton6Click();
        }
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from DONEM")), 1);
    // The two refused changes were aimed at this period, so its old name shows that they wrote
    // nothing.
    EXPECT_EQ(value(QStringLiteral("select AD from DONEM")).toString(), QStringLiteral("Mart 2026"));
}

TEST_F(PayPeriodWindowTest, ADateIsTakenAsTypedAndADayThatDoesNotExistIsRefused)
{
    // Keys reach a field only if it has the focus, and that needs a visible, active window. The
    // test stops here when the window cannot be activated, as the steps below would then mean
    // nothing.
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    window.dxButton6Click();
    // Both dates start in 2027, which has no 29 February. Typing the day and month first passes
    // through a date that does not exist until the year is typed, and the field must not correct
    // or refuse it on the way.
    fill(QStringLiteral("Şubat 2028"), QDate(2027, 3, 15), QDate(2027, 3, 15));

    // Over a date of a year that is not a leap year.
    typeDate(window.DateTimePicker1, QStringLiteral("01022028"));
    typeDate(window.DateTimePicker2, QStringLiteral("29022028"));
    // Leaving the field is the moment the typed date is judged; the events are processed so that
    // the change of focus has happened before the result is read.
    QTest::keyClick(window.DateTimePicker2, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(window.DateTimePicker2->date(), QDate(2028, 2, 29));
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    window.dxButton1Click();
    EXPECT_EQ(value(QStringLiteral("select BITTAR from DONEM")).toDate(), QDate(2028, 2, 29));

    // A day that does not exist: refused when left, and by "Değiştir".
    typeDate(window.DateTimePicker2, QStringLiteral("30022027"));
    QTest::keyClick(window.DateTimePicker2, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(lastCaption(), QStringLiteral("Geçersiz Bilgi"));
    EXPECT_EQ(lastText(), QStringLiteral("Geçersiz tarih"));
    // The focus is back in the field after Tab, so the wrong date cannot be left unnoticed.
    EXPECT_TRUE(window.DateTimePicker2->hasFocus());
    // The field still holds the impossible date, so the button refuses it a second time and the
    // stored 29 February 2028 stays.
    window.dxButton2Click();
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(lastText(), QStringLiteral("Geçersiz tarih"));
    EXPECT_EQ(value(QStringLiteral("select BITTAR from DONEM")).toDate(), QDate(2028, 2, 29));
    window.hide();
}

TEST_F(PayPeriodWindowTest, AdjustmentsThatAreNoDurationsAreRefused)
{
    save(QStringLiteral("Mart 2026"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    for (DurationField* field : {window.MaskEdit2, window.MaskEdit4}) {
        // All three have minutes above 59, and the hours make no difference to the refusal.
        for (const char* text : {"00:99", "99:99", "00:75"}) {
            messages.clear();
            field->setText(QString::fromLatin1(text));
            window.dxButton2Click();
            // Exactly one message: the other duration is valid, so it adds none of its own.
            ASSERT_EQ(messages.shown().size(), 1) << text;
            EXPECT_EQ(lastCaption(), QStringLiteral("Geçersiz Bilgi"));
            EXPECT_EQ(lastText(), QStringLiteral("Geçersiz süre"));
        }
        // Makes this field valid again before the next one is tried; otherwise the following
        // messages could come from either.
        field->setText(QStringLiteral("01:00"));
    }
    // 630 and 120 are the values fill() saved. Not even the valid "01:00" is stored, because it
    // was typed but never saved.
    EXPECT_EQ(value(QStringLiteral("select ACESAAT from DONEM")).toInt(), 630);
    EXPECT_EQ(value(QStringLiteral("select ACFSAAT from DONEM")).toInt(), 120);
}

TEST_F(PayPeriodWindowTest, FilterListsWhollyInsideAndTheFieldsFollowTheList)
{
    save(QStringLiteral("Aralık 2025"), QDate(2025, 12, 1), QDate(2025, 12, 31));
    save(QStringLiteral("Ocak 2026"), QDate(2026, 1, 1), QDate(2026, 1, 31));
    save(QStringLiteral("Yıl Sonu"), QDate(2026, 12, 16), QDate(2027, 1, 15));
    EXPECT_EQ(window.DBGrid1->rowCount(), 3);
    // The first period of the list is shown after the saves, not the one saved last.
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("Aralık 2025"));

    window.DateTimePicker3->setDate(QDate(2026, 1, 1));
    window.DateTimePicker4->setDate(QDate(2026, 12, 31));
    // A period is listed if it both starts and ends within the range. "Aralık 2025" lies before
    // it, and "Yıl Sonu" starts on 16 December 2026 but ends on 15 January 2027, so one remains.
    window.SpeedButton1Click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("Ocak 2026"));
    EXPECT_EQ(window.StaticText1->text(), QStringLiteral("31"));

    // "Değiştir" and "Sil" act on the shown, listed period.
    window.MaskEdit3->setText(QStringLiteral("5"));
    window.dxButton2Click();
    EXPECT_EQ(value(QStringLiteral("select SSKACE from DONEM where AD = 'Ocak 2026'")).toInt(), 5);
    // The first period of the full list was not touched, so the change went to the one the filter
    // showed.
    EXPECT_EQ(value(QStringLiteral("select SSKACE from DONEM where AD = 'Aralık 2025'")).toInt(), 1);

    // Filters again so that "Ocak 2026" is the one period listed and shown when the delete asks
    // its question.
    window.SpeedButton1Click();
    messages.answerNext(MessageService::Answer::Yes);
    window.dxButton3Click();
    EXPECT_EQ(lastText(),
              QStringLiteral("Ocak 2026 adlı döneme ait tüm bilgileri silmek istediğinizden eminmisiniz ?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from DONEM where AD = 'Ocak 2026'")), 0);
    EXPECT_EQ(window.DBGrid1->rowCount(), 2); // the whole list again

    // The filter dates have not been changed, and the one period they matched is deleted, so the
    // list is empty though two periods are stored. The row buttons follow the list, not the table.
    window.SpeedButton1Click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    EXPECT_FALSE(window.dxButton2->isEnabled());
    EXPECT_FALSE(window.dxButton3->isEnabled());
    // Drops the filter and brings back the two periods it had hidden.
    window.SpeedButton2Click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);

    messages.answerNext(MessageService::Answer::Yes);
    window.dxButton4Click();
    EXPECT_EQ(lastText(), QStringLiteral("Tüm dönem bilgilerini silmek istedğinizden emin misiniz ?"));
    // Deleting all leaves no period to show, so the date field returns to today as it was when the
    // window opened.
    EXPECT_EQ(count(QStringLiteral("select count(*) from DONEM")), 0);
    EXPECT_EQ(window.DateTimePicker1->date(), QDate::currentDate());
}

} // namespace

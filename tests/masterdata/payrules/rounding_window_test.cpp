/*
 * Tests the rounding window by filling its fields, calling its handlers and comparing the
 * messages, the fields and the tables. One part edits the single YUVARLA row, the other a grid of
 * punch rules in SAATYUV. Most tests call the click and exit handlers directly, without showing
 * the window. Only the last one shows it and types real keys, because it checks where the focus
 * goes. Refused input has to give its message and leave the tables alone.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/ui/amount_field.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/rounding_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

class RoundingWindowTest : public MasterdataTest {
protected:
    // The window is never shown in most tests, so FormShow is called by hand; each test then
    // starts with loaded fields.
    RoundingWindowTest() : window(context) { window.FormShow(); }

    // Sets the texts directly, so no field is left and no exit check runs; refusals after this
    // come from the button handlers. With entry true it checks RadioButton1, which is saved as TUR
    // 'G'.
    void fillRule(const char* start, const char* end, const char* target, const char* targetEnd,
                  bool entry = true)
    {
        window.mskGiris->setText(QString::fromLatin1(start));
        window.mskCikis->setText(QString::fromLatin1(end));
        window.mskYuv->setText(QString::fromLatin1(target));
        window.mskYuvBit->setText(QString::fromLatin1(targetEnd));
        (entry ? window.RadioButton1 : window.RadioButton2)->setChecked(true);
    }

    // Built from the context of the base fixture, which is constructed before this member.
    TYuvarlaF window;
};

TEST_F(RoundingWindowTest, ResultRoundingsShowAndSaveTheOneRow)
{
    // Amounts are shown and typed with a decimal comma.
    EXPECT_EQ(window.eUcret->text(), QStringLiteral("0,01"));
    EXPECT_EQ(window.MaskEdit2->text(), QStringLiteral("1"));
    EXPECT_EQ(window.ComboBox1->currentText(), QStringLiteral("+"));

    window.eUcret->setText(QStringLiteral("0,5"));
    // Index 1 is "-", which goes to UYON; SYON is left alone and keeps its "+".
    window.ComboBox1->setCurrentIndex(1);
    window.MaskEdit2->setText(QStringLiteral("15"));
    window.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from YUVARLA")), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select UCRET from YUVARLA")).toDouble(), 0.5);
    EXPECT_EQ(value(QStringLiteral("select UYON from YUVARLA")).toString(), QStringLiteral("-"));
    EXPECT_EQ(value(QStringLiteral("select SAAT from YUVARLA")).toInt(), 15);
    EXPECT_EQ(value(QStringLiteral("select SYON from YUVARLA")).toString(), QStringLiteral("+"));
    // After a save the amount is shown with two decimals, so "0,5" turns into "0,50".
    EXPECT_EQ(window.eUcret->text(), QStringLiteral("0,50"));

    // A database without the row gets it.
    run(QStringLiteral("delete from YUVARLA"));
    // Loading without a row empties the amount instead of keeping the old text, so both steps are
    // filled in again before saving.
    window.LoadRoundingSettings();
    EXPECT_TRUE(window.eUcret->text().isEmpty());
    window.eUcret->setText(QStringLiteral("1"));
    window.MaskEdit2->setText(QStringLiteral("5"));
    window.dxButton1Click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from YUVARLA")), 1);
}

// "0" is stored as 0: the daily run then rounds no overtime; "00" is stored as 1.
TEST_F(RoundingWindowTest, AMinuteStepOfZeroIsStored)
{
    // On leaving the field "00" becomes "01", which is saved as 1 and then shown as "1". A single
    // "0" is left as it is and stored as 0.
    for (const auto& [typed, stored, shown] :
         {std::tuple{"0", 0, "0"}, std::tuple{"00", 1, "1"}, std::tuple{"15", 15, "15"}}) {
        SCOPED_TRACE(typed);
        messages.clear();
        window.MaskEdit2->setText(QString::fromLatin1(typed));
        // Called by hand because setText moves no focus; without it the "00" case would skip the
        // correction.
        window.MaskEdit2Exit();
        window.dxButton1Click();
        EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
        EXPECT_EQ(value(QStringLiteral("select SAAT from YUVARLA")).toInt(), stored);
        EXPECT_EQ(window.MaskEdit2->text(), QString::fromLatin1(shown));
    }
}

TEST_F(RoundingWindowTest, EmptyOrNegativeStepsAreRefused)
{
    // Leaving a field repairs a zero: "00" minutes becomes "01" and an amount of "0" becomes the
    // smallest step, "0,01".
    window.MaskEdit2->setText(QStringLiteral("00"));
    window.MaskEdit2Exit();
    EXPECT_EQ(window.MaskEdit2->text(), QStringLiteral("01"));
    window.eUcret->setText(QStringLiteral("0"));
    window.eUcretExit();
    EXPECT_EQ(window.eUcret->text(), QStringLiteral("0,01"));

    struct Case {
        const char* amount;
        const char* minutes;
        const char* text;
    };
    // These values go straight to the save with no exit handler in between, so the save has to
    // refuse them itself. A negative amount has its own text, while an empty one is refused as not
    // above zero.
    for (const Case& c : {Case{"-0,5", "1", "Miktar eksi olamaz."},
                          Case{"0,01", "",
                               "Saat yuvarlamasını boş bırakamazsınız. Lütfen geçerli bir saat "
                               "yuvarlaması giriniz..!"},
                          Case{"", "1",
                               "Ücret yuvarlaması sıfırdan büyük olmalıdır. Lütfen geçerli bir ücret "
                               "yuvarlaması giriniz..!"}}) {
        window.eUcret->setText(QString::fromUtf8(c.amount));
        window.MaskEdit2->setText(QString::fromLatin1(c.minutes));
        window.dxButton1Click();
        EXPECT_EQ(lastCaption(), QStringLiteral("Geçersiz Bilgi"));
        EXPECT_EQ(lastText(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(value(QStringLiteral("select SAAT from YUVARLA")).toInt(), 1);
}

TEST_F(RoundingWindowTest, PunchRulesSaveChangeAndDelete)
{
    // With no rules in the table there is nothing to change or delete.
    for (QPushButton* b : {window.bDegistir, window.bSil, window.bTunubuSil})
        EXPECT_FALSE(b->isEnabled());
    fillRule("07:45", "08:15", "08:00", "08:01");
    window.bKaydetClick();
    fillRule("16:50", "17:20", "17:00", "17:01", false);
    window.bKaydetClick();
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(value(QStringLiteral("select KOD from SAATYUV where TUR = 'G'")).toInt(), 1);
    // 17 × 60 + 20 = 1040.
    EXPECT_EQ(value(QStringLiteral("select DAKBIT from SAATYUV where KOD = 2")).toInt(), 1040);
    // The grid stands on the first rule and the fields show it.
    EXPECT_EQ(window.mskGiris->maskedText(), QStringLiteral("07:45"));
    EXPECT_TRUE(window.RadioButton1->isChecked());
    EXPECT_TRUE(window.bTunubuSil->isEnabled());

    // Moving the row from code does not count as a click, so DBGrid1CellClick is called to copy
    // the rule into the fields.
    window.DBGrid1->setCurrentSourceRow(1);
    window.DBGrid1CellClick();
    EXPECT_EQ(window.mskYuv->maskedText(), QStringLiteral("17:00"));
    EXPECT_TRUE(window.RadioButton2->isChecked());
    window.mskYuvBit->setText(QStringLiteral("17:15"));
    window.bDegistirClick();
    // 17:15 is 1035 minutes; the minutes and the text are separate columns and both have to follow
    // the change.
    EXPECT_EQ(value(QStringLiteral("select DEGBITDAK from SAATYUV where KOD = 2")).toInt(), 1035);
    EXPECT_EQ(value(QStringLiteral("select DEGBITSAAT from SAATYUV where KOD = 2")).toString(),
              QStringLiteral("17:15"));
    // After a change the grid is back on the first rule, so the delete below is about rule 1 and
    // not the rule just edited.
    EXPECT_EQ(window.mskGiris->maskedText(), QStringLiteral("07:45"));

    // With no answer queued the question counts as refused, and both rules stay.
    window.bSilClick(); // No
    EXPECT_EQ(lastText(),
              QStringLiteral("Seçili olan yuvarlama tanımlamasını silmek istediğinizden emin misiniz ?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from SAATYUV")), 2);
    // The answer has to be queued before the click, because the handler asks its question while it
    // runs.
    messages.answerNext(MessageService::Answer::Yes);
    window.bSilClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from SAATYUV where KOD = 1")), 0);
    messages.answerNext(MessageService::Answer::Yes);
    window.bTunubuSilClick();
    EXPECT_EQ(lastText(),
              QStringLiteral("Tüm yuvarlama tanımlamalarını silmek istediğinizden emin misiniz ?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from SAATYUV")), 0);
    // Once the last rule is gone the delete button is disabled again.
    EXPECT_FALSE(window.bSil->isEnabled());
}

TEST_F(RoundingWindowTest, PunchRuleRefusals)
{
    struct Case {
        const char* start;
        const char* end;
        const char* target;
        const char* targetEnd;
        const char* caption;
        const char* text;
    };
    const char* range =
        "Girmiş olduğunuz saat bilgisi geçersiz. Lütfen \"00:00\" ile \"23:59\" arasında bir saat "
        "giriniz..!";
    // The trailing underscore keeps this text apart from the fixture's window member.
    const char* window_ =
        "Yuvarlama bitiş saati (Y.Bitiş) yuvarlama başlangıç saatinden (Y.Başla) sonra olmalıdır. "
        "Lütfen yuvarlama bitiş saatini giriniz..!";
    // A missing start, end or target is refused as a missing field, but a missing target end gets
    // the window text, the same as an end equal to or before the target start.
    const Case cases[] = {
        {"", "08:15", "08:00", "08:01", "Eksik Alan Bilgisi",
         "Giriş Saati bilgisini boş bırakamazsınız. Lütfen giriş saatini girniz..!"},
        {"07:45", "", "", "08:01", "Eksik Alan Bilgisi",
         "Çıkış Saati bilgisini boş bırakamazsınız. Lütfen çıkış saatini girniz..!"},
        {"07:45", "08:15", "", "08:01", "Eksik Alan Bilgisi",
         "Yuvarlanacak Saat bilgisini boş bırakamazsınız. Lütfen yuvarlanacak saati girniz..!"},
        {"25:00", "08:15", "08:00", "08:01", "Gçersiz Bilgi", range},
        {"07:45", "08:15", "08:00", "", "Geçersiz Bilgi", window_},
        {"07:45", "08:15", "08:00", "08:00", "Geçersiz Bilgi", window_},
        {"07:45", "08:15", "08:00", "07:00", "Geçersiz Bilgi", window_},
    };
    for (const Case& c : cases) {
        fillRule(c.start, c.end, c.target, c.targetEnd);
        window.bKaydetClick();
        EXPECT_EQ(lastCaption(), QString::fromUtf8(c.caption)) << c.start << " " << c.targetEnd;
        EXPECT_EQ(lastText(), QString::fromUtf8(c.text)) << c.start << " " << c.targetEnd;
    }
    // None of the refused rules reached the table.
    EXPECT_EQ(count(QStringLiteral("select count(*) from SAATYUV")), 0);

    // The same checks guard a change.
    fillRule("07:45", "08:15", "08:00", "08:01");
    window.bKaydetClick();
    messages.clear();
    // After the save the fields show the stored rule, so changing this one is enough to make the
    // target empty.
    window.mskYuvBit->setText(QStringLiteral("08:00"));
    window.bDegistirClick();
    EXPECT_EQ(lastText(), QString::fromUtf8(window_));
    // Still 08:01, or 481 minutes: the refused change wrote nothing.
    EXPECT_EQ(value(QStringLiteral("select DEGBITDAK from SAATYUV")).toInt(), 481);
}

TEST_F(RoundingWindowTest, LeavingAClockFieldChecksItsRange)
{
    // 24:10 is past the last allowed time and is refused, while 23:59 is the limit and passes. An
    // empty field may be left without a message, as blanks are refused only on saving.
    window.mskCikis->setText(QStringLiteral("24:10"));
    window.mskCikisExit();
    EXPECT_EQ(lastCaption(), QStringLiteral("Gçersiz Bilgi"));
    messages.clear();
    window.mskGiris->setText(QStringLiteral("23:59"));
    window.mskGirisExit();
    window.mskYuv->clear();
    window.mskYuvExit();
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(RoundingWindowTest, LeavingAClockFieldGivesOneRefusal)
{
    // Focus works only in a visible, active window, so the test shows it and stops at the
    // assertion below if it could not be activated.
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    // The clock fields sit on this page, and a widget on a hidden page can't take the focus.
    window.PageControl1->setCurrentIndex(1);
    const QString range = QStringLiteral("Girmiş olduğunuz saat bilgisi geçersiz. Lütfen \"00:00\" ile "
                                         "\"23:59\" arasında bir saat giriniz..!");
    const struct {
        ClockField* field;
        const char* keys; // "_" steps over a position
        QString caption;
        QString text;
    } cases[] = {
        {window.mskGiris, "2500", QStringLiteral("Gçersiz Bilgi"), range},
        {window.mskGiris, "_830", QStringLiteral("Geçersiz Bilgi"), QStringLiteral("Geçersiz saat")},
        {window.mskYuvBit, "0875", QStringLiteral("Geçersiz Bilgi"), QStringLiteral("Geçersiz saat")},
    };
    for (const auto& c : cases) {
        messages.clear();
        c.field->setFocus();
        c.field->clear();
        for (const char* key = c.keys; *key; ++key) {
            if (*key == '_')
                QTest::keyClick(c.field, Qt::Key_Right);
            else
                QTest::keyClick(c.field, *key);
        }
        // Tab leaves the field as a user would; the pending events are then handled before
        // messages and focus are checked.
        QTest::keyClick(c.field, Qt::Key_Tab);
        QApplication::processEvents();
        // One bad time must give one message, even though more than one check can notice it.
        ASSERT_EQ(messages.shown().size(), 1) << c.keys;
        EXPECT_EQ(lastCaption(), c.caption) << c.keys;
        EXPECT_EQ(lastText(), c.text) << c.keys;
        // The focus has to stay on the refused field so that the time can be corrected there.
        EXPECT_TRUE(c.field->hasFocus()) << c.keys;

        // Saving refuses it too and writes nothing.
        fillRule("07:45", "08:15", "08:00", "08:01");
        // The other fields now hold a valid rule, so only this one can cause the refusal.
        c.field->clear();
        // The key codes of the digits in Qt equal their character codes, so the cast is enough to
        // type them.
        for (const char* key = c.keys; *key; ++key)
            QTest::keyClick(c.field, *key == '_' ? Qt::Key_Right : Qt::Key(*key));
        window.bKaydetClick();
        // One message from leaving the field plus one from saving; the list was not cleared in
        // between.
        EXPECT_EQ(messages.shown().size(), 2) << c.keys;
        EXPECT_EQ(count(QStringLiteral("select count(*) from SAATYUV")), 0);
        // A valid time goes back in, because the next case may take the focus off this field after
        // clearing the messages, and a leftover bad time would add a refusal to its count.
        c.field->setText(QStringLiteral("08:00"));
    }
    window.hide();
}

} // namespace

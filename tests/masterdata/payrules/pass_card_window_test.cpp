/*
 * Works the special card window through its handlers and compares its fields with the rows of
 * MKART. A new card goes through bEkle, the fields and bKaydet; bDegistir and bSil act on the card
 * shown, bTumunuSil on all of them. bEkle has two meanings: it opens an entry, and while one is
 * open it reads "İptal" and cancels it, so the tests click it again after a refused save. Refused
 * input must leave the table as it was and is reported by a message whose caption and text are
 * both checked.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/pass_card_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Provides two payroll fields, one person and a window already shown, plus helpers that fill the
// form and save a card.
class SpecialCardWindowTest : public MasterdataTest {
protected:
    // The data is added before FormShow so the window finds it when it loads. Person 1234 is there
    // for the test that types that number as a card.
    SpecialCardWindowTest() : window(context)
    {
        addPayrollField(1, QStringLiteral("Yıllık İzin"));
        addPayrollField(2, QStringLiteral("Mazeret İzni"));
        addPerson(1234, QStringLiteral("1234"));
        window.FormShow();
    }

    // Puts a valid value in each input apart from the number, which is left to the caller. Tests
    // of one refusal call this first and then spoil a single field, so the message can have one
    // cause.
    void fill(const QString& number)
    {
        window.Edit1->setText(number);
        window.MaskEdit1->setText(QStringLiteral("00:05"));
        window.lBordro->setName(QStringLiteral("Mazeret İzni"));
        window.ComboBox2->setCurrentText(QStringLiteral("Hasta"));
        window.MaskEdit2->setText(QStringLiteral("02:00"));
        window.RadioButton2->setChecked(true);
        window.RadioButton4->setChecked(true);
        window.chOCikis->setChecked(true);
    }
    // The assertion ends this helper, not the test that called it, so a failed save is reported
    // and the test runs on. Messages left from earlier steps would trip it too; clear them before
    // calling.
    void save(const QString& number)
    {
        window.bEkleClick();
        fill(number);
        window.bKaydetClick();
        ASSERT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    }

    TMKartF window;
};

TEST_F(SpecialCardWindowTest, SavesALeaveCardAndShowsIt)
{
    // Without a card there is nothing to change or delete, and without an open entry nothing to
    // save.
    for (QPushButton* b : {window.bKaydet, window.bDegistir, window.bSil, window.bTumunuSil})
        EXPECT_FALSE(b->isEnabled());
    save(QStringLiteral("0099"));
    EXPECT_EQ(window.bEkle->text(), QStringLiteral("Yeni"));
    EXPECT_FALSE(window.bKaydet->isEnabled());
    EXPECT_TRUE(window.DBGrid1->isEnabled());
    EXPECT_TRUE(window.bTumunuSil->isEnabled());

    const ResultSet rows = dmod().read(QStringLiteral("select * from MKART"));
    ASSERT_EQ(rows.rowCount(), 1);
    // Values are compared as text, so one table serves numbers and strings. Times are stored in
    // minutes: "00:05" gives 5, and "02:00" gives 120 in both MAK and ISURE. ALAN holds the code
    // of the chosen payroll field, 2 for "Mazeret İzni", and a ticked chOCikis is stored as "-1".
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {{"KART", "0099"}, {"TOLERANS", 5},      {"KTUR", "İzin Kartı"}, {"MAK", 120},
                    {"ALAN", 2},      {"ITUR", "Ücretsiz"}, {"MAZERET", "Hasta"},   {"ISURE", 120},
                    {"ITIP", "S"},    {"CIKIS", "-1"}};
    for (const auto& e : expected)
        EXPECT_EQ(rows.value(0, QString::fromLatin1(e.column)).toString(), e.value.toString()) << e.column;

    // Shown again from the row.
    window.Edit1->clear();
    // Number and choice are moved away from the stored card first, so what is checked below must
    // have come from the row and not from what fill() left in the form.
    window.RadioButton1->setChecked(true);
    window.ShowSpecialCard();
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("0099"));
    EXPECT_EQ(window.MaskEdit2->maskedText(), QStringLiteral("02:00"));
    EXPECT_EQ(window.lBordro->name(), QStringLiteral("Mazeret İzni"));
    EXPECT_TRUE(window.RadioButton2->isChecked());
    EXPECT_TRUE(window.RadioButton4->isChecked());
    EXPECT_TRUE(window.chOCikis->isChecked());
}

TEST_F(SpecialCardWindowTest, EmptyDurationsAreStoredAsMinusOneAndShownEmpty)
{
    window.bEkleClick();
    fill(QStringLiteral("77"));
    // Cleared after fill(), so the rest of the card stays valid and the save is accepted with both
    // times empty.
    window.MaskEdit1->clear();
    window.MaskEdit2->clear();
    window.bKaydetClick();
    EXPECT_EQ(value(QStringLiteral("select TOLERANS from MKART")).toInt(), -1);
    EXPECT_EQ(value(QStringLiteral("select MAK from MKART")).toInt(), -1);
    EXPECT_EQ(value(QStringLiteral("select ISURE from MKART")).toInt(), -1);
    // The saved card is shown again, and its -1 has to come back as an empty mask, not as a time.
    EXPECT_EQ(window.MaskEdit2->maskedText(), QStringLiteral("__:__"));
}

TEST_F(SpecialCardWindowTest, TimesThatAreNoValuesAreRefused)
{
    save(QStringLiteral("55"));
    // The whole table is kept for comparison, so a refused change that altered any column of card
    // 55 would be noticed, not just an added row.
    const ResultSet before = dmod().read(QStringLiteral("select * from MKART"));
    for (ClockField* field : {window.MaskEdit1, window.MaskEdit2}) {
        // Minutes above 59, with and without an hour that is too large, and a lone digit.
        for (const char* text : {"00:75", "25:61", "8"}) {
            messages.clear();
            // Brings back the stored values, so the time typed next is the one thing wrong with
            // the card and the round before has no effect.
            window.ShowSpecialCard();
            field->setText(QString::fromLatin1(text));
            window.bDegistirClick();
            ASSERT_EQ(messages.shown().size(), 1) << text;
            EXPECT_EQ(lastCaption(), QStringLiteral("Geçersiz Bilgi"));
            EXPECT_EQ(lastText(), QStringLiteral("Geçersiz saat"));

            window.bEkleClick();
            // 56 is a free number and fill() sets the other time correctly, so the save too can
            // fail only on the time under test.
            fill(QStringLiteral("56"));
            field->setText(QString::fromLatin1(text));
            window.bKaydetClick();
            EXPECT_EQ(lastText(), QStringLiteral("Geçersiz saat"));
            EXPECT_EQ(messages.shown().size(), 2) << text;
            // The refused save left the entry open. Without this click the next bEkleClick() would
            // cancel it instead of opening a new one.
            window.bEkleClick(); // "İptal"
        }
    }
    EXPECT_EQ(dmod().read(QStringLiteral("select * from MKART")).rows(), before.rows());
}

TEST_F(SpecialCardWindowTest, CardNumberRefusals)
{
    save(QStringLiteral("900"));
    // A typed number with the caption and text expected for it.
    struct Case {
        QString number;
        QString caption;
        QString text;
    };
    // "01234" is refused because of person 1234: against persons the number counts, not its
    // leading zero. "900" was saved above, and 9999999999 is beyond the largest number allowed,
    // which the message names.
    const Case cases[] = {
        {QString(), QStringLiteral("Eksik Alan Bilgisi"),
         QStringLiteral("Kart numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz.")},
        {QStringLiteral("01234"), QStringLiteral("Alan Çakışması"),
         QStringLiteral(
             "Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen kart numarasını "
             "değiştirin.")},
        {QStringLiteral("900"), QStringLiteral("Alan Çakışması"),
         QStringLiteral(
             "Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak tanımlanmış. Lütfen kart "
             "numarasını değiştirin.")},
        {QStringLiteral("9999999999"), QStringLiteral("Geçersiz Bilgi"),
         QStringLiteral(
             "Girmiş olduğunuz kart numarası geçersiz. Kart numarası en fazla 2147483647 olabilir. "
             "Lütfen kart numarasını değiştirin.")},
    };
    for (const Case& c : cases) {
        messages.clear();
        window.bEkleClick();
        fill(c.number);
        window.bKaydetClick();
        EXPECT_EQ(lastCaption(), c.caption) << c.number.toStdString();
        EXPECT_EQ(lastText(), c.text) << c.number.toStdString();
        // The entry is still open after the refusal, so the number can be corrected without typing
        // the card again. The click after it cancels the entry for the next case.
        EXPECT_EQ(window.bEkle->text(), QStringLiteral("İptal"));
        window.bEkleClick();
    }
    // No payroll field: refused by "Kaydet" as by "Değiştir".
    messages.clear();
    window.bEkleClick();
    fill(QStringLiteral("901"));
    // fill() had chosen a field, and 901 is free, so the missing payroll field is the only reason
    // left to refuse.
    window.lBordro->clearChoice();
    window.bKaydetClick();
    EXPECT_EQ(lastText(), QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen izinin "
                                         "ekleneceği bir bordro alanı seçin"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART")), 1);
}

TEST_F(SpecialCardWindowTest, DigitsOnlyAndReasonsOfFifteenCharacters)
{
    window.Edit1->clear();
    // insert() is checked by the validator as typing is, whereas setText() on a line edit is not,
    // so setText() would prove nothing here.
    window.Edit1->insert(QStringLiteral("12a"));
    EXPECT_EQ(window.Edit1->text(), QString()); // refused by the validator as a whole
    window.Edit1->insert(QStringLiteral("12"));
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("12"));
    // The text has 31 characters; the field's length limit cuts it to 15.
    window.ComboBox2->lineEdit()->setText(QStringLiteral("Çok uzun bir mazeret açıklaması"));
    EXPECT_EQ(window.ComboBox2->currentText().size(), 15);
}

TEST_F(SpecialCardWindowTest, ChangeKeepsOrRenumbersAndDeletesAsk)
{
    save(QStringLiteral("900"));
    save(QStringLiteral("901"));
    window.DBGrid1->setCurrentSourceRow(0);
    window.DBGrid1CellClick();
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("900"));

    window.ComboBox2->setCurrentText(QStringLiteral("Görevli"));
    window.bDegistirClick(); // its own number kept
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select MAZERET from MKART where KART = '900'")).toString(),
              QStringLiteral("Görevli"));

    // 901 is the other card's number, so the change is refused, unlike the one before that kept
    // 900.
    window.Edit1->setText(QStringLiteral("901"));
    window.bDegistirClick();
    EXPECT_EQ(lastCaption(), QStringLiteral("Alan Çakışması"));
    messages.clear();
    // 950 is free, so this refusal is due to the cleared payroll field. The messages are emptied
    // first so the caption read belongs to this click.
    window.Edit1->setText(QStringLiteral("950"));
    window.lBordro->clearChoice();
    window.bDegistirClick();
    EXPECT_EQ(lastCaption(), QStringLiteral("Eksik Alan Bilgisi"));
    window.lBordro->setName(QStringLiteral("Yıllık İzin"));
    window.bDegistirClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART where KART = '950' and ALAN = 1")), 1);
    // Still two cards: the change gave the row of 900 a new number and did not add a third.
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART")), 2);
    EXPECT_EQ(window.bEkle->text(), QStringLiteral("Yeni"));

    window.DBGrid1->setCurrentSourceRow(1); // 950
    window.bSilClick();                     // No
    EXPECT_EQ(lastText(), QStringLiteral("Seçili olan mazeret kartını silmek istedğinizden emin misiniz ?"));
    // Queued before the click because the handler asks and waits for the answer itself. The click
    // before had none queued and deleted nothing.
    messages.answerNext(MessageService::Answer::Yes);
    window.bSilClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART where KART = '950'")), 0);
    messages.answerNext(MessageService::Answer::Yes);
    window.bTumunuSilClick();
    EXPECT_EQ(lastText(), QStringLiteral("Tüm mazeret kartlarını silmek istedğinizden emin misiniz ?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MKART")), 0);
    // With no card left the window falls back to its empty state: no delete button, no number and
    // an empty mask for the time.
    EXPECT_FALSE(window.bSil->isEnabled());
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    EXPECT_EQ(window.MaskEdit2->maskedText(), QStringLiteral("__:__"));
}

} // namespace

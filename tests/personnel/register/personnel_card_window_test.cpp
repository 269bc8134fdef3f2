/*
 * Drives the card window TPerEkDuzF through its widgets and handlers. A test fills fields and
 * calls dxButton1Click, which either reports a problem and leaves the window open, or writes
 * KIMLIK and an audit text and then closes the window or, in serial entry, goes on to the next
 * card. Message boxes and file dialogs go through the fixture's messages object, so they can be
 * read and answered without a user. The constructor's flag chooses between a new card and editing;
 * for editing, a list of card numbers and a starting index follow.
 */
#include "personnel/register/personnel_card_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "personnel/register/pick_list.h"
#include "personnel/register/place_name_picker.h"
#include "tests/personnel/register/register_fixture.h"
#include "tests/support/modal_window_guard.h"

namespace {

// Adds what is needed to work the window without a user, above all a way to handle the modal
// picker, which would otherwise block the test.
class PersonnelCardWindowTest : public RegisterTest {
protected:
    // Fills what a new card needs.
    static void fillNewCard(TPerEkDuzF& w, const QString& cardNo, const QString& name)
    {
        // Sets the text directly, without key presses. Tests about what may be typed use
        // QTest::keyClicks instead.
        w.pkno->setText(cardNo);
        w.adi->setText(name);
        w.soyadi->setText("Yılmaz");
        w.grup->setName("Merkez");
        w.bolum->setName("Üretim");
    }

    // A file of the size below the test's folder.
    QString fileOfSize(const QString& name, qint64 size)
    {
        const QString path = db.folder().file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is no image at all, since the photo tests are only about size. The file is
        // closed when the QFile goes out of scope, so the path can be read by the time the caller
        // has it.
        file.write(QByteArray(size, 'x'));
        return path;
    }

    // Runs the handler while a timer works the modal picker it opens, then closes it.
    void withPicker(const std::function<void()>& handler, const std::function<void(TIlIlcekodF&)>& work)
    {
        // The picker runs its own event loop, so handler() returns only after the picker has
        // closed. The zero timer must therefore be set before the call: it fires inside that loop,
        // once the picker is open.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            const ModalWindowGuard modal;
            auto* picker = modal.as<TIlIlcekodF>();
            // A failed ASSERT leaves only the lambda. seen then stays false, so the check after
            // handler() fails as well.
            ASSERT_NE(picker, nullptr);
            seen = true;
            work(*picker);
        });
        handler();
        // Catches a handler that returned without opening a picker, in which case work never ran
        // and its checks proved nothing.
        EXPECT_TRUE(seen);
    }
};

TEST_F(PersonnelCardWindowTest, ANewCardIsSavedAndHandedBack)
{
    TPerEkDuzF w(context, true);
    w.show();
    fillNewCard(w, "123456", "Ayşe");
    w.eMaas->setValue(4000);
    // The handler is called directly, so the result does not depend on mouse position or window
    // activation.
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.LastSavedCardNo(), "123456");
    EXPECT_EQ(value("select AD from KIMLIK where PS = 123456").toString(), "Ayşe");
    EXPECT_EQ(auditTexts(), QStringList{"Yeni Kart Açma. Kart No : 123456 Ayşe Yılmaz"});
    // Opening and saving a new card asks the session for PERBILGI once and for nothing else.
    EXPECT_EQ(session.checked(), QStringList{"PERBILGI"});
}

TEST_F(PersonnelCardWindowTest, MissingFieldsAreRefusedInOrderWithTheFocusOnThem)
{
    TPerEkDuzF w(context, true);
    w.show();
    // The steps build on each other in the same window: each fills one more field, and the message
    // must then move on to the next one missing. The first fills nothing.
    const struct {
        std::function<void()> fill;
        QString text;
        QWidget* focus;
    } steps[] = {
        {[] {}, "Kart Numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz..!", w.pkno},
        {[&] { w.pkno->setText("5"); }, "Adı alanını boş bırakamazsınız. Lütfen Personel Adını giriniz..!",
         w.adi},
        {[&] { w.adi->setText("Ali"); },
         "Grubu alanını boş bırakamazsınız. Lütfen Personelin grubunu seçiniz..!", w.grup},
        {[&] { w.grup->setName("Merkez"); },
         "Bölümü alanını boş bırakamazsınız. Lütfen Personelin Bölümünü seçiniz..!", w.bolum},
    };
    for (const auto& step : steps) {
        step.fill();
        w.dxButton1Click();
        EXPECT_EQ(lastCaption(), "Eksik Alan Adı");
        EXPECT_EQ(lastText(), step.text);
        // QWidget::focusWidget gives the child that last received setFocus, even when the window
        // is not active, so no waiting for activation is needed.
        EXPECT_EQ(w.focusWidget(), step.focus) << step.text.toStdString();
    }
    EXPECT_EQ(count("select count(*) from KIMLIK"), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PersonnelCardWindowTest, ACardNumberBeyondWhatTheRegisterHoldsIsRefusedInTurkish)
{
    TPerEkDuzF w(context, true);
    w.show();
    fillNewCard(w, QString(), "Ayşe");
    // Typed rather than set, to show that the field itself lets this number in. It has ten digits,
    // as many as the field takes, so the limit is enforced on saving.
    QTest::keyClicks(w.pkno, "2147483648");
    w.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(lastCaption(), "Geçersiz Bilgi");
    EXPECT_EQ(lastText(), "Kart numarası en fazla 2147483647 olabilir. Lütfen kart numarasını değiştirin.");
    EXPECT_EQ(w.focusWidget(), w.pkno);
    EXPECT_EQ(count("select count(*) from KIMLIK"), 0);

    // Without this, the message of the refused attempt would still be in the list and the isEmpty
    // check below would fail.
    messages.clear();
    w.pkno->clear();
    QTest::keyClicks(w.pkno, "2147483647");
    // The same window is used again: after a refusal the user can correct the number and save.
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(value("select PKNO from KIMLIK where PS = 2147483647").toString(), "2147483647");
}

TEST_F(PersonnelCardWindowTest, ClashesAreRefusedWithTheirMessages)
{
    addPerson(123, "123", "Ali", "Kaya");
    run("insert into MKART (KART, KTUR) values ('777', 'İzin Kartı')");
    TPerEkDuzF w(context, true);
    w.show();
    // Has the value 123 and so clashes with Ali's card, although the text is different.
    fillNewCard(w, "00123", "Veli");
    w.dxButton1Click();
    EXPECT_EQ(lastCaption(), "Alan Çakışması");
    EXPECT_EQ(
        lastText(),
        "Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen kart numarasını değiştirin.");
    // Only the number is changed; the other fields are still filled from the refused attempt.
    w.pkno->setText("777");
    w.dxButton1Click();
    EXPECT_EQ(lastText(),
              "Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak tanımlanmış. Lütfen kart "
              "numarasını değiştirin.");
    EXPECT_EQ(count("select count(*) from KIMLIK"), 1);
    // The audit text belongs to a successful save, so two refusals leave none.
    EXPECT_TRUE(auditTexts().isEmpty());
}

TEST_F(PersonnelCardWindowTest, OnlyDigitsAreTypedIntoTheCardNumber)
{
    TPerEkDuzF w(context, true);
    // The letter, the dash and the blank are dropped. Of the 13 digits typed, the first ten stay
    // and the last three find no room.
    QTest::keyClicks(w.pkno, "12a-3 4567890123");
    EXPECT_EQ(w.pkno->text(), "1234567890");
}

TEST_F(PersonnelCardWindowTest, EditingKeepsWhatTheCardDoesNotKnow)
{
    addPerson(100, "100", "Ali", "Kaya");
    // Values of an older installation that no pick list offers, a null date, a photo.
    run("update KIMLIK set KGB = 'A Rh+', EGTDURUM = 'Y. Lisans', MEDHAL = '', ESDRM = 7, NCVTAR = null, "
        "VKNO = '987', RESIM = ? where PS = 100",
        {QByteArray("BMfoto")});
    TPerEkDuzF w(context, false, {{"100"}, 0});
    w.show();
    EXPECT_EQ(w.adi->text(), "Ali");
    EXPECT_EQ(w.grup->name(), "Merkez");
    // The stored 'A Rh+' is not among the choices, so the box shows none. The window has to
    // remember the stored value, or saving would lose it.
    EXPECT_EQ(w.kgb->currentIndex(), -1);
    EXPECT_EQ(w.egtdurum->currentText(), "Y. Lisans");
    EXPECT_EQ(w.medhal->currentIndex(), -1);
    EXPECT_EQ(w.cbEsDrm->currentIndex(), -1);
    EXPECT_TRUE(w.ncvtar->isBlank());

    // Only the surname is edited. The checks after the save tell a field that was left alone from
    // one that was emptied.
    w.soyadi->setText("Kayalı");
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(value("select SOYAD from KIMLIK").toString(), "Kayalı");
    EXPECT_EQ(value("select KGB from KIMLIK").toString(), "A Rh+");
    EXPECT_EQ(value("select EGTDURUM from KIMLIK").toString(), "Y. Lisans");
    // 7 has no choice in the box either. It must come back as 7 and not as the -1 of an empty
    // selection.
    EXPECT_EQ(value("select ESDRM from KIMLIK").toInt(), 7);
    EXPECT_EQ(value("select VKNO from KIMLIK").toString(), "987");
    // A blank date field has to stay null on saving and must not pick up today's date, as it does
    // on a new card.
    EXPECT_TRUE(value("select NCVTAR from KIMLIK").isNull());
    EXPECT_EQ(value("select IGTARIH from KIMLIK").toDate(), QDate(2020, 1, 6));
    EXPECT_EQ(value("select RESIM from KIMLIK").toByteArray(), QByteArray("BMfoto"));
    EXPECT_EQ(auditTexts(), QStringList{"Kart Bilgisi Değiştirme. Kart No : 100 Ali Kayalı"});

    // A choice the user makes replaces the kept value.
    TPerEkDuzF again(context, false, {{"100"}, 0});
    again.show();
    again.kgb->setCurrentIndex(0);
    // Changing the index from code does not send activated, which Qt keeps for choices made by the
    // user. It is emitted by hand so that the window takes this as a choice and drops the kept
    // value.
    emit again.kgb->activated(0);
    again.dxButton1Click();
    EXPECT_EQ(value("select KGB from KIMLIK").toString(), "0 Rh(+)");
}

TEST_F(PersonnelCardWindowTest, ARenameFromTheCardMovesEveryTable)
{
    addPerson(100, "100", "Ali", "Kaya");
    addDetailRows("100", 100);
    TPerEkDuzF w(context, false, {{"100"}, 0});
    w.show();
    w.pkno->setText("200");
    w.dxButton1Click();
    EXPECT_EQ(w.LastSavedCardNo(), "200");
    // The extra parentheses are needed because the commas inside the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ(detailCounts("200", 200), (QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(count("select count(*) from KIMLIK where PKNO = '100'"), 0);
}

TEST_F(PersonnelCardWindowTest, SerialEntryWalksTheListOrClearsTheFields)
{
    addPerson(1, "1", "Ali", "Kaya");
    addPerson(2, "2", "Veli", "Demir");
    run("update KIMLIK set MEDHAL = 'Evli' where PS = 1");
    {
        TPerEkDuzF w(context, false, {{"1", "2"}, 0});
        w.show();
        // Turns on serial entry: after a save the window stays open and moves to the next card in
        // the list.
        w.CheckBox1->setChecked(true);
        EXPECT_EQ(w.medhal->currentText(), "Evli");
        // Stores card 1 and then loads card 2 into the same widgets.
        w.dxButton1Click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.adi->text(), "Veli");
        // The next person had no marital status: no choice is left over.
        EXPECT_EQ(w.medhal->currentIndex(), -1);
        w.dxButton1Click();
        EXPECT_EQ(w.adi->text(), "Veli"); // stays on the last row
        // Both saves wrote, the one on the last row included.
        EXPECT_EQ(auditTexts().size(), 2);
    }
    {
        TPerEkDuzF w(context, true);
        w.show();
        w.CheckBox1->setChecked(true);
        // Fills fields of both kinds, those that are emptied after a save and those that are kept
        // for the next card.
        fillNewCard(w, "3", "Can");
        w.SicilNo->setText("S3");
        w.eMaas->setValue(4000);
        w.medhal->setCurrentIndex(0);
        w.edtFN1->setText("Dolap");
        w.dxButton1Click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(count("select count(*) from KIMLIK where PKNO = '3'"), 1);
        // Cleared, but the registry number, salary, dates and free fields stay.
        EXPECT_TRUE(w.pkno->text().isEmpty());
        EXPECT_TRUE(w.grup->name().isEmpty());
        EXPECT_EQ(w.medhal->currentIndex(), -1);
        EXPECT_EQ(w.SicilNo->text(), "S3");
        EXPECT_EQ(w.eMaas->value(), 4000);
        EXPECT_EQ(w.edtFN1->text(), "Dolap");
        // Nobody set this date: a new card starts with today in it, and the clearing does not
        // blank it.
        EXPECT_EQ(w.igtarih->date(), QDate::currentDate());
        // Closing hands back the card number the field holds.
        w.pkno->setText("44");
        w.reject();
        // No save ran for 44. After reject the number comes from the field, not from the last card
        // stored.
        EXPECT_EQ(w.LastSavedCardNo(), "44");
    }
}

TEST_F(PersonnelCardWindowTest, EmptyDatesAreStoredAsNull)
{
    TPerEkDuzF w(context, true);
    w.show();
    fillNewCard(w, "9", "Ali");
    // A new card starts with today's date here, so the field has to be emptied to get a null.
    w.igtarih->setDate(QDate());
    w.dtarih->setDate(QDate(1990, 2, 3));
    w.chbICTar->setChecked(true);
    w.ictar->setDate(QDate(2026, 3, 31));
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(value("select IGTARIH from KIMLIK").isNull());
    EXPECT_EQ(value("select DTARIH from KIMLIK").toDate(), QDate(1990, 2, 3));
    EXPECT_EQ(value("select ICTARIH from KIMLIK").toDate(), QDate(2026, 3, 31));
    // This field was not touched, so its starting value, today, is what gets stored.
    EXPECT_EQ(value("select NCVTAR from KIMLIK").toDate(), QDate::currentDate());
}

TEST_F(PersonnelCardWindowTest, AHalfTypedDateIsRefusedBeforeAnythingIsWritten)
{
    TPerEkDuzF w(context, true);
    w.show();
    fillNewCard(w, "9", "Ali");
    // Only day and month are there, with no year. Such a text must be refused and not be stored as
    // an empty date.
    w.dtarih->setText("1203");
    w.dxButton1Click();
    EXPECT_EQ(lastText(), "Geçersiz tarih");
    EXPECT_EQ(count("select count(*) from KIMLIK"), 0);
}

TEST_F(PersonnelCardWindowTest, HourlyWageWhenTheSalaryIsLeft)
{
    TPerEkDuzF w(context, true);
    w.show();
    w.eMaas->setValue(4000);
    w.eMaasExit();
    // Amounts are shown in Turkish style, with a point for thousands and a comma before the
    // decimals.
    EXPECT_EQ(w.eNSUcreti->text(), "4.000,00"); // no group yet: the salary itself
    w.grup->setName("Merkez");
    EXPECT_EQ(w.eNSUcreti->text(), "4.000,00"); // changing the group recomputes nothing
    w.eMaasExit();
    // For the group Merkez the salary is divided by 160: 4000 / 160 = 25.
    EXPECT_EQ(w.eNSUcreti->text(), "25,00");
    w.eMaas->setValue(0);
    w.eMaasExit();
    // A salary of 0 leaves the wage that is already there instead of setting it to 0.
    EXPECT_EQ(w.eNSUcreti->text(), "25,00");

    // Leaving the field by the keyboard computes it too.
    w.activateWindow();
    // Focus events reach the fields only in an active window; without the wait, the Tab below
    // might not count as leaving the salary.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.eMaas->setFocus();
    w.eMaas->setText("4938");
    QTest::keyClick(w.eMaas, Qt::Key_Tab);
    // 4938 / 160 = 30.8625, shown rounded to two decimals.
    EXPECT_EQ(w.eNSUcreti->text(), "30,86");

    fillNewCard(w, "12", "Ali");
    w.eMaas->setValue(197470.4);
    w.eMaasExit();
    // 197470.4 / 160 = 1234.19, a result large enough to need the thousands point.
    EXPECT_EQ(w.eNSUcreti->text(), "1.234,19");
    w.dxButton1Click();
    EXPECT_DOUBLE_EQ(value("select NSUCRET from KIMLIK").toDouble(), 1234.19);
    // An amount left empty is stored as null, not as 0.
    EXPECT_TRUE(value("select MSUCRET from KIMLIK").isNull());
}

TEST_F(PersonnelCardWindowTest, APhotoOfAtMost512KBIsTaken)
{
    addPerson(100, "100", "Ali", "Kaya");
    TPerEkDuzF w(context, false, {{"100"}, 0});
    w.show();
    // The limit is 512 * 1024 = 524288 bytes, so this file is one byte too large and the next one
    // fits exactly. chooseNext sets the answer for a single file dialog.
    messages.chooseNext(fileOfSize("buyuk.bmp", 524289));
    w.bsSkinSpeedButton1Click();
    EXPECT_EQ(lastCaption(), "Dosya Hatası");
    EXPECT_EQ(lastText(),
              "Seçmiş olduğunuz dosyanın boyutu çok büyük. Bu yüzden işlem iptal edildi. Lütfen 512 "
              "KB 'dan büyük dosyaları seçmeyin..!");
    EXPECT_TRUE(w.PhotoFileName().isEmpty());

    const QString fits = fileOfSize("tam.bmp", 524288);
    messages.chooseNext(fits);
    w.bsSkinSpeedButton1Click();
    EXPECT_EQ(w.PhotoFileName(), fits);
    // A cancelled dialog changes nothing.
    w.bsSkinSpeedButton1Click();
    EXPECT_EQ(w.PhotoFileName(), fits);
    w.dxButton1Click();
    // The size shows that the whole file reached the column when the card was saved.
    EXPECT_EQ(value("select RESIM from KIMLIK").toByteArray().size(), 524288);

    TPerEkDuzF again(context, false, {{"100"}, 0});
    again.show();
    // Only marks the photo as removed; RESIM becomes null when the card is saved.
    again.bsSkinSpeedButton2Click();
    EXPECT_TRUE(again.PhotoRemoved());
    again.dxButton1Click();
    EXPECT_TRUE(value("select RESIM from KIMLIK").isNull());
}

TEST_F(PersonnelCardWindowTest, PlaceNamesArePickedForTheirFields)
{
    TPerEkDuzF w(context, true);
    w.show();
    withPicker([&] { w.ilButtonClick(); },
               [](TIlIlcekodF& picker) {
                   EXPECT_EQ(picker.windowTitle(), "Seçim");
                   picker.Edit1->setText("BURS");
                   // The list narrows while the text is entered. One row must be left, because
                   // that row is what goes into the field when the picker closes.
                   ASSERT_EQ(picker.DBGrid1->rowCount(), 1);
               });
    EXPECT_EQ(w.il->text(), "BURSA");

    // Has to come after the province was picked: with BURSA in the il field, the picker offers
    // only places whose code begins with 16.
    withPicker([&] { w.ilceButtonClick(); },
               [](TIlIlcekodF& picker) {
                   for (const PlaceNames::Place& p : picker.DBGrid1->rows())
                       EXPECT_TRUE(p.code.startsWith("16")) << p.name.toStdString();
                   picker.Edit1->setText("NİL");
               });
    EXPECT_EQ(w.ilce->text(), "NİLÜFER");

    // A picker closed on an empty list empties the field.
    withPicker([&] { w.dyerButtonClick(); }, [](TIlIlcekodF& picker) { picker.Edit1->setText("Yok Böyle"); });
    EXPECT_TRUE(w.dyer->text().isEmpty());
}

} // namespace

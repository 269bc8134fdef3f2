/*
 * Drives the leave, bulk entry, installment and payment windows the way a clerk does and checks
 * what they show, which message they give and which rows they write. Each test builds a window on
 * the fixture's context, fills its fields directly or by simulated keys and clicks, then calls the
 * button's handler. The outcome is read in three places: the recorded messages, the dialog's
 * result (0 while nothing was accepted) and the tables themselves. Tests that press a handler
 * several times clear the recorded messages before the press that must succeed, so that an empty
 * list speaks for that press alone.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/ui/amount_field.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "payroll/items/bulk_extras_window.h"
#include "payroll/items/installment_window.h"
#include "payroll/items/leave_correction_window.h"
#include "payroll/items/leave_entry_window.h"
#include "payroll/items/payment_window.h"
#include "tests/payroll/items/items_fixture.h"

namespace {

// Appears in the expected rows as 02.03.2026. The date pickers are set to it so that the written
// dates do not depend on the day the test runs.
const QDate kFirst(2026, 3, 2);

// Reads the windows' grids back as string lists, so that one comparison covers the number of rows,
// their order and their content.
class ItemsWindowTest : public ItemsTest {
protected:
    // A click on the radio's indicator: a click beside its text does not press it.
    static void click(QRadioButton* radio)
    {
        // Half the height is used for x as well as y: the indicator is about as wide as the radio
        // is high, so the point falls on it however long the text is.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->height() / 2, radio->height() / 2));
    }
    // Gives one "card name" string per row of the chosen grid. A cell without an item reads as
    // empty text, so the empty first row comes out as a single blank, which is what the tests
    // compare with.
    QStringList chosenRows(const TIzinEkleF& w)
    {
        QStringList out;
        for (int r = 0; r < w.bsSkinStringGrid1->rowCount(); ++r) {
            const QTableWidgetItem* card = w.bsSkinStringGrid1->item(r, 0);
            const QTableWidgetItem* name = w.bsSkinStringGrid1->item(r, 1);
            out << (card ? card->text() : QString()) + u' ' + (name ? name->text() : QString());
        }
        return out;
    }
    // Card numbers of the people the window currently offers, in the order of the list. Tests
    // compare it after every change of a filter.
    QStringList listed(const TIzinEkleF& w)
    {
        QStringList out;
        for (const PersonChoice::Person& p : w.DBGrid1->rows())
            out << p.cardNo;
        return out;
    }
    // Sets the cell's item directly and so goes past the cell editor. The row must exist and its
    // amount cell must hold an item, since neither is checked here.
    void setAmount(TAvansGirisF& w, int row, const QString& amount)
    {
        w.PerList->item(row, TAvansGirisF::Amount)->setText(amount);
    }
    // The amounts as text, not as numbers: a refused entry such as "1,2,3" has to be found in its
    // cell exactly as it was typed.
    QStringList amounts(const TAvansGirisF& w)
    {
        QStringList out;
        for (int r = 0; r < w.PerList->rowCount(); ++r)
            out << w.PerList->item(r, TAvansGirisF::Amount)->text();
        return out;
    }
    // Cards from top to bottom. The order matters, because the tests address rows by index when
    // they set amounts.
    QStringList gridCards(const TAvansGirisF& w)
    {
        QStringList out;
        for (int r = 0; r < w.PerList->rowCount(); ++r)
            out << w.PerList->item(r, TAvansGirisF::CardNo)->text();
        return out;
    }
};

// Follows the chosen grid through adding one person, adding all, removing one and clearing. The
// grid never drops below one row here: with nobody chosen it shows one empty row, and the first
// person chosen takes that row instead of being added below it.
TEST_F(ItemsWindowTest, LeaveEntryChoosesEachPersonOnceAndKeepsAnEmptyFirstRow)
{
    TIzinEkleF w(context);
    EXPECT_EQ(w.windowTitle(), "Personel İzin Girişi");
    EXPECT_EQ(listed(w), QStringList({"10", "20", "30"}));
    EXPECT_EQ(chosenRows(w), QStringList({" "}));
    // Source row 1 is card 20. The second press finds that card already chosen and must add
    // nothing.
    w.DBGrid1->setCurrentSourceRow(1);
    w.dxButton3Click();
    w.dxButton3Click();
    EXPECT_EQ(chosenRows(w), QStringList({"20 Ayşe"}));
    // Adds whoever is not chosen yet, in list order, behind those already there: 20 stays first
    // and 10 and 30 follow. The repeated press changes nothing.
    w.dxButton4Click();
    w.dxButton4Click();
    EXPECT_EQ(chosenRows(w), QStringList({"20 Ayşe", "10 Ali", "30 Can"}));
    // Row 1 holds card 10 at this point. Its removal must close the gap, leaving 20 and 30 in
    // neighbouring rows.
    w.bsSkinStringGrid1->setCurrentCell(1, 0);
    w.dxButton5Click();
    EXPECT_EQ(chosenRows(w), QStringList({"20 Ayşe", "30 Can"}));
    w.dxButton6Click();
    EXPECT_EQ(chosenRows(w), QStringList({" "}));
    // Removes the only chosen person, which must leave the empty row behind just as clearing the
    // whole grid did.
    w.DBGrid1->setCurrentSourceRow(0);
    w.dxButton3Click();
    w.bsSkinStringGrid1->setCurrentCell(0, 0);
    w.dxButton5Click();
    EXPECT_EQ(chosenRows(w), QStringList({" "}));

    // The employment radios and the lookups list again.
    click(w.RadioButton7);
    EXPECT_EQ(listed(w), QStringList({"30"}));
    click(w.RadioButton6);
    EXPECT_EQ(listed(w), QStringList({"10", "20"}));
    // The name filter works together with the radio pressed before it: the list held 10 and 20,
    // neither of them belongs to this unit, so nobody is left.
    w.grup->setName("Depo");
    EXPECT_EQ(listed(w), QStringList());
}

// A Backspace, a blank or a full stop typed in a lookup clears it and lists again; Delete does not.
TEST_F(ItemsWindowTest, LeaveEntryLookupsClearByBackspaceBlankOrFullStopButNotByDelete)
{
    // A unit of each kind that nobody belongs to: chosen, it empties the list.
    for (const char* table : {"GRUP", "BOLUM", "GOREV", "DURUM", "SERVIS", "FIRMA"})
        run(QStringLiteral("insert into %1 (KOD, AD) values (7, 'Boş Birim')").arg(QLatin1String(table)));
    TIzinEkleF w(context);
    w.show();
    const QStringList everybody{"10", "20", "30"};
    // Each key is paired with whether it must clear the lookup. Delete is the counter-example: the
    // choice and the emptied list both have to survive it.
    const std::pair<Qt::Key, bool> keys[] = {
        {Qt::Key_Backspace, true}, {Qt::Key_Space, true}, {Qt::Key_Period, true}, {Qt::Key_Delete, false}};
    const QList<NameLookup*> lookups{w.grup, w.bolum, w.gorev, w.servis, w.durum, w.firma};
    for (qsizetype l = 0; l < lookups.size(); ++l) {
        NameLookup* lookup = lookups[l];
        for (const auto& [key, clears] : keys) {
            SCOPED_TRACE(QStringLiteral("lookup %1, key %2").arg(l).arg(int(key)).toStdString());
            lookup->setName(QStringLiteral("Boş Birim"));
            // Guards the checks below. If the name had not been found, the lookup would be empty
            // already and the clearing keys would pass without having done anything.
            ASSERT_FALSE(lookup->name().isEmpty());
            ASSERT_EQ(listed(w), QStringList());
            QTest::keyClick(lookup, key);
            EXPECT_EQ(lookup->name().isEmpty(), clears);
            EXPECT_EQ(listed(w), clears ? everybody : QStringList());
            // Delete leaves the unit chosen, so the choice is taken back by hand. Otherwise it
            // would go on filtering while the next lookup is tested, and the full list could not
            // return.
            lookup->clearChoice();
        }
    }
}

// RadioButton3 opens the two clock fields, RadioButton4 the duration and the last day. Going there
// and back shows that each press also closes the fields of the other length.
TEST_F(ItemsWindowTest, LeaveEntryLengthRadiosSwitchTheFields)
{
    TIzinEkleF w(context);
    w.show();
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_TRUE(w.RadioButton2->isChecked());
    EXPECT_EQ(w.ComboBox1->currentText(), "Belirtin");
    EXPECT_TRUE(w.ComboBox1->findText("Raporu") >= 0);
    EXPECT_FALSE(w.MaskEdit3->isEnabled());
    EXPECT_FALSE(w.DateTimePicker2->isEnabled());
    EXPECT_TRUE(w.MaskEdit1->isEnabled());
    click(w.RadioButton4);
    EXPECT_TRUE(w.MaskEdit3->isEnabled());
    EXPECT_TRUE(w.DateTimePicker2->isEnabled());
    EXPECT_FALSE(w.MaskEdit1->isEnabled());
    EXPECT_FALSE(w.MaskEdit2->isEnabled());
    click(w.RadioButton3);
    EXPECT_FALSE(w.MaskEdit3->isEnabled());
    EXPECT_TRUE(w.MaskEdit2->isEnabled());
}

// Walks through the refusals in the order the window checks them, mending one field at a time: no
// end, an end before the start, no payroll field. Since only the first failing check speaks, each
// message proves that the earlier ones passed.
TEST_F(ItemsWindowTest, LeaveEntryRefusesBeforeWritingAndWritesOnceAccepted)
{
    TIzinEkleF w(context);
    w.show();
    w.dxButton4Click();
    w.DateTimePicker1->setDate(kFirst);
    w.MaskEdit1->setClockText("09:00");
    w.dxButton1Click();
    ASSERT_NE(messages.last(), nullptr);
    EXPECT_EQ(messages.last()->caption, "Eksik Alan Bilgisi");
    EXPECT_TRUE(messages.last()->text.startsWith("İzin bitiş saati alanını"));
    // An end of 08:00 against a start of 09:00: the field is filled now, so the refusal moves on
    // from the missing end to the order of the two times.
    w.MaskEdit2->setClockText("08:00");
    w.dxButton1Click();
    EXPECT_TRUE(messages.last()->text.startsWith("İzin bitiş saati başlangıç saatinden sonra"));
    w.MaskEdit2->setClockText("11:00");
    w.dxButton1Click();
    EXPECT_TRUE(messages.last()->text.startsWith("İzinin ekleneceği bordro alanını"));
    // Three refused presses must have left the table empty and the dialog not accepted, so the
    // clerk can correct the entry in the same window.
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 0);
    EXPECT_EQ(w.result(), 0);

    w.DBLookupComboBox1->setName("İzin");
    w.RadioButton1->setChecked(true);
    w.ComboBox1->setEditText("Hasta");
    messages.clear();
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // One row for each of the three chosen people. EBALAN 2 is what the payroll field "İzin" is
    // stored as, and the reason is free text set in the combo box, not an entry picked from its
    // list.
    EXPECT_EQ(
        lines("select PKNO, TARIH, BASSAAT, BITSAAT, EBALAN, TIP, MAZERET from OZELIZIN order by SIRA"),
        QStringList({"10|02.03.2026|09:00|11:00|2|Ücretli|Hasta", "20|02.03.2026|09:00|11:00|2|Ücretli|Hasta",
                     "30|02.03.2026|09:00|11:00|2|Ücretli|Hasta"}));
}

// The end time and the payroll field are valid, so only the typed start can be the cause of the
// refusal. The digits 2500 read as 25:00, which no day has.
TEST_F(ItemsWindowTest, LeaveEntryRefusesATypedClockOutsideTheDay)
{
    TIzinEkleF w(context);
    w.show();
    w.dxButton4Click();
    w.DBLookupComboBox1->setName("İzin");
    w.MaskEdit1->setFocus();
    QTest::keyClicks(w.MaskEdit1, "2500");
    w.MaskEdit2->setClockText("23:00");
    w.dxButton1Click();
    ASSERT_NE(messages.last(), nullptr);
    EXPECT_EQ(messages.last()->text, "Geçersiz saat");
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 0);
}

// When the window is opened for one given person, everything that could change the choice is
// locked, the list and its filters included, while the button that saves stays usable.
TEST_F(ItemsWindowTest, LeaveEntryForOnePersonLocksTheChoice)
{
    TIzinEkleF w(context);
    w.chooseOnly({"20", "Ayşe", "Demir"});
    EXPECT_EQ(chosenRows(w), QStringList({"20 Ayşe"}));
    for (QWidget* locked :
         std::initializer_list<QWidget*>{w.dxButton3, w.dxButton4, w.dxButton5, w.dxButton6, w.grup,
                                         w.RadioButton5, w.DBGrid1, w.bsSkinStringGrid1})
        EXPECT_FALSE(locked->isEnabled());
    EXPECT_TRUE(w.dxButton1->isEnabled());
}

// Opens a stored hourly leave, turns it into a whole-day one and saves it. The stored minutes must
// agree with the clock texts: 09:00 is 540 and 12:00 is 720.
TEST_F(ItemsWindowTest, LeaveCorrectionShowsTheRowAndSavesTheChange)
{
    run("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BASDAKIKA, BITSAAT, BITDAKIKA, EBALAN, TIP, "
        "MAZERET, "
        "OTOCIK) values (4, '10', ?, '09:00', 540, '12:00', 720, 2, 'Ücretli', 'Raporlu', '-1')",
        {kFirst});
    // The 4 is the SIRA of the row inserted above. Person and key together pick the row that fills
    // the fields.
    TIzinDuzeltF w(context, {"10", "Ali", "Kaya"}, 4);
    EXPECT_EQ(w.windowTitle(), "İzin Formu");
    EXPECT_EQ(w.Edit1->text(), "10");
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_TRUE(w.chOtoCik->isChecked());
    EXPECT_EQ(w.DateTimePicker1->date(), kFirst);
    EXPECT_EQ(w.MaskEdit1->minutes(), 540);
    EXPECT_EQ(w.MaskEdit2->minutes(), 720);
    EXPECT_FALSE(w.MaskEdit3->isEnabled());
    EXPECT_EQ(w.ComboBox1->currentText(), "Raporlu");
    EXPECT_EQ(w.DBLookupComboBox1->name(), "İzin");

    w.show();
    click(w.RadioButton4);
    EXPECT_TRUE(w.MaskEdit3->isEnabled());
    EXPECT_FALSE(w.MaskEdit1->isEnabled());
    // The switch to a whole day leaves the duration empty, so the press is refused even though the
    // stored clock times were complete.
    w.dxButton1Click();
    ASSERT_NE(messages.last(), nullptr);
    EXPECT_TRUE(messages.last()->text.startsWith("Hakedilien süre alanını"));
    EXPECT_EQ(w.result(), 0);
    // 25:30 is more than a day on purpose: a duration is not a time of day. It is stored as the
    // text 25:30 and as 25 * 60 + 30 = 1530 minutes.
    w.MaskEdit3->setMinutes(25 * 60 + 30);
    w.DateTimePicker1->setDate(kFirst.addDays(1));
    messages.clear();
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The row keeps its key and person, while both clock times become null because a whole-day
    // leave has none. OTOCIK keeps its -1 through the change of length.
    EXPECT_EQ(lines("select SIRA, PKNO, TARIH, BASSAAT, BITSAAT, SURESAAT, SUREDAKIKA, OTOCIK from OZELIZIN"),
              QStringList({"4|10|03.03.2026|<null>|<null>|25:30|1530|-1"}));
}

// No row has key 99. The fields are filled in validly so that the press gets past the field checks
// and reaches the save, which has to report the lost row and must not insert a new one.
TEST_F(ItemsWindowTest, LeaveCorrectionOfARowDeletedMeanwhileSaysSo)
{
    TIzinDuzeltF w(context, {"10", "Ali", "Kaya"}, 99);
    w.MaskEdit1->setClockText("09:00");
    w.MaskEdit2->setClockText("10:00");
    w.DBLookupComboBox1->setName("İzin");
    w.dxButton1Click();
    ASSERT_NE(messages.last(), nullptr);
    EXPECT_TRUE(messages.last()->text.startsWith("Düzeltilecek izin kaydı bulunamadı"));
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 0);
}

// Takes a bulk entry through two refusals to a successful posting. A refusal writes nothing and
// keeps the typed amounts, a success empties them.
TEST_F(ItemsWindowTest, BulkEntryWritesTheTypedAmountsOnceAndClearsThem)
{
    TAvansGirisF w(context);
    EXPECT_EQ(w.windowTitle(), "Ek Kesinti  ve Kazanç Girişleri");
    EXPECT_EQ(gridCards(w), QStringList({"10", "20"})); // employed, by name
    EXPECT_EQ(w.PerList->item(0, TAvansGirisF::Salary)->text(), "15.000,00");
    EXPECT_EQ(w.PerList->item(1, TAvansGirisF::Salary)->text(), "");
    EXPECT_EQ(w.PerList->item(0, TAvansGirisF::Hired)->text(), "06.01.2020");
    w.DateTimePicker3->setDate(kFirst);
    w.DateTimePicker5->setDate(kFirst);
    // Only the first row has an amount and no kind is chosen yet, so the message must be about the
    // kind.
    setAmount(w, 0, "150");
    w.dxButton7Click();
    EXPECT_EQ(messages.last()->text, "Türü alnını boş bırakamazsınız. Lütfen tür seçiniz..!");
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);

    w.DBLookupComboBox2->setName("Avans");
    // The first row's 150 is valid, but one bad amount holds back the whole entry: no row is
    // written for either person, and both texts stay in the grid to be corrected.
    setAmount(w, 1, "1,2,3");
    w.dxButton7Click();
    EXPECT_EQ(messages.last()->text, "'1,2,3' geçerli bir miktar değil.");
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
    EXPECT_EQ(amounts(w), QStringList({"150", "1,2,3"}));

    setAmount(w, 1, "20,5");
    w.dxButton7Click();
    EXPECT_EQ(messages.last()->caption, "İşlem Sonucu");
    EXPECT_EQ(messages.last()->text, "Personel Avans giriş işlemi başarıyla tamamlandı..!");
    EXPECT_EQ(amounts(w), QStringList({"", ""}));
    // The second press finds the amounts cleared and must not post them again, hence two rows and
    // not four. The kind "Avans" is a deduction, so 150 and 20,5 are stored as -150 and -20.5.
    w.dxButton7Click();
    EXPECT_EQ(lines("select PERID, ISTAR, MIKTAR from EXUCRET order by EXUCRETID"),
              QStringList({"10|02.03.2026|-150", "20|02.03.2026|-20.5"}));
}

// Each radio loads the grid anew, so an amount that was typed but not posted is gone afterwards,
// even for a person who is still listed.
TEST_F(ItemsWindowTest, BulkEntryRadiosReloadTheGridAndLoseTheAmounts)
{
    TAvansGirisF w(context);
    w.show();
    setAmount(w, 0, "5");
    click(w.RadioButton1);
    EXPECT_EQ(gridCards(w), QStringList({"10", "20", "30"}));
    EXPECT_EQ(amounts(w), QStringList({"", "", ""}));
    click(w.RadioButton6);
    EXPECT_EQ(gridCards(w), QStringList({"30", "20", "10"}));
    click(w.RadioButton3);
    EXPECT_EQ(gridCards(w), QStringList({"30"}));
    // Without a leaving date nobody matches RadioButton3 any more, which listed card 30 a moment
    // ago. This brings about the empty grid.
    run("update KIMLIK set ICTARIH = null");
    w.RadioButton1Click();
    click(w.RadioButton3);
    EXPECT_EQ(gridCards(w), QStringList({""})); // one empty row below the header
    w.DBLookupComboBox2->setName("Prim");
    // The placeholder row has no card. Posting must run to its closing message and still write
    // nothing.
    w.dxButton7Click();
    EXPECT_EQ(messages.last()->caption, "İşlem Sonucu");
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
}

// Types through the real cell editor instead of setting the item, because an editor that swallowed
// characters would turn a wrong entry into a different, valid amount.
TEST_F(ItemsWindowTest, BulkEntryAmountEditorTakesTheWholeTypedAmount)
{
    TAvansGirisF w(context);
    w.show();
    // The editor takes part in keyboard focus, which Qt gives to widgets of the active window.
    QApplication::setActiveWindow(&w);
    w.DBLookupComboBox2->setName("Prim");
    // Types into the first row's "Miktar" cell as a clerk does and leaves the cell.
    const auto type = [&](const QString& keys) {
        const QModelIndex cell = w.PerList->model()->index(0, TAvansGirisF::Amount);
        // Moves to another column first. Were the amount cell current already, as it may be after
        // the previous case, making it current again would be no change and could open no editor.
        w.PerList->setCurrentIndex(w.PerList->model()->index(0, TAvansGirisF::CardNo));
        w.PerList->setCurrentIndex(cell);
        auto* editor = qobject_cast<QLineEdit*>(w.PerList->indexWidget(cell));
        // A failed ASSERT leaves only this lambda, not the test. The cases below then fail on
        // their own comparison of the cell's text.
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor's text queued
    };
    // The full stop groups thousands and the comma separates decimals, so "1.234,50" is 1234.5,
    // and "1,234" is refused for its three decimals instead of being read as a thousand. An empty
    // refusal marks a case that must be written.
    const struct {
        const char* typed;
        double stored;       // when written
        const char* refusal; // else
    } cases[] = {
        {"1000000000000", 1e12, ""},
        {",5", 0.5, ""},
        {"5,", 5, ""},
        {"1.234,50", 1234.5, ""},
        {"12a,5.7x9", 0, "'12a,5.7x9' geçerli bir miktar değil."},
        {"-5", 0, "Miktar eksi olamaz."},
        {"1,234", 0, "Miktar virgülden sonra en fazla 2 basamak alır."},
        {"9000000000000", 0, "Miktar en fazla 8.999.999.999.999,99 olabilir."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Empties the table so that the count and the amount read below belong to this case alone.
        run("delete from EXUCRET");
        messages.clear();
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(amounts(w).first(), QString::fromUtf8(c.typed)); // nothing dropped
        w.dxButton7Click();
        // Success and refusal both show exactly one message. ASSERT stops here otherwise, because
        // the lines below read the last message.
        ASSERT_EQ(messages.shown().size(), 1);
        // Looks at the first character of the text: an empty string means that no refusal is
        // expected.
        if (*c.refusal) {
            EXPECT_EQ(messages.last()->text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
            EXPECT_EQ(amounts(w).first(), QString::fromUtf8(c.typed));
            continue;
        }
        EXPECT_EQ(messages.last()->caption, "İşlem Sonucu");
        // The first grid row is card 10. "Prim" is an earning, so the amount is stored with its
        // sign unchanged.
        EXPECT_DOUBLE_EQ(db.dmod().readValue("select MIKTAR from EXUCRET where PERID = 10").toDouble(),
                         c.stored);
    }
    // Other columns are not edited.
    EXPECT_FALSE(w.PerList->item(0, TAvansGirisF::CardNo)->flags() & Qt::ItemIsEditable);
}

// Runs the same typed amounts through the item window and the payment window, since both have to
// read and refuse them alike. New windows are built for every case, because an accepted one is
// finished.
TEST_F(ItemsWindowTest, InstallmentAndPaymentAmountsAreTakenAsTyped)
{
    const struct {
        const char* typed;
        double stored;       // when written
        const char* refusal; // else
    } cases[] = {
        {"1000000000000", 1e12, ""},
        {"1234567890,5", 1234567890.5, ""},
        {",5", 0.5, ""},
        {"5,", 5, ""},
        {"1.234,50", 1234.5, ""},
        {"12,345", 0, "Miktar virgülden sonra en fazla 2 basamak alır."},
        {"-5", 0, "Miktar eksi olamaz."},
    };
    const Payments::Period march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        run("delete from EXUCRET");
        run("delete from ODEME");
        messages.clear();
        const QString typed = QString::fromUtf8(c.typed);
        // Without a stored item the window opens for a new entry.
        TAvansDuzeltF item(context, {"20", "Ayşe", "Demir", "06.01.2020", ""}, std::nullopt);
        item.show();
        item.DBLookupComboBox1->setName("Prim");
        item.eMiktar->clear();
        QTest::keyClicks(item.eMiktar, typed);
        // Compared before the handler runs: the field must not correct or cut the text while it is
        // being typed.
        EXPECT_EQ(item.eMiktar->text(), typed);
        item.bsSkinButton1Click();
        TOdemeF payment(context, {"10", "Ali", "Kaya"}, march);
        payment.show();
        payment.eMaasOde->clear();
        QTest::keyClicks(payment.eMaasOde, typed);
        EXPECT_EQ(payment.eMaasOde->text(), typed);
        payment.dxButton1Click();
        if (*c.refusal) {
            // One refusal from each window, in the order the handlers were called: first the
            // item's, then the payment's.
            ASSERT_EQ(messages.shown().size(), 2);
            EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(messages.shown()[1].text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(item.result(), 0);
            EXPECT_EQ(payment.result(), 0);
            // Counts cannot be negative, so a sum of 0 means that both tables are empty.
            EXPECT_EQ(count("select count(*) from EXUCRET") + count("select count(*) from ODEME"), 0);
            continue;
        }
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_DOUBLE_EQ(db.dmod().readValue("select MIKTAR from EXUCRET").toDouble(), c.stored);
        EXPECT_DOUBLE_EQ(db.dmod().readValue("select NODENEN from ODEME").toDouble(), c.stored);
    }
}

// Meets the refusals for amount, kind and count in that order, then splits 1000 into three monthly
// items.
TEST_F(ItemsWindowTest, InstallmentsSplitTheAmountAndRefuseAFractionalCount)
{
    TAvansDuzeltF w(context, {"20", "Ayşe", "Demir", "06.01.2020", ""}, std::nullopt);
    EXPECT_EQ(w.ExtraEditMode(), 0);
    EXPECT_TRUE(w.GroupBox3->isEnabled());
    // The 31st is chosen because the next month has no such day, which shows how the following
    // dates are formed.
    w.DateTimePicker1->setDate(QDate(2026, 1, 31));
    w.DateTimePicker2->setDate(kFirst);
    w.bsSkinButton1Click();
    EXPECT_EQ(messages.last()->text, "Miktarı alanını boş bırakamazsınız. Lütfen miktarı alanını giriniz..!");
    w.eMiktar->setText("1000");
    w.bsSkinButton1Click();
    EXPECT_EQ(messages.last()->text, "Türü alanını boş bırakamazsınız. Lütfen türünü belirtiniz..!");
    w.DBLookupComboBox1->setName("Avans");
    // The field shows 1000 / 2.5 = 400 at once, but a number of installments has to be whole, so
    // the press is refused and nothing is written.
    w.nedAdetMiktar->setText("2,5");
    EXPECT_EQ(w.edHesMiktar->text(), "400");
    w.bsSkinButton1Click();
    EXPECT_TRUE(messages.last()->text.startsWith("Taksit adedi 1 ile 999 arasında"));
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);

    w.nedAdetMiktar->setText("3");
    // The field shows whole units only. The rows are split exactly: 333.33 twice and 333.34 last,
    // so that the cents left over are not lost and the sum is 1000 again.
    EXPECT_EQ(w.edHesMiktar->text(), "333");
    w.edAciklama->setText("Avans ");
    messages.clear();
    w.bsSkinButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // February falls back to its 28th, but March is the 31st again: each date is counted from the
    // first one, not from the one before. VERTAR is the same in all three rows. The number follows
    // the typed text directly, so the blank comes from "Avans ".
    EXPECT_EQ(lines("select PERID, ISTAR, VERTAR, MIKTAR, ACIKLAMA from EXUCRET order by ISTAR"),
              QStringList({"20|31.01.2026|02.03.2026|-333.33|Avans 1. Taksit",
                           "20|28.02.2026|02.03.2026|-333.33|Avans 2. Taksit",
                           "20|31.03.2026|02.03.2026|-333.34|Avans 3. Taksit"}));
}

// The sign belongs to the kind and not to the amount field: -250 as "Avans" is shown as 250 and,
// once the kind is "Prim", stored as 250.
TEST_F(ItemsWindowTest, ACorrectionShowsTheAbsoluteAmountAndSignsItByTheNewKind)
{
    run("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID, ACIKLAMA) values (10, ?, ?, -250, ?, "
        "'x')",
        {kFirst, kFirst, advance});
    // The database assigned the key, so it is read back. The window needs it to change this row
    // and not add a second one.
    const qint64 id = db.dmod().readValue("select EXUCRETID from EXUCRET").toLongLong();
    TAvansDuzeltF w(context, {"10", "Ali", "Kaya", "06.01.2020", ""},
                    Installments::Stored{id, "Avans", kFirst, kFirst, -250, "x"});
    EXPECT_EQ(w.ExtraEditMode(), 1);
    EXPECT_FALSE(w.GroupBox3->isEnabled());
    EXPECT_EQ(w.eMiktar->value(), 250);
    EXPECT_EQ(w.DBLookupComboBox1->name(), "Avans");
    w.DBLookupComboBox1->setName("Prim");
    w.bsSkinButton1Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(lines("select PERID, MIKTAR, EXTURID, ACIKLAMA from EXUCRET"),
              QStringList({"10|250|" + QString::number(bonus) + "|x"}));
}

TEST_F(ItemsWindowTest, APaymentNeedsAPeriodAndReplacesTheRowOfIt)
{
    // The wage row of the period, which saving a payment has to update as well.
    run("insert into UCRETLER (PKNO, BASTAR, BITTAR, NCUCRET, FMUCRET) values ('10', ?, ?, 1000, 200)",
        {QDate(2026, 3, 1), QDate(2026, 3, 31)});
    {
        // Without a period there is nothing to book the payment on: the press is refused although
        // an amount was entered.
        TOdemeF w(context, {"10", "Ali", "Kaya"}, std::nullopt);
        w.eMaasOde->setText("100");
        w.dxButton1Click();
        ASSERT_NE(messages.last(), nullptr);
        EXPECT_EQ(messages.last()->text, Payments::noPeriodText());
        EXPECT_EQ(w.result(), 0);
        EXPECT_EQ(count("select count(*) from ODEME"), 0);
    }
    const Payments::Period march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // Two payments for the same period, one after the other. The second is 0 on purpose: it has to
    // replace 750,50 and must not be taken for an empty field.
    for (const char* paid : {"750,50", "0"}) {
        TOdemeF w(context, {"10", "Ali", "Kaya"}, march);
        EXPECT_EQ(w.bsSkinDBEdit5->text(), "200,00");
        EXPECT_EQ(w.DateTimePicker1->date(), march.start);
        w.eMaasOde->setText(paid);
        w.eMesaiOde->setText("0");
        w.DateTimePicker3->setDate(QDate(2026, 4, 2));
        w.dxButton1Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(lines("select PKNO, NODENEN, NOTARIH, FMODENEN from ODEME"),
              QStringList({"10|0|02.04.2026|0"}));
    // The paid amounts have also reached the wage row, where the second payment has overwritten
    // the first.
    EXPECT_EQ(lines("select NCODENEN, FMODENEN from UCRETLER"), QStringList({"0|0"}));

    // Card 20 has neither a payment nor a wage row, so the amounts are empty and the payment date
    // is today. Card 10 has a stored payment of 0, which must come back as 0 together with its own
    // date.
    TOdemeF first(context, {"20", "Ayşe", "Demir"}, march);
    EXPECT_EQ(first.eMaasOde->text(), "");
    EXPECT_EQ(first.DateTimePicker3->date(), QDate::currentDate());
    EXPECT_EQ(first.bsSkinDBEdit4->text(), "");
    TOdemeF again(context, {"10", "Ali", "Kaya"}, march);
    EXPECT_EQ(again.eMaasOde->value(), 0);
    EXPECT_EQ(again.DateTimePicker3->date(), QDate(2026, 4, 2));
}

// Every window is filled or opened so that its handler could go on, then pressed once without the
// right. Each must ask for its right, show one message and write nothing.
TEST_F(ItemsWindowTest, WritingHandlersCheckTheirRightFirst)
{
    session.deny("IZIN");
    session.deny("EKKK");
    const Payments::Period march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    TIzinEkleF leave(context);
    leave.dxButton4Click();
    leave.DBLookupComboBox1->setName("İzin");
    leave.MaskEdit1->setClockText("09:00");
    leave.MaskEdit2->setClockText("10:00");
    leave.dxButton1Click();
    TAvansGirisF bulk(context);
    bulk.DBLookupComboBox2->setName("Prim");
    setAmount(bulk, 0, "5");
    bulk.dxButton7Click();
    TAvansDuzeltF item(context, {"10", "Ali", "Kaya", "", ""}, std::nullopt);
    item.eMiktar->setText("5");
    item.DBLookupComboBox1->setName("Prim");
    item.bsSkinButton1Click();
    TOdemeF payment(context, {"10", "Ali", "Kaya"}, march);
    payment.dxButton1Click();
    // The list has the order of the presses: the leave window asks for IZIN, the other three for
    // EKKK.
    EXPECT_EQ(session.checked(), QStringList({"IZIN", "EKKK", "EKKK", "EKKK"}));
    EXPECT_EQ(messages.shown().size(), 4);
    for (const char* table : {"OZELIZIN", "EXUCRET", "ODEME"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0) << table;
}

} // namespace

/*
 * Drives the Tpuanbilgif window by setting its fields and calling its click handlers, then checks
 * the messages, the state of the buttons and the row in PUANBILGI. dxButton2 switches between
 * starting a new table and cancelling it, dxButton1 saves the new one, and dxButton3 writes
 * changes to the table shown. dxButton4 deletes the selected table and dxButton5 deletes them all,
 * both after a question. The fixture's message service records what would be shown and takes
 * answers queued beforehand; a question without a queued answer counts as No.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/ui/clock_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/row_grid.h"
#include "masterdata/organisation/payroll_field.h"
#include "masterdata/worktime/working_hour_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// The payroll fields are inserted before the window is built, so its lookups can offer them. Their
// codes follow the insert order, 1 to 3, and the tests expect those numbers in the rows.
class WorkingHourWindowTest : public MasterdataTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"Normal Çalışma", "Fazla Mesai", "Gece Zammı"}) {
            PayrollField f;
            f.name = name;
            PayrollFields::insert(db.dmod(), f);
        }
        window = std::make_unique<Tpuanbilgif>(context);
    }

    // Day start 06:00, start 08:00, end 17:00, late tolerance 08:10, early tolerance 07:30.
    void fillDay(const QString& name)
    {
        // Sets just these fields and presses no button. Fields not named here keep their content,
        // which matters because a new table starts as a copy of the one shown.
        Tpuanbilgif& w = *window;
        w.Edit1->setText(name);
        w.Gdsaat->setText("06:00");
        w.meGunBit->setText("06:00");
        w.igs->setText("08:00");
        w.ggt->setText("08:10");
        w.egt->setText("07:30");
        w.dcs->setText("17:00");
        w.ect->setText("16:50");
        w.gct->setText("17:30");
        w.csb[0]->setName("Normal Çalışma");
        w.bs[0]->setText("08:00");
        w.bts[0]->setText("17:00");
        w.makFields[0]->setText("09:00");
    }
    void fillEverything(const QString& name)
    {
        // Adds to the plain day a second band, a threshold, the first and last breaks, the
        // penalties and both check boxes, so that a lost field shows up in the round trip.
        fillDay(name);
        Tpuanbilgif& w = *window;
        w.csb[1]->setName("Fazla Mesai");
        w.bs[1]->setText("17:00");
        // The band crosses midnight. With the day starting at 06:00, 02:00 is stored as 120 + 1440
        // = 1560.
        w.bts[1]->setText("02:00");
        w.minFields[1]->setText("00:30");
        w.makFields[1]->setText("05:00");
        w.sskbalan->setName("Fazla Mesai");
        w.sskesure->setText("04:00");
        w.mad[0]->setText("Öğle");
        w.mbas[0]->setText("12:00");
        w.mbit[0]->setText("12:45");
        // The eighth break fills the columns ending in 8; 03:00 to 03:10 lies after midnight and
        // is stored as 1620 and 1630.
        w.mad[7]->setText("Gece çayı");
        w.mbas[7]->setText("03:00");
        w.mbit[7]->setText("03:10");
        w.Devamsizlik->setText("07:30");
        w.DevCeza->setText("01:00");
        w.Gceza->setValue(150);
        w.Eksikceza->setValue(100);
        w.ErCeza->setValue(5);
        // One box is on and the other off, so swapped columns would be noticed: HESTUR gets -1 and
        // GUNKAY 0.
        w.HesaplamaTuru->setChecked(true);
        w.chGunKay->setChecked(false);
    }
    void saveNew(const QString& name)
    {
        // The window must not already be entering a new table, because this click would then
        // cancel instead of start.
        window->dxButton2Click();
        fillDay(name);
        window->dxButton1Click();
    }
    ResultSet stored() { return db.dmod().read("select * from PUANBILGI order by KOD"); }

    // As a member of the derived fixture, the window is destroyed before the database, context and
    // messages of the base class.
    std::unique_ptr<Tpuanbilgif> window;
};

TEST_F(WorkingHourWindowTest, SavedAndShownAgainIsIdentical)
{
    Tpuanbilgif& w = *window;
    // With no table stored there is nothing to save or delete.
    EXPECT_FALSE(w.dxButton1->isEnabled());
    EXPECT_FALSE(w.dxButton5->isEnabled());
    w.dxButton2Click();
    fillEverything("Gündüz");
    // Read before saving, to be compared with what the window shows once it has loaded the stored
    // row.
    const WorkingHourEntry typed = w.fieldEntry();
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(w.dxButton2->text(), "Yeni");
    EXPECT_TRUE(w.dxButton5->isEnabled());

    const ResultSet rows = stored();
    ASSERT_EQ(rows.rowCount(), 1);
    // Values are compared as texts, so the column type does not matter. A null and an empty text
    // look alike that way, which is why CSEBA6 is checked for null separately below.
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {{"KOD", 1},        {"GDSAAT", 360},        {"IGIRISS", 480},     {"DCIKISS", 1020},
                    {"GGTOL", 490},    {"EGTOL", 450},         {"GUNBIT", 1800},     {"CSEBA1", 1},
                    {"MAKSURE1", 540}, {"CSEBA2", 2},          {"BASLAMAS2", 1020},  {"BITISS2", 1560},
                    {"MINSURE2", 30},  {"CSEBA6", QVariant()}, {"SSKBA", 2},         {"SSKSURE", 240},
                    {"MBAS8", 1620},   {"MBIT8", 1630},        {"DEVAMSIZLIK", 450}, {"DEVCEZA", 60},
                    {"GECCEZA", 150},  {"HESTUR", "-1"},       {"GUNKAY", "0"}};
    for (const auto& e : expected)
        EXPECT_EQ(rows.value(0, e.column).toString(), e.value.toString()) << e.column;
    EXPECT_TRUE(rows.value(0, "CSEBA3").isNull());
    EXPECT_TRUE(rows.value(0, "CSEBA6").isNull());
    EXPECT_TRUE(rows.value(0, "MAD2").isNull());

    // Shown again: the same fields; changed without edits: the same row.
    EXPECT_EQ(w.fieldEntry(), typed);
    w.dxButton3Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(stored().rows(), rows.rows());

    // A check box is set from the row both ways.
    w.chGunKay->setChecked(true);
    w.HesaplamaTuru->setChecked(false);
    w.dxButton3Click();
    EXPECT_TRUE(w.chGunKay->isChecked());
    EXPECT_FALSE(w.HesaplamaTuru->isChecked());
}

TEST_F(WorkingHourWindowTest, ChecksInTheirOrder)
{
    // Stores the name that the second case then finds taken.
    saveNew("Gündüz");
    Tpuanbilgif& w = *window;
    const QString nameEmpty =
        "Puantaj tablosu adı alanını boş bırakamazsınız. Lütffen Puantaj tablosu adını giriniz.";
    const QString nameTaken =
        "Puantaj tablosu adı daha önce tanımlanmış. Lütffen Puantaj tablosu adını değiştiriniz.";
    const QString timesEmpty =
        "Giriş - çıkış saatlerini boş bırakamazsınız. Lütfen giriş - çıkış saatlerini giriniz.";
    const QString noBand =
        "Çalışma saati parametrelerinin tümünü birden boş bırakamazsınız. Lütfen enaz bir tane "
        "çalışma paremetresi tanımlayınız";
    // Each case breaks the fields from one check on, so the first failing one speaks.
    const struct {
        QString name;
        bool clearTime;
        bool clearBands;
        QString caption;
        QString text;
    } cases[] = {
        {" ", true, true, "Eksik Alan Adı", nameEmpty},
        {"Gündüz", true, true, "Alan Adı Çakışması", nameTaken},
        {"Gece", true, true, "Eksik Bilgi Girişi", timesEmpty},
        {"Gece", false, true, "Eksik Bilgi Girişi", noBand},
    };
    for (const auto& c : cases) {
        // Emptied on each pass, so the size of 1 below means that this save showed one message and
        // stopped at the first failing check.
        messages.clear();
        w.dxButton2Click();
        fillDay(c.name);
        if (c.clearTime)
            w.gct->clear(); // the late-leaving tolerance too
        if (c.clearBands)
            w.csb[0]->clearChoice();
        // Starts from the second page. The missing band must bring the first page forward, while
        // the other messages leave the page as it is.
        w.PageControl1->setCurrentIndex(1);
        w.dxButton1Click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(lastCaption(), c.caption);
        EXPECT_EQ(lastText(), c.text);
        EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
        // After a refusal the new table is still being entered, so the typed fields can be
        // corrected.
        EXPECT_EQ(w.dxButton2->text(), "İptal");
        EXPECT_TRUE(w.DBGrid1->isEnabled()); // after every "Kaydet"
        EXPECT_EQ(w.PageControl1->currentIndex(), c.text == noBand ? 0 : 1);
        // Cancels the entry, so that the click at the top of the next pass starts a new one.
        w.dxButton2Click();
    }
    EXPECT_EQ(count("select count(*) from PUANBILGI"), 1);

    // "Değiştir" checks the same way; its own name passes.
    messages.clear();
    w.Edit1->setText("");
    w.dxButton3Click();
    EXPECT_EQ(lastText(), nameEmpty);
    saveNew("Gece");
    // Rows count from 0, so this is "Gece" with code 2.
    w.DBGrid1->setCurrentSourceRow(1);
    w.Edit1->setText("Gündüz");
    w.dxButton3Click();
    EXPECT_EQ(lastText(), nameTaken);
    messages.clear();
    w.Edit1->setText("Gece");
    // 18:00 is 1080 minutes, the value expected in BITISS1.
    w.bts[0]->setText("18:00");
    w.dxButton3Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(db.dmod().readValue("select BITISS1 from PUANBILGI where KOD = 2").toInt(), 1080);
}

TEST_F(WorkingHourWindowTest, TimesThatAreNoValuesAreRefusedAndNothingIsWritten)
{
    Tpuanbilgif& w = *window;
    // Keyboard focus exists only in an active window, so the window is really shown and its
    // activation awaited before hasFocus is tested.
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(w.isActiveWindow());
    // A case names either a duration or a clock field, and that choice also decides the expected
    // message. The texts cover minutes above 59, an unfinished time and a day start of 24:00.
    const struct {
        DurationField* duration;
        ClockField* clock;
        QString text;
        int page; // the tab page that holds the field; -1 above the pages
    } cases[] = {
        {nullptr, w.igs, "25:61", -1},         {nullptr, w.bs[0], "8", 0},
        {nullptr, w.Gdsaat, "24:00", -1},      {nullptr, w.mbas[0], "08:75", 1},
        {w.makFields[0], nullptr, "00:99", 0}, {w.minFields[1], nullptr, "99:99", 0},
        {w.Devamsizlik, nullptr, "00:75", 0},
    };
    for (const auto& c : cases) {
        TypedField* field = c.clock ? static_cast<TypedField*>(c.clock) : c.duration;
        w.dxButton2Click();
        fillDay("Gündüz");
        // A complete break, so that the one wrong time set below is what gets refused.
        w.mad[0]->setText("Öğle");
        w.mbas[0]->setText("12:00");
        w.mbit[0]->setText("12:45");
        // Set after fillDay, which would otherwise overwrite the wrong text with a valid one.
        field->setText(c.text);
        // Opens the page that does not hold the field, so the window itself has to switch to the
        // right one before it can give the field the focus.
        w.PageControl1->setCurrentIndex(c.page == 0 ? 1 : 0);
        messages.clear();
        w.dxButton1Click();
        ASSERT_EQ(messages.shown().size(), 1) << c.text.toStdString();
        EXPECT_EQ(lastCaption(), "Geçersiz Bilgi");
        EXPECT_EQ(lastText(), c.clock ? "Geçersiz saat" : "Geçersiz süre");
        if (c.page >= 0) {
            EXPECT_EQ(w.PageControl1->currentIndex(), c.page) << c.text.toStdString();
        }
        EXPECT_TRUE(field->hasFocus()) << c.text.toStdString();
        EXPECT_EQ(stored().rowCount(), 0) << c.text.toStdString();
        // Without this cancel the next pass would begin by cancelling and not by starting a new
        // table.
        w.dxButton2Click(); // "İptal"
    }

    // "Değiştir" refuses them the same way.
    saveNew("Gündüz");
    w.dcs->setText("17:75");
    messages.clear();
    w.dxButton3Click();
    EXPECT_EQ(lastText(), "Geçersiz saat");
    // The row still holds 17:00 = 1020, so the refused change wrote nothing.
    EXPECT_EQ(stored().value(0, "DCIKISS").toInt(), 1020);
    w.hide();
}

TEST_F(WorkingHourWindowTest, OnlyTheLastBandIsEnough)
{
    Tpuanbilgif& w = *window;
    w.dxButton2Click();
    fillDay("Son bant");
    // The first band keeps its times but loses its payroll field, so it no longer counts. The
    // sixth gets a field and no times, and that is enough.
    w.csb[0]->clearChoice();
    w.csb[5]->setName("Gece Zammı");
    w.dxButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(db.dmod().readValue("select CSEBA6 from PUANBILGI").toInt(), 3);
}

TEST_F(WorkingHourWindowTest, NewStartsAsACopyAndCancelShowsTheTableAgain)
{
    saveNew("Gündüz");
    Tpuanbilgif& w = *window;
    w.dxButton2Click();
    EXPECT_EQ(w.Edit1->text(), "Gündüz");
    EXPECT_EQ(w.igs->maskedText(), "08:00");
    EXPECT_FALSE(w.dxButton3->isEnabled());
    // The list and the change button are locked while a new table is entered, and the cancel below
    // frees the button again.
    EXPECT_FALSE(w.DBGrid1->isEnabled());
    w.Edit1->setText("Kopya");
    w.igs->setText("09:00");
    w.dxButton2Click(); // "İptal"
    EXPECT_EQ(w.Edit1->text(), "Gündüz");
    EXPECT_EQ(w.igs->maskedText(), "08:00");
    EXPECT_TRUE(w.dxButton3->isEnabled());
    EXPECT_FALSE(w.dxButton1->isEnabled());

    w.csb[2]->setName("Fazla Mesai");
    // The Delete key empties the choice of a lookup.
    QTest::keyClick(w.csb[2], Qt::Key_Delete);
    EXPECT_EQ(w.csb[2]->name(), "");
}

TEST_F(WorkingHourWindowTest, DeletesAfterYesUnlessPlanned)
{
    saveNew("A");
    saveNew("B");
    Tpuanbilgif& w = *window;
    // MTKOD 2 is table "B", which the plan now uses.
    db.dmod().RunStatement("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values ('2024-05-02', 1, 1, 2)");
    w.DBGrid1->setCurrentSourceRow(1);

    w.dxButton4Click(); // No
    EXPECT_EQ(lastText(), "Seçili olan kaydı silmek istediğinizden emin misiniz ?");
    // The answer is queued before the click, because the handler asks its question during the
    // call.
    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton4Click();
    EXPECT_EQ(count("select count(*) from PUANBILGI"), 2);
    EXPECT_EQ(lastCaption(), "Uyarı");
    EXPECT_TRUE(lastText().contains("Yıllık çalışma planı"));

    messages.answerNext(MessageService::Answer::Yes);
    // One planned table blocks deleting them all, so the unplanned "A" stays too.
    w.dxButton5Click();
    EXPECT_EQ(count("select count(*) from PUANBILGI"), 2);
    EXPECT_TRUE(lastText().contains("Yıllık çalışma planı"));

    db.dmod().RunStatement("delete from PLANA");
    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton4Click(); // the first row is shown after the reload
    EXPECT_EQ(count("select count(*) from PUANBILGI where AD = 'A'"), 0);
    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton5Click();
    // The question is the last message, so no warning followed it and the deletion went through.
    EXPECT_EQ(messages.shown().at(messages.shown().size() - 1).text,
              "Tüm tanımlamalarını silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(count("select count(*) from PUANBILGI"), 0);
    EXPECT_FALSE(w.dxButton5->isEnabled());
}

} // namespace

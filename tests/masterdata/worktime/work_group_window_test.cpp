/*
 * Drives the window for defining working groups through its button handlers and checks fields,
 * messages and the GRUP table. The window is either on a stored group, where change and delete
 * apply, or in entry of a new one, which bsSkinButton2Click starts and a successful save ends. The
 * helpers fill() and save() supply a valid group, which the tests then spoil in one place to reach
 * a given message. A refused save must leave both the table and the mode as they were.
 */
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ui/clock_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/row_grid.h"
#include "masterdata/worktime/work_group_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

class WorkGroupWindowTest : public MasterdataTest {
protected:
    // The window is never really shown, so the handler that loads the groups is called by hand.
    WorkGroupWindowTest() : window(context) { window.FormShow(); }

    // The second shift runs over midnight and has a day-turn, the other three stay as they were.
    // The terminal code ends in a blank to show that it is trimmed on saving.
    void fill(const QString& name, const QString& period = "180:00", const QString& daily = "07:30")
    {
        window.Edit1->setText(name);
        window.MaskEdit11->setText(period);
        window.MaskEdit12->setText(daily);
        window.shiftNameFields[0]->setText("Gündüz");
        window.startFields[0]->setText("08:00");
        window.endFields[0]->setText("17:00");
        window.shiftNameFields[1]->setText("Gece");
        window.startFields[1]->setText("22:00");
        window.endFields[1]->setText("06:00");
        window.dayTurnFields[1]->setText("12:00");
        window.eMKod->setText("12 ");
    }
    void save(const QString& name)
    {
        // Entry of a new group has to be started first, because fill() would otherwise write over
        // the fields of the group on show.
        window.bsSkinButton2Click();
        fill(name);
        window.bsSkinButton1Click();
    }

    Tgrupf window;
};

TEST_F(WorkGroupWindowTest, OpensEmptyAndSavesTheFirstGroup)
{
    EXPECT_FALSE(window.dxButton4->isEnabled());
    EXPECT_FALSE(window.dxButton3->isEnabled());
    EXPECT_FALSE(window.dxButton6->isEnabled());
    // An untouched duration shows zeros, an untouched clock time blanks: zero hours is a length,
    // while 00:00 would be a real time of day.
    EXPECT_EQ(window.MaskEdit11->maskedText(), "000:00");
    EXPECT_EQ(window.startFields[0]->maskedText(), "__:__");

    window.bsSkinButton2Click();
    // The button now offers to cancel. The grid is locked meanwhile, so that no row change can
    // replace what is being typed.
    EXPECT_EQ(window.dxButton5->text(), "İptal");
    EXPECT_TRUE(window.dxButton6->isEnabled());
    EXPECT_FALSE(window.DBGrid1->isEnabled());
    fill("Merkez");
    window.bsSkinButton1Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(window.dxButton5->text(), "Yeni");
    EXPECT_TRUE(window.dxButton4->isEnabled());

    const ResultSet rows = db.dmod().read("select * from GRUP");
    ASSERT_EQ(rows.rowCount(), 1);
    // The typed texts as minutes: 22:00 is 1320, 06:00 on the next day 360 + 1440 = 1800, 12:00 is
    // 720, 180:00 is 10800 and 07:30 is 450. Times left blank are -1, and a shift without a name
    // has an empty text.
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {{"KOD", 1},         {"BASSAAT1", 480}, {"BITSAAT1", 1020}, {"BASSAAT2", 1320},
                    {"BITSAAT2", 1800}, {"BASSAAT3", -1},  {"BITSAAT3", -1},   {"GDSAAT2", 720},
                    {"GDSAAT1", -1},    {"TSAAT", 10800},  {"GSAAT", 450},     {"MKOD", "12"},
                    {"VAD3", ""}};
    // Both sides are compared as text, so the type the database returns for a column does not
    // matter.
    for (const auto& e : expected)
        EXPECT_EQ(rows.value(0, e.column).toString(), e.value.toString()) << e.column;
    EXPECT_EQ(window.Edit1->text(), "Merkez");
    // Stored as 1800, shown again as the clock time that was typed.
    EXPECT_EQ(window.endFields[1]->maskedText(), "06:00");
}

TEST_F(WorkGroupWindowTest, ShownAndChangedWithoutEditsStoresTheSame)
{
    save("Merkez");
    const ResultSet before = db.dmod().read("select * from GRUP");
    // Writes the group back exactly as the window shows it. A blank time turned into 0, or a night
    // end that lost its 1440 minutes, would change the row.
    window.bsSkinButton3Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(db.dmod().read("select * from GRUP").rows(), before.rows());
}

TEST_F(WorkGroupWindowTest, ChecksAndTheirMessages)
{
    // The second group supplies the name that the others collide with.
    save("Merkez");
    save("Şube");
    // "change" picks the button: true changes the first group, false saves a new one. The change
    // to "Merkez" keeps the group's own name, so the name check passes and the times are reached.
    const struct {
        bool change;
        const char* name;
        const char* period;
        const char* daily;
        const char* caption;
        const char* text;
    } cases[] = {
        {false, " ", "180:00", "07:30", "Eksik Alan Bilgisi",
         "Grup adı alanını boş bırakamazsınız. Lütfen grup adını giriniz..."},
        {true, "", "180:00", "07:30", "Ekisik Alan Bilgisi",
         "Grup adı alanını boş bırakamazsınız. Lütfen grup adını giriniz..."},
        {false, "Şube", "180:00", "07:30", "Alan Adı Çakışması",
         "Girmiş olduğunuz isimle kayıtlı başka bir grup adı tanımlı. Lütfen grup adını değiştirin..."},
        {true, "Şube", "180:00", "07:30", "Alan Adı Çakışması",
         "Girmiş olduğunuz isimle kayıtlı başka bir grup adı tanımlı. Lütfen grup adını değiştirin..."},
        {false, "Yeni", "000:00", "07:30", "Eksik Alan Bilgisi",
         "\"Dönemlik çalışma saati\" veya \"Günlük çalışma saati\" alanlarını boş bırakamazsınız..."},
        {true, "Merkez", "180:00", "00:00", "Eksik Alan Bilgisi",
         "\"Dönemlik çalışma saati\" veya \"Günlük çalışma saati\" alanlarını boş bırakamazsınız..."},
        // A filled period that is no duration is not "empty": it is refused as what it is.
        {false, "Yeni", "000:75", "07:30", "Geçersiz Bilgi", "Geçersiz süre"},
        {true, "Merkez", "180:00", "00:99", "Geçersiz Bilgi", "Geçersiz süre"},
    };
    for (const auto& c : cases) {
        messages.clear();
        // Reloading also leaves the new-group mode in which a refused case before it stays.
        window.FormShow(); // "Merkez" is the first row
        if (!c.change)
            window.bsSkinButton2Click();
        fill(c.name, c.period, c.daily);
        c.change ? window.bsSkinButton3Click() : window.bsSkinButton1Click();
        // Exactly one message: the first failed check ends the attempt.
        ASSERT_EQ(messages.shown().size(), 1) << c.text;
        EXPECT_EQ(lastCaption(), c.caption);
        EXPECT_EQ(lastText(), c.text);
        EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
        // A failed check keeps the mode.
        EXPECT_EQ(window.dxButton5->text(), c.change ? "Yeni" : "İptal");
    }
    // After all the refusals there are still the two groups, and the first still has its name.
    EXPECT_EQ(count("select count(*) from GRUP"), 2);
    EXPECT_EQ(count("select count(*) from GRUP where AD = 'Merkez'"), 1);
}

TEST_F(WorkGroupWindowTest, ShiftTimesThatAreNoClockTimesAreRefused)
{
    save("Merkez");
    const ResultSet before = db.dmod().read("select * from GRUP");
    // Calculated as minutes these texts would give usable numbers, so the window has to refuse
    // them itself: hours or minutes out of range, a half-typed time, and 24:00, since the last
    // clock time is 23:59.
    const struct {
        ClockField* field;
        const char* text;
    } cases[] = {{window.startFields[2], "25:61"},
                 {window.endFields[0], "8"},
                 {window.dayTurnFields[4], "24:00"},
                 {window.startFields[0], "08:75"}};
    for (const auto& c : cases) {
        // Brings the stored times back, so the bad text of the case before is gone and only one
        // field is wrong.
        window.FormShow();
        c.field->setText(c.text);
        messages.clear();
        window.bsSkinButton3Click();
        ASSERT_EQ(messages.shown().size(), 1) << c.text;
        EXPECT_EQ(lastCaption(), "Geçersiz Bilgi");
        EXPECT_EQ(lastText(), "Geçersiz saat");
        EXPECT_EQ(db.dmod().read("select * from GRUP").rows(), before.rows()) << c.text;

        window.bsSkinButton2Click();
        fill("Yeni");
        // Set after fill(), which writes some of these fields itself and would replace the bad
        // text.
        c.field->setText(c.text);
        window.bsSkinButton1Click();
        EXPECT_EQ(lastText(), "Geçersiz saat");
        EXPECT_EQ(count("select count(*) from GRUP"), 1) << c.text;
    }
}

TEST_F(WorkGroupWindowTest, DeletesTheShownGroupAfterYes)
{
    save("Merkez");
    save("Şube");
    // Şube is the second group saved and has code 2, so this plan row belongs to it and has to go
    // with it.
    db.dmod().RunStatement("insert into PLANG (TARIH, GKOD, TTKOD) values ('2024-01-01', 2, 1)");
    window.FormShow();
    // Moving to another row loads that group into the fields, and the delete then acts on the
    // group shown.
    window.DBGrid1->setCurrentSourceRow(1);
    EXPECT_EQ(window.Edit1->text(), "Şube");

    window.bsSkinButton4Click(); // unscripted: No
    EXPECT_EQ(count("select count(*) from GRUP"), 2);
    EXPECT_EQ(messages.last()->text, "Seçili olan grup tanımlamasını silmek istediğinizden emin misiniz ? ");
    EXPECT_EQ(messages.last()->caption, "Uyarı");
    EXPECT_TRUE(messages.last()->question);

    messages.answerNext(MessageService::Answer::Yes);
    window.bsSkinButton4Click();
    EXPECT_EQ(count("select count(*) from GRUP where AD = 'Şube'"), 0);
    EXPECT_EQ(count("select count(*) from PLANG"), 0);
    // After the delete the window moves to the group that is left.
    EXPECT_EQ(window.Edit1->text(), "Merkez");

    // A group that pay periods name stays, with a message that says so.
    db.dmod().RunStatement("insert into DONEM (KOD, AD, GRUP) values (1, 'Ocak', 1)");
    // Yes is answered here too, so what stops the delete is the pay period and not the user. The
    // message names what still uses the group.
    messages.answerNext(MessageService::Answer::Yes);
    window.bsSkinButton4Click();
    EXPECT_EQ(count("select count(*) from GRUP"), 1);
    EXPECT_TRUE(lastText().contains("Dönem tanımları"));
}

} // namespace

/*
 * Drives the window for extra kinds by calling its click handlers and reading its fields, its
 * messages and the database behind it. A new kind takes three steps: dxButton3 opens an entry, the
 * fields are filled, Bitbtn1 stores it. Bitbtn2 changes and Bitbtn6 deletes the kind shown at that
 * moment, so the row selected in the grid decides what they act on. Message texts are compared in
 * full, so a changed wording has to be changed here too.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ui/row_grid.h"
#include "masterdata/organisation/extra_kind_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// Shows the window once per test on the fixture's database, before any kind has been stored, so
// the first kind a test saves gets id 1 and column EX1.
class ExtraKindWindowTest : public MasterdataTest {
protected:
    ExtraKindWindowTest() : window(context) { window.FormShow(); }

    // Opens the entry before filling it, because opening clears the name field. It checks no
    // messages itself; a test that relies on the save has to look at the result.
    void save(const QString& name, bool deduction)
    {
        window.dxButton3Click();
        window.Edit1->setText(name);
        window.CheckBox2->setChecked(deduction);
        window.Bitbtn1Click();
    }

    Tavturf window;
};

TEST_F(ExtraKindWindowTest, SavesAKindWithItsColumn)
{
    // No kind is listed yet and no entry is open, so there is nothing to store or to change.
    EXPECT_FALSE(window.Bitbtn1->isEnabled());
    EXPECT_FALSE(window.Bitbtn2->isEnabled());
    save("Yemek", false);
    save("Avans", true);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(hasColumn("UCRETLER", "EX1"));
    EXPECT_TRUE(hasColumn("UCRETLER", "EX2"));
    EXPECT_EQ(window.dxButton3->text(), "Yeni");
    EXPECT_FALSE(window.Bitbtn1->isEnabled());

    // Rows in id order; the shown kind's column and sign.
    EXPECT_EQ(window.Edit1->text(), "Yemek");
    EXPECT_EQ(window.edAlanAdi->text(), "EX1");
    EXPECT_FALSE(window.CheckBox2->isChecked());
    // Selecting a row is enough to refill the fields. Source row 1 is the second kind, "Avans",
    // saved as a deduction and so ticked.
    window.DBGrid1->setCurrentSourceRow(1);
    EXPECT_EQ(window.edAlanAdi->text(), "EX2");
    EXPECT_TRUE(window.CheckBox2->isChecked());

    // "Yeni", "Kaydet", then "Yeni" again starts a new entry at once.
    window.dxButton3Click();
    EXPECT_EQ(window.dxButton3->text(), "İptal");
    EXPECT_EQ(window.Edit1->text(), "");
}

TEST_F(ExtraKindWindowTest, ChangeKeepsTheIdAndUntickedMeansEarning)
{
    save("Avans", true);
    // The fields are edited without opening an entry, so Bitbtn2 writes to the shown kind. Looking
    // it up by id 1 afterwards proves that the row was kept and not replaced.
    window.CheckBox2->setChecked(false);
    window.Edit1->setText("Avans Ödemesi");
    window.Bitbtn2Click();
    EXPECT_EQ(db.dmod().readValue("select TUR from EXTUR where EXTURID = 1").toString(), "+");
    EXPECT_EQ(window.Edit1->text(), "Avans Ödemesi");
    EXPECT_FALSE(window.CheckBox2->isChecked());
}

TEST_F(ExtraKindWindowTest, ChecksAndTheirMessages)
{
    save("Yemek", false);
    save("Yol", false);
    // "change" picks the button: true edits the shown kind, false goes through a new entry. The
    // two ways have different texts for an empty name but share the one for a taken name.
    const struct {
        bool change;
        const char* name;
        const char* caption;
        const char* text;
    } cases[] = {
        {false, "  ", "Eksik Alan Adı", "Adı alanını boş bırakamazsınız. Lütfen adını giriniz..!"},
        {false, "Yol", "Alan Adı Çakışması",
         "Girmiş olduğunuz tür adı kayıtlı. Lütfen tür adını değiştiriniz..!"},
        {true, "", "Eksik Alan Adı",
         "Kesinti ve kazanç adı alanını boş bırakamazsınız. Lütfen kesinti ve kazanç adını giriniz..!"},
        {true, "Yol", "Alan Adı Çakışması",
         "Girmiş olduğunuz tür adı kayıtlı. Lütfen tür adını değiştiriniz..!"},
    };
    for (const auto& c : cases) {
        // A refused save leaves its entry open, and dxButton3 would then cancel instead of open.
        // Showing the window again gives each case the same start, with "Yemek" shown, so "Yol"
        // clashes with the other kind.
        window.FormShow();
        if (!c.change)
            window.dxButton3Click();
        window.Edit1->setText(c.name);
        c.change ? window.Bitbtn2Click() : window.Bitbtn1Click();
        EXPECT_EQ(lastCaption(), c.caption);
        EXPECT_EQ(lastText(), c.text);
    }
    EXPECT_EQ(count("select count(*) from EXTUR"), 2);
    EXPECT_FALSE(hasColumn("UCRETLER", "EX3"));

    // The rows are deleted behind the window's back, and FormShow makes it load the empty table.
    // The name is valid, so the refusal can come only from there being no kind to change.
    db.dmod().RunStatement("delete from EXTUR");
    window.FormShow();
    window.Edit1->setText("Prim");
    window.Bitbtn2Click();
    EXPECT_EQ(lastCaption(), "Eksik Bilgi");
    EXPECT_EQ(lastText(), "Değiştirilmesi için kayıt bulunamadı..!");
}

TEST_F(ExtraKindWindowTest, DeleteAfterYes)
{
    save("Yemek", false);
    // An item of the first kind, written directly, to see that a confirmed delete takes it along.
    db.dmod().RunStatement("insert into EXUCRET (PERID, MIKTAR, EXTURID) values (5, 30, 1)");
    // No answer has been queued, and the question then does not count as confirmed: the row stays.
    window.Bitbtn6Click();
    EXPECT_EQ(lastText(), "Seçili olan tür tanımlamasını silmek istediğinizden eminmisiniz ?");
    EXPECT_EQ(count("select count(*) from EXTUR"), 1);

    // The answer has to be queued before the click, since the question is asked and answered
    // inside the handler.
    messages.answerNext(MessageService::Answer::Yes);
    window.Bitbtn6Click();
    EXPECT_EQ(count("select count(*) from EXTUR"), 0);
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
    EXPECT_FALSE(hasColumn("UCRETLER", "EX1"));
    EXPECT_FALSE(window.Bitbtn6->isEnabled());
}

} // namespace

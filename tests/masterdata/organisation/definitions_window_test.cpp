/*
 * Drives the definitions window as a user would: the tests fill the fields of a page, call the
 * window's button handlers, then look at the fields, the messages and the database. Four simple
 * pages share one scenario fed from a table, while the company and payroll pages have tests of
 * their own. The new button is a toggle, so a test has to know whether an entry is open: a refused
 * save keeps it open, and the next press cancels it. Questions are answered by queueing a Yes just
 * before the handler that asks.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "core/ui/number_field.h"
#include "core/ui/row_grid.h"
#include "masterdata/organisation/code_table_page.h"
#include "masterdata/organisation/company_page.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/organisation/payroll_field_page.h"
#include "masterdata/organisation/run_time_columns.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

using Page = Ttanimlamalarf::Page;
using Handler = void (Ttanimlamalarf::*)();

// A simple page: its table, its handlers by their names and its texts.
struct SimplePage {
    Page page;
    const char* table;
    // A pointer to member, because the table below exists before any window does; each run applies
    // it, like the handlers, to its own window.
    CodeTablePage* Ttanimlamalarf::*widget;
    Handler save, newCancel, change, remove, removeAll;
    const char* changeCaption;
    const char* emptyName;
    const char* nameTaken;
    const char* deleteOne;
    const char* deleteAll;
    // The column of KIMLIK that holds a code of this table, used to make a row undeletable.
    const char* personColumn;
};

// The handlers stand in the order save, new or cancel, change, delete, delete all. Their numbers
// fall by one along each row, 6 to 2 on the first page, and swapping two of them would still
// compile.
const SimplePage kSimplePages[] = {
    {Page::bolum, "BOLUM", &Ttanimlamalarf::bolum, &Ttanimlamalarf::dxButton6Click,
     &Ttanimlamalarf::dxButton5Click, &Ttanimlamalarf::dxButton4Click, &Ttanimlamalarf::dxButton3Click,
     &Ttanimlamalarf::dxButton2Click, "Değiştir", "Bölüm adı alanını boş bırakamazsınız..!",
     "Bu adla kayıtlı bir bölüm adı var. Lütfen bölüm adını değiştirin...!",
     "Seçili olan bölüm tanımlamasını silmek istediğinizden emin misiniz ?",
     "Tüm bölüm tanımlamalarını silmek istediğinizden emin misiniz ?", "BOLUM"},
    {Page::gorev, "GOREV", &Ttanimlamalarf::gorev, &Ttanimlamalarf::dxButton21Click,
     &Ttanimlamalarf::dxButton20Click, &Ttanimlamalarf::dxButton19Click, &Ttanimlamalarf::dxButton18Click,
     &Ttanimlamalarf::dxButton17Click, "Değiştir", "Görev adı alanını boş bırakamazsınız..!",
     "Bu adla kayıtlı bir görev adı var. Lütfen görev adını değiştirin...!",
     "Seçili olan görev tanımlamasını silmek istediğinizden emin misiniz ?",
     "Tüm görev tanımlamalarını silmek istediğinizden emin misiniz ?", "GOREV"},
    {Page::durum, "DURUM", &Ttanimlamalarf::durum, &Ttanimlamalarf::dxButton16Click,
     &Ttanimlamalarf::dxButton15Click, &Ttanimlamalarf::dxButton14Click, &Ttanimlamalarf::dxButton13Click,
     &Ttanimlamalarf::dxButton12Click, "Değiştir", "Durum adı alanını boş bırakamazsınız..!",
     "Bu adla kayıtlı bir durum adı var. Lütfen durum adını değiştirin...!",
     "Seçili olan durum tanımlamasını silmek istediğinizden emin misiniz ?",
     "Tüm durum tanımlamalarını silmek istediğinizden emin misiniz ?", "DURUM"},
    {Page::servis, "SERVIS", &Ttanimlamalarf::servis, &Ttanimlamalarf::dxButton11Click,
     &Ttanimlamalarf::dxButton10Click, &Ttanimlamalarf::dxButton9Click, &Ttanimlamalarf::dxButton8Click,
     &Ttanimlamalarf::dxButton7Click, "Degistir", "Servis adı alanını boş bırakamazsınız..!",
     "Bu adla kayıtlı bir servis adı var. Lütfen servis adını değiştirin...!",
     "Seçili olan servis tanımlamasını silmek istediğinizden emin misiniz ?",
     "Tüm servis tanımlamalarını silmek istediğinizden emin misiniz ?", "SERVIS"},
};

using DefinitionsWindowTest = MasterdataTest;

// All pages run on one database, so each round has to end with its table and KIMLIK empty; a
// person left over would block deletes in the next round.
TEST_F(DefinitionsWindowTest, SimplePages)
{
    for (const SimplePage& s : kSimplePages) {
        SCOPED_TRACE(s.table);
        // Messages outlive the window of the round before, and the checks below look at the list
        // from its start.
        messages.clear();
        Ttanimlamalarf w(context, s.page);
        CodeTablePage& p = *(w.*s.widget);
        const QString table = s.table;
        auto call = [&](Handler h) { (w.*h)(); };
        auto save = [&](const QString& name, const QString& code = {}) {
            // Opens a new entry first, so this helper may only be called while none is open;
            // otherwise the press would cancel the entry and the save would not act on a new one.
            call(s.newCancel);
            p.nameEdit->setText(name);
            // Not every simple page has a code field, so the pointer may be null.
            if (p.codeEdit)
                p.codeEdit->setText(code);
            call(s.save);
        };
        // Picks a row by name, because its place changes with the name order. Without a match the
        // current row stays as it is.
        auto select = [&](const QString& name) {
            for (int r = 0; r < p.grid->rowCount(); ++r)
                if (p.grid->rows()[r].name == name)
                    p.grid->setCurrentSourceRow(r);
        };
        auto keyOf = [&](const QString& name) {
            // Gives 0 for a name that is not in the table.
            return count(QStringLiteral("select KOD from %1 where AD = ?").arg(table), {name});
        };

        EXPECT_EQ(w.PageControl1->currentIndex(), int(s.page));
        EXPECT_EQ(p.changeButton->text(), s.changeCaption);
        EXPECT_FALSE(p.changeButton->isEnabled());
        save("Birinci", "B1");
        save("İkinci", "B2");
        save("Üçüncü");
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(keyOf("Birinci"), 1);
        EXPECT_EQ(keyOf("Üçüncü"), 3);
        EXPECT_EQ(p.newButton->text(), "Yeni");
        EXPECT_TRUE(p.changeButton->isEnabled());
        if (p.codeEdit) {
            // The code column is named after its table: for BOLUM both places become BOLUM, giving
            // BOLUMKOD.
            EXPECT_EQ(db.dmod()
                          .readValue(QStringLiteral("select %1KOD from %1 where KOD = 2").arg(table))
                          .toString(),
                      "B2");
        }

        // The refusals.
        save("  ");
        EXPECT_EQ(lastCaption(), "Eksik Alan Bilgisi");
        EXPECT_EQ(lastText(), s.emptyName);
        // The refused save keeps the entry open, so the typed values are not lost.
        EXPECT_EQ(p.newButton->text(), "İptal");
        p.nameEdit->setText("İkinci");
        // Calls the handler itself, not the helper, whose first press would cancel the entry that
        // is still open.
        call(s.save);
        EXPECT_EQ(lastCaption(), "Alan Adı Çakışması");
        EXPECT_EQ(lastText(), s.nameTaken);
        // Closes the open entry without writing, so the three rows saved before are still all
        // there is.
        call(s.newCancel);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(table)), 3);

        // Rows are listed by name in the Turkish alphabet.
        QStringList listed;
        for (const OrganisationUnits::Unit& unit : p.grid->rows())
            listed << unit.name;
        // Plain character order would put Üçüncü (U+00DC) before İkinci (U+0130), so this order
        // proves that the names are compared as Turkish text.
        EXPECT_EQ(listed, (QStringList{"Birinci", "İkinci", "Üçüncü"}));
        messages.clear();
        EXPECT_EQ(p.grid->currentRow()->name, "Birinci");
        call(s.change); // its own name
        EXPECT_TRUE(messages.shown().isEmpty());
        p.nameEdit->setText("İkinci");
        call(s.change);
        EXPECT_EQ(lastText(), s.nameTaken);
        p.nameEdit->setText("Birinci Yeni");
        call(s.change);
        // The renamed row keeps its key 1; a change does not write a new row.
        EXPECT_EQ(keyOf("Birinci Yeni"), 1);

        // Deleting the largest code gives it again.
        select("Üçüncü");
        EXPECT_EQ(p.nameEdit->text(), "Üçüncü");
        call(s.remove); // No
        EXPECT_EQ(lastText(), s.deleteOne);
        EXPECT_EQ(lastCaption(), "Uyarı");
        messages.answerNext(MessageService::Answer::Yes);
        select("Üçüncü");
        call(s.remove);
        EXPECT_EQ(keyOf("Üçüncü"), 0);
        save("Dördüncü");
        // Keys 1 and 2 are left after the delete, so the next one is 3 again.
        EXPECT_EQ(keyOf("Dördüncü"), 3);

        // A code that a person still carries stays.
        db.dmod().RunStatement(
            QStringLiteral("insert into KIMLIK (PS, PKNO, ESDRM, %1) values (1, '1', 0, 1)")
                .arg(s.personColumn));
        messages.answerNext(MessageService::Answer::Yes);
        call(s.removeAll);
        // Two messages were shown, the question and then the refusal, so the question is the last
        // but one.
        EXPECT_EQ(messages.shown().at(messages.shown().size() - 2).text, s.deleteAll);
        EXPECT_TRUE(lastText().contains("Personel kartları"));
        // The person carries code 1 only, yet all three rows stay.
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(table)), 3);
        db.dmod().RunStatement("delete from KIMLIK");
        messages.answerNext(MessageService::Answer::Yes);
        call(s.removeAll);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(table)), 0);
        EXPECT_FALSE(p.deleteButton->isEnabled());
    }
}

TEST_F(DefinitionsWindowTest, PagesNeedTheirRights)
{
    session.deny("BORDRO");
    Ttanimlamalarf w(context, Page::gorev);
    // Moving the tab asks for the right of the new page. On a refusal the window puts the tab
    // back, so the index and the current page still agree.
    w.PageControl1->setCurrentIndex(int(Page::bordro)); // the tab clicked
    EXPECT_EQ(lastCaption(), "Yetki Kısıtlaması");
    EXPECT_EQ(w.currentPage(), Page::gorev);
    EXPECT_EQ(w.PageControl1->currentIndex(), int(Page::gorev));

    w.PageControl1->setCurrentIndex(int(Page::firma));
    EXPECT_EQ(w.currentPage(), Page::firma);
    // The list holds the two tab changes in order; the page the window was opened on is not in it.
    EXPECT_EQ(session.checked(), (QStringList{"BORDRO", "CS"}));

    // A refused right writes nothing, also when the page is already shown.
    session.deny("CS");
    w.firma->ComboBox1->setText("A");
    w.dxButton30Click();
    // Set again so that the save is not refused merely for an empty name: a new entry that did
    // open would have emptied the field.
    w.firma->ComboBox1->setText("A");
    w.dxButton31Click();
    EXPECT_EQ(count("select count(*) from FIRMA"), 0);
}

TEST_F(DefinitionsWindowTest, CompanyPage)
{
    QStringList panel;
    // Collects each name the window reports as active, so the test sees both the values and how
    // often the report came.
    context.activeCompanyChanged = [&](const QString& name) { panel << name; };
    Ttanimlamalarf w(context, Page::firma);
    CompanyPage& p = *w.firma;
    auto save = [&](const QString& name, bool active) {
        // Has to come before the fields are filled, since a new entry empties them.
        w.dxButton30Click();
        p.ComboBox1->setText(name);
        p.Edit5->setText("Cad. 1");
        p.Edit6->setText("İzmir");
        p.CheckBox1->setChecked(active);
        w.dxButton31Click();
    };
    save("Alfa", true);
    save("Beta", true);
    save("Gama", false);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(count("select count(*) from FIRMA where AKTIF = '*'"), 1);
    // Gama was saved as inactive and caused no report, so there are two names for three saves.
    EXPECT_EQ(panel, (QStringList{"Alfa", "Beta"}));

    // "Yeni" keeps the code and the box, empties the rest; the grid stays usable.
    p.edFirmaKod->setText("F9");
    w.dxButton30Click();
    EXPECT_EQ(p.edFirmaKod->text(), "F9");
    EXPECT_EQ(p.Edit5->text(), "");
    // Differs from the simple pages, whose controller locks the grid during a new entry; only the
    // buttons that need a row are off here.
    EXPECT_TRUE(p.bsSkinDBGrid1->isEnabled());
    EXPECT_FALSE(p.dxButton29->isEnabled());

    // Failed checks; the list still shows every company.
    p.ComboBox1->setText("");
    w.dxButton31Click();
    EXPECT_EQ(lastCaption(), "Eksik Alan Adı");
    EXPECT_EQ(lastText(), "Firma adı alanını boş bırakamazsınız..!");
    // The entry is still open after the first refusal, so only the name has to be typed again.
    p.ComboBox1->setText("Beta");
    w.dxButton31Click();
    EXPECT_EQ(lastCaption(), "Alan Adı Çakışması");
    EXPECT_EQ(lastText(), "Girmiş olduğunuz firma adı kayıtlı. Lütfen firma adını değiştirin..!");
    EXPECT_EQ(p.bsSkinDBGrid1->rowCount(), 3);
    // This press cancels the open entry, which brings the page back to the listed companies before
    // one is changed.
    w.dxButton30Click();

    // The shown company is changed by its code; its box is shown both ways.
    p.bsSkinDBGrid1->setCurrentSourceRow(1);
    EXPECT_TRUE(p.CheckBox1->isChecked());
    p.bsSkinDBGrid1->setCurrentSourceRow(0);
    EXPECT_FALSE(p.CheckBox1->isChecked());
    EXPECT_EQ(p.Edit6->text(), "İzmir");
    p.ComboBox1->setText("Alfa A.Ş.");
    // Beta held the mark until now; saving Alfa as active takes it over, and the new name is
    // reported in the same step.
    p.CheckBox1->setChecked(true);
    w.dxButton29Click();
    EXPECT_EQ(db.dmod().readValue("select AD from FIRMA where AKTIF = '*'").toString(), "Alfa A.Ş.");
    EXPECT_EQ(panel.last(), "Alfa A.Ş.");
    // The change may have moved the current row, so the company is picked again before its box is
    // cleared.
    p.bsSkinDBGrid1->setCurrentSourceRow(0);
    p.CheckBox1->setChecked(false);
    w.dxButton29Click();
    EXPECT_EQ(count("select count(*) from FIRMA where AKTIF = '*'"), 0);
    // With no active company left, an empty name is reported, so a display of the name can be
    // emptied.
    EXPECT_EQ(panel.last(), "");

    // "Sil" deletes the shown company, whatever the name field holds.
    p.bsSkinDBGrid1->setCurrentSourceRow(2);
    p.ComboBox1->setText("Alfa A.Ş.");
    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton28Click();
    // The question is still the newest message, so a delete that succeeds shows nothing more.
    EXPECT_EQ(messages.last()->text, "Seçili olan firma tanımlamasını silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(count("select count(*) from FIRMA where AD = 'Gama'"), 0);
    EXPECT_EQ(count("select count(*) from FIRMA"), 2);

    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton27Click();
    EXPECT_EQ(messages.last()->text, "Tüm firma tanımlamalarını silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(count("select count(*) from FIRMA"), 0);
}

class PayrollPageTest : public MasterdataTest {
protected:
    // The window opens on the payroll page, and p is only a shortcut to that page inside w.
    PayrollPageTest() : w(context, Page::bordro), p(*w.bordro) {}

    // Saves a new field, taking the first three letters of the name as the short one: "Normal"
    // gives "Nor". An index of -1 leaves a list without a choice. MaskEdit1 is not touched, so a
    // caller can set it beforehand.
    void save(const QString& name, int kind = -1, int area = -1)
    {
        w.dxButton26Click();
        p.Edit13->setText(name);
        p.Edit14->setText(name.left(3));
        p.ComboBox2->setCurrentIndex(kind);
        p.ComboBox3->setCurrentIndex(area);
        w.dxButton25Click();
    }
    // Counts how many of the run-time columns of a field really exist in the database; each hit
    // adds 1. The tests expect 6 for a saved field and 0 for one that was deleted or refused.
    int columnsOf(int code)
    {
        int n = 0;
        for (const RunTimeColumn& c : RunTimeColumns::ofPayrollField(code))
            n += hasColumn(c.table, c.column);
        return n;
    }

    // Must stay before p, which is bound to a page of this window while the members are built.
    Ttanimlamalarf w;
    PayrollFieldPage& p;
};

TEST_F(PayrollPageTest, SaveAddsTheColumnsAndTheFieldShowsAgain)
{
    EXPECT_EQ(p.MaskEdit1->text(), "0");
    save("Normal Çalışma", 0, 0);
    // Set before save opens the new entry. That 150 still reaches CARPAN of code 2 shows that a
    // new entry keeps this field.
    p.MaskEdit1->setValue(150);
    save("Fazla Mesai", 1, 1);
    save("Bilgi"); // no kind, no area
    EXPECT_TRUE(messages.shown().isEmpty());
    // Three fields with 6 columns each make 18; the field without kind and area gets its columns
    // too.
    EXPECT_EQ(columnsOf(1) + columnsOf(2) + columnsOf(3), 18);
    EXPECT_EQ(db.dmod().readValue("select BKOD from BORDRO where KOD = 3").toString(), "");
    // A missing area is stored as -1, the index of an empty list choice, so it is shown as no
    // choice again when the row is read.
    EXPECT_EQ(db.dmod().readValue("select CALAN from BORDRO where KOD = 3").toInt(), -1);
    EXPECT_EQ(db.dmod().readValue("select CARPAN from BORDRO where KOD = 2").toInt(), 150);

    // Shown by code order; the lists follow the row both ways.
    EXPECT_EQ(p.StaticText1->text(), "1");
    p.DBGrid5->setCurrentSourceRow(1);
    EXPECT_EQ(p.ComboBox2->currentText(), "Fazla Mesai (M)");
    EXPECT_EQ(p.ComboBox3->currentText(), "Fazla Mesai");
    p.DBGrid5->setCurrentSourceRow(2);
    EXPECT_EQ(p.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(p.ComboBox3->currentIndex(), -1);
    // The current row has neither kind nor area. Changing it with untouched fields must give back
    // identical rows, so nothing may be lost or replaced between showing and saving.
    const ResultSet before = db.dmod().read("select * from BORDRO order by KOD");
    w.dxButton24Click();
    EXPECT_EQ(db.dmod().read("select * from BORDRO order by KOD").rows(), before.rows());

    // "İptal" shows the current field again without a reload.
    w.dxButton26Click();
    EXPECT_EQ(p.Edit13->text(), "");
    w.dxButton26Click();
    EXPECT_EQ(p.Edit13->text(), "Normal Çalışma"); // the first row after the change's reload
    EXPECT_TRUE(p.dxButton23->isEnabled());
}

TEST_F(PayrollPageTest, ChecksAndMessages)
{
    // The table is empty, so there is no row to change; this is refused before the name is looked
    // at.
    w.dxButton24Click();
    EXPECT_EQ(lastCaption(), "Ekasik Alan Bilgisi");
    EXPECT_EQ(lastText(), "Değiştirilmesi için kayıt bulunamadı....");
    save(" ");
    EXPECT_EQ(lastCaption(), "Eksik Alan Bilgisi");
    EXPECT_EQ(lastText(), "Bordro alan adını boş bırakamazasınız......");
    // Cancels the entry that the refused save left open; without it the first press inside the
    // next save would close that entry instead of opening one.
    w.dxButton26Click();
    save("Normal");
    save("Mesai");
    save("Normal");
    EXPECT_EQ(lastCaption(), "Alan Adı Çakışması");
    EXPECT_EQ(lastText(), "Girmiş olduğunuz bordro alanı tanımlı. Lütfen alan adını değiştirin");
    // Back to the listed fields, where the first row, Normal, is current. The change handler is
    // tested on it next, with its own text for an empty name.
    w.dxButton26Click();
    p.Edit13->setText("");
    w.dxButton24Click();
    EXPECT_EQ(lastText(), "Bordro alan adını boş bırakamazasınız..!");
    // Mesai is the name of the other row, so a change is held to the same rule as a new entry.
    p.Edit13->setText("Mesai");
    w.dxButton24Click();
    EXPECT_EQ(lastText(), "Girmiş olduğunuz bordro alanı tanımlı. Lütfen alan adını değiştirin");
    EXPECT_EQ(count("select count(*) from BORDRO"), 2);
    // The refused second Normal would have been code 3. No columns exist for it, so a refusal
    // leaves the table layout alone as well.
    EXPECT_EQ(columnsOf(3), 0);
}

TEST_F(PayrollPageTest, DeleteDropsTheColumns)
{
    save("Normal");
    save("Mesai");
    // Rows are listed by code, so source row 1 is Mesai with code 2.
    p.DBGrid5->setCurrentSourceRow(1);
    w.dxButton23Click(); // No
    const QString question =
        "Seçili olan bordro tanımlamasını silmek üzeresiniz. Bu işlem silinecek olan bordro alanının tutmuş "
        "olduğu "
        "tüm bilgilerin silinmesine yol açacaktır. Bunun için \" Aylık Puantaj \" işlemini yeniden yapmanız "
        "gerekecek, aksi halde puantaj sonuçlarının yanlış görünmesine yol açacaktır.Silme işlemine devam "
        "etmek "
        "istiyor musunuz ?";
    EXPECT_EQ(lastText(), question);
    EXPECT_EQ(lastCaption(), "Uyarı");
    // Without a Yes neither the row nor its six columns are touched.
    EXPECT_EQ(columnsOf(2), 6);

    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton23Click();
    // The columns go together with the row, and the values they held are lost with them.
    EXPECT_EQ(columnsOf(2), 0);
    EXPECT_EQ(count("select count(*) from BORDRO"), 1);

    // A field that a working-hour table names stays.
    db.dmod().RunStatement("insert into PUANBILGI (KOD, AD, SSKBA) values (1, 'T', 1)");
    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton23Click();
    EXPECT_TRUE(lastText().contains("Çalışma tabloları"));
    // The refusal has to come before any column is dropped: all six are still there, although the
    // question was answered with Yes.
    EXPECT_EQ(columnsOf(1), 6);
}

} // namespace

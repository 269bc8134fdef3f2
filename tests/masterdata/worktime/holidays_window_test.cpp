/*
 * Drives the holiday kinds window through its handlers and checks its fields, its messages and the
 * rows in TATIL. dxButton5 switches between starting an entry and cancelling it, and dxButton6
 * saves that entry. dxButton4 writes the fields back to the current kind, dxButton3 deletes that
 * kind and dxButton2 deletes all of them. A test therefore has to keep track of whether an entry
 * is open, since the same dxButton5 call either opens or drops one. Questions are answered through
 * the fixture's message service.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "masterdata/kit/definition_kit.h"
#include "masterdata/worktime/holidays_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

class HolidaysWindowTest : public MasterdataTest {
protected:
    // The window is constructed before the payroll fields exist, so FormShow has to come after
    // they are added: that is when the combo box gets its two names.
    HolidaysWindowTest() : window(context)
    {
        addPayrollField(1, QStringLiteral("Normal Çalışma"));
        addPayrollField(2, QStringLiteral("Tatil Ücreti"));
        window.FormShow();
    }

    // Fills in a complete entry: 07:30 is stored as 450 minutes, and RadioButton4 stands for
    // calculation "2". Passing an empty field name leaves the payroll field unchosen.
    void fill(const QString& name, const QString& field = QStringLiteral("Tatil Ücreti"))
    {
        window.Edit1->setText(name);
        window.MaskEdit2->setText(QStringLiteral("07:30"));
        window.MaskEdit3->setText(QStringLiteral("1"));
        window.ComboBox2->setName(field);
        window.RadioButton4->setChecked(true);
    }
    // Goes through one whole new entry. It doesn't check the result, so the name must be unused;
    // otherwise the entry stays open and the next dxButton5Click cancels it.
    void save(const QString& name)
    {
        window.dxButton5Click();
        fill(name);
        window.dxButton6Click();
    }

    Ttatilf window;
};

TEST_F(HolidaysWindowTest, OpensEmptyAndSavesAKind)
{
    EXPECT_FALSE(window.dxButton6->isEnabled());
    // With no kinds in the table there is nothing to change or delete.
    for (QPushButton* b : {window.dxButton4, window.dxButton3, window.dxButton2})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(window.ComboBox2->count(), 2);

    window.dxButton5Click();
    EXPECT_EQ(window.dxButton5->text(), QStringLiteral("İptal"));
    EXPECT_TRUE(window.dxButton6->isEnabled());
    // The grid is locked while an entry is open, so the current row can't be changed under it.
    EXPECT_FALSE(window.DBGrid1->isEnabled());
    fill(QStringLiteral("Ramazan Bayramı"));
    window.dxButton6Click();
    EXPECT_TRUE(messages.shown().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(window.dxButton5->text(), QStringLiteral("Yeni"));
    EXPECT_FALSE(window.dxButton6->isEnabled());
    EXPECT_TRUE(window.dxButton2->isEnabled());

    const ResultSet rows = dmod().read(QStringLiteral("select * from TATIL"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("KOD")).toInt(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("HSURE")).toInt(), 450);
    // The code of "Tatil Ücreti", looked up from the name chosen in the combo box.
    EXPECT_EQ(rows.value(0, QStringLiteral("HSBALAN")).toInt(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("SSKSURE")).toInt(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("HTUR")).toString(), QStringLiteral("2"));
    // After the save the fields show the stored kind again, with 450 minutes turned back into
    // 07:30.
    EXPECT_EQ(window.ComboBox2->name(), QStringLiteral("Tatil Ücreti"));
    EXPECT_EQ(window.MaskEdit2->maskedText(), QStringLiteral("07:30"));
}

// Neither a radio button nor a duration is required: leaving both alone saves zeros instead of
// refusing the entry. Name and payroll field are set because those are checked.
TEST_F(HolidaysWindowTest, NoRadioStoresZeroAndAnEmptyDurationZeroMinutes)
{
    window.dxButton5Click();
    window.Edit1->setText(QStringLiteral("Rapor"));
    window.ComboBox2->setName(QStringLiteral("Normal Çalışma"));
    window.dxButton6Click();
    EXPECT_EQ(value(QStringLiteral("select HTUR from TATIL")).toString(), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select HSURE from TATIL")).toInt(), 0);
}

TEST_F(HolidaysWindowTest, RefusedSavesKeepTheEntry)
{
    // This kind makes the second case below a duplicate.
    save(QStringLiteral("Bayram"));
    struct Case {
        QString name;
        QString caption;
        QString text;
    };
    for (const Case& c :
         {Case{QStringLiteral("  "), QStringLiteral("Eksik Alan Bilgisi"),
               QStringLiteral("Tatil vaye izin adı kısmını boş bırakamazsınız. Lütfen tatil veya izin adını "
                              "giriniz...")},
          Case{QStringLiteral("Bayram"), QStringLiteral("Alan Adı Çakışması"),
               QStringLiteral("\"Bayram\" ismiyle kayıtlı bir tanımlama var. Lütfen tatil veya izin adını "
                              "değiştirin...")}}) {
        messages.clear();
        window.dxButton5Click();
        fill(c.name);
        window.dxButton6Click();
        EXPECT_EQ(lastCaption(), c.caption);
        EXPECT_EQ(lastText(), c.text);
        // The button still offers to cancel, so the refused entry is open for correction.
        EXPECT_EQ(window.dxButton5->text(), QStringLiteral("İptal"));
        // Cancels the entry; without this the next round's first click would cancel instead of
        // opening a new one.
        window.dxButton5Click();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 1);
}

TEST_F(HolidaysWindowTest, ACreditThatIsNoDurationIsRefused)
{
    save(QStringLiteral("Bayram"));
    // The minutes part of these texts is above 59, as in 08:75, so they fit the input mask but are
    // no durations.
    for (const char* text : {"08:75", "00:99", "99:99"}) {
        messages.clear();
        window.MaskEdit2->setText(QString::fromLatin1(text));
        // First the change of the saved kind, which must keep its 450 minutes, then a new entry,
        // which must add no row.
        window.dxButton4Click();
        ASSERT_EQ(messages.shown().size(), 1) << text;
        EXPECT_EQ(lastCaption(), QStringLiteral("Geçersiz Bilgi"));
        EXPECT_EQ(lastText(), QStringLiteral("Geçersiz süre"));
        EXPECT_EQ(value(QStringLiteral("select HSURE from TATIL")).toInt(), 450) << text;

        window.dxButton5Click();
        // An unused name, so that the duration is the reason for the refusal and not a duplicate.
        fill(QStringLiteral("Yılbaşı"));
        window.MaskEdit2->setText(QString::fromLatin1(text));
        window.dxButton6Click();
        EXPECT_EQ(lastText(), QStringLiteral("Geçersiz süre"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 1) << text;
        window.dxButton5Click(); // "İptal"
    }
}

// Follows a save without a payroll field through three outcomes: the question is declined, it is
// accepted without the right to open the fields window, and it is accepted with that right. In the
// last case the field list is refreshed, but the user has to press save again.
TEST_F(HolidaysWindowTest, MissingPayrollFieldOffersTheFieldsWindow)
{
    int opened = 0;
    // Stands in for the payroll fields window and counts how often it is opened.
    window.setPayrollFieldsOpener([&](QWidget*) {
        ++opened;
        addPayrollField(3, QStringLiteral("Yeni Alan")); // defined meanwhile
    });
    const QString question =
        QStringLiteral("Hakedilen sürenin ekleneceği bordro alan adı eksik veya bordro alanlarını "
                       "tanımlamamışsınız. Bu yüzden "
                       "kayedetme işlemi iptal edildi.  Bordro alanlarını şimdi tanımlamak istiyormusunuz ?");

    window.dxButton5Click();
    fill(QStringLiteral("Yılbaşı"), QString());
    window.dxButton6Click(); // answered No
    ASSERT_TRUE(messages.last());
    EXPECT_TRUE(messages.last()->question);
    EXPECT_EQ(lastText(), question);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(window.dxButton5->text(), QStringLiteral("İptal"));
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("Yılbaşı"));

    // Even with Yes as the answer, a session denied BORDRO gets a message and the opener isn't
    // called.
    session.deny(QStringLiteral("BORDRO"));
    messages.answerNext(MessageService::Answer::Yes);
    window.dxButton6Click();
    EXPECT_EQ(lastCaption(), QStringLiteral("Yetki Kısıtlaması"));
    EXPECT_EQ(opened, 0);

    // The fixture's session stays denied, so a second window gets a session of its own on the same
    // database. The context is declared before the window and so outlives it.
    TestSession allowed(messages);
    AppContext allowedContext{dmod(), messages, allowed, QString(), {}};
    Ttatilf second(allowedContext);
    second.setPayrollFieldsOpener([&](QWidget*) {
        ++opened;
        addPayrollField(3, QStringLiteral("Yeni Alan"));
    });
    second.FormShow();
    second.dxButton5Click();
    second.Edit1->setText(QStringLiteral("Yılbaşı"));
    messages.answerNext(MessageService::Answer::Yes);
    second.dxButton6Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(second.ComboBox2->count(), 3);                               // the list is read again
    EXPECT_EQ(second.ComboBox2->name(), QStringLiteral("Normal Çalışma")); // its first field
    // Coming back from the fields window does not repeat the save by itself.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 0);
    second.dxButton6Click(); // saved now
    EXPECT_EQ(value(QStringLiteral("select HSBALAN from TATIL")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 1);
}

TEST_F(HolidaysWindowTest, ChangeShowsAndUpdatesTheCurrentKind)
{
    save(QStringLiteral("Bayram"));
    save(QStringLiteral("Arife"));
    // Source rows count from 0, so this is the second kind, Arife, with code 2.
    window.DBGrid1->setCurrentSourceRow(1);
    window.bsSkinDBGrid1CellClick();
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("Arife"));
    // This name belongs to the other kind, so the change is refused and the row keeps its own.
    window.Edit1->setText(QStringLiteral("Bayram"));
    window.dxButton4Click();
    EXPECT_EQ(lastCaption(), QStringLiteral("Alan Adı Çakışması"));

    window.Edit1->setText(QStringLiteral("Arife Günü"));
    window.RadioButton6->setChecked(true);
    window.dxButton4Click();
    EXPECT_EQ(value(QStringLiteral("select AD from TATIL where KOD = 2")).toString(),
              QStringLiteral("Arife Günü"));
    EXPECT_EQ(value(QStringLiteral("select HTUR from TATIL where KOD = 2")).toString(), QStringLiteral("4"));
}

TEST_F(HolidaysWindowTest, AKindWithoutChoiceShownAndSavedAgainKeepsIt)
{
    save(QStringLiteral("Bayram")); // chosen: "2"
    window.dxButton5Click();
    fill(QStringLiteral("Arife"));
    // Qt doesn't let the checked button of an auto-exclusive group be unchecked directly, so
    // exclusivity is lifted for a moment to undo the choice made by fill().
    window.RadioButton4->setAutoExclusive(false);
    window.RadioButton4->setChecked(false);
    window.RadioButton4->setAutoExclusive(true);
    window.dxButton6Click();
    ASSERT_EQ(value(QStringLiteral("select HTUR from TATIL where KOD = 2")).toString(), QStringLiteral("0"));

    // Showing the first kind checks the radio button for "2". Showing the second must clear it
    // again, or the save below would write "2" over its "0".
    window.DBGrid1->setCurrentSourceRow(0);
    window.bsSkinDBGrid1CellClick();
    window.DBGrid1->setCurrentSourceRow(1);
    window.bsSkinDBGrid1CellClick();
    window.dxButton4Click();
    EXPECT_EQ(value(QStringLiteral("select HTUR from TATIL where KOD = 2")).toString(), QStringLiteral("0"));
}

TEST_F(HolidaysWindowTest, DeleteAsksAndReleasesPlanDays)
{
    save(QStringLiteral("Bayram"));
    save(QStringLiteral("Arife"));
    addGroup(1, QStringLiteral("Merkez"));
    run(QStringLiteral("insert into PLANG (TARIH, GKOD, TTKOD) values (?, 1, 1)"), {QDate(2026, 3, 20)});

    // A question with no answer queued gets No, so both kinds remain. The question names Bayram
    // because the first row is the current one.
    window.dxButton3Click(); // No
    EXPECT_EQ(lastText(),
              QStringLiteral("\"Bayram\" isimli tatil tanımlamasını silmek istediğinizden eminmisiniz ? "));
    EXPECT_EQ(lastCaption(), QStringLiteral("Uyarı"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 2);

    // A queued answer serves one question, so it is queued again before deleting all.
    messages.answerNext(MessageService::Answer::Yes);
    window.dxButton3Click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 1);
    // The plan day that pointed to Bayram, code 1, now carries no kind.
    EXPECT_EQ(value(QStringLiteral("select TTKOD from PLANG")).toInt(), 0);

    messages.answerNext(MessageService::Answer::Yes);
    window.dxButton2Click();
    EXPECT_EQ(lastText(), QStringLiteral("Tüm tatil tanımlamalarını silmek istediğinizden eminmisiniz ? "));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TATIL")), 0);
    EXPECT_FALSE(window.dxButton2->isEnabled());
    EXPECT_TRUE(window.Edit1->text().isEmpty());
}

} // namespace

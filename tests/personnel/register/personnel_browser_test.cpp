/*
 * Drives the personnel browser window against a test database and checks what it lists, stores,
 * asks and refuses. The fixture supplies three persons; a test adds further rows, shows its own
 * TPersonelF and then clicks widgets or calls handlers. Results are read back from the grids, from
 * SQL counts and from the recorded messages, audit texts and right checks. A handler that opens a
 * modal window blocks until that window closes, so a zero timer is queued beforehand and its
 * callback works the window from inside the nested event loop.
 */
#include "personnel/register/personnel_browser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "attendance/records/entry_exit_add_window.h"
#include "attendance/records/entry_exit_correct_window.h"
#include "core/ui/amount_field.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "masterdata/worktime/personal_plan_window.h"
#include "payroll/items/installment_window.h"
#include "payroll/items/leave_entry_window.h"
#include "payroll/items/payment_window.h"
#include "personnel/filters/personnel_filter_window.h"
#include "personnel/register/person_details_view.h"
#include "personnel/register/personnel_card_window.h"
#include "personnel/register/range_tab_page.h"
#include "tests/personnel/register/register_fixture.h"
#include "tests/support/modal_window_guard.h"

namespace {

class PersonnelBrowserTest : public RegisterTest {
protected:
    PersonnelBrowserTest()
    {
        // The persons are chosen so that the sort orders differ: by card text the list reads 10,
        // 100, 9, by first name 10, 9, 100 and by surname 100, 9, 10. Changing a name or number
        // here shifts the expected lists in the tests below.
        addPerson(10, "10", "Ali", "Zeybek", 1, 1);
        addPerson(9, "9", "Çağrı", "Demir", 1, 2);
        // The leaving date makes this the one person counted as left. Group 2 also sets the card
        // apart from the other two, which the period test relies on.
        addPerson(100, "100", "Şule", "Aksoy", 2, 1, QDate(2025, 12, 31));
        // The first test expects these two values in the details as "Çalışmıyor" and "4.000,00".
        run("update KIMLIK set ESDRM = 0, MAAS = 4000 where PS = 10");
        // Deletions go through without a script. A test that wants a refusal queues one with
        // answerNext just before the call.
        messages.answerUnscriptedQuestionsWith(MessageService::Answer::Yes);
    }

    // Two more entry/exit records of January, a leave and an extra item.
    void addRecordsTo(const QString& card)
    {
        // The date lies outside 1 to 5 January but inside the month: a range of the first days
        // leaves this record out, while the whole month lists it beside the one from
        // addDetailRows.
        run("insert into GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, CTARIH, CDAKIKA) values (20, ?, ?, 480, ?, "
            "1020)",
            {card, QDate(2026, 1, 20), QDate(2026, 1, 20)});
    }

    // Keeps the order of the rows, so comparing the result checks the sorting together with the
    // content.
    QStringList listed(const TPersonelF& w) const
    {
        QStringList out;
        for (const PersonnelList::Person& p : w.DBGrid1->rows())
            out << p.cardNo;
        return out;
    }

    // Runs the handler while a timer works the modal window of the class it opens.
    template <typename Window>
    void withModal(const std::function<void()>& handler, const std::function<void(Window&)>& work)
    {
        bool seen = false;
        // Has to be queued before the handler runs, because the handler does not return while its
        // window is open. The timer then fires in the window's own event loop, when the window is
        // already the modal one.
        QTimer::singleShot(0, [&] {
            const ModalWindowGuard modal;
            auto* window = modal.as<Window>();
            // A failed ASSERT leaves just this callback, not the test. The flag then stays false,
            // so the check after the handler fails as well.
            ASSERT_NE(window, nullptr);
            seen = true;
            work(*window);
        });
        handler();
        EXPECT_TRUE(seen);
    }
    void withCard(const std::function<void()>& handler, const std::function<void(TPerEkDuzF&)>& work)
    {
        withModal<TPerEkDuzF>(handler, work);
    }
    // The filter window over the browser, given the inputs and confirmed with "Tamam".
    void chooseFilter(const std::function<void()>& open, const std::function<void(TFilitreF&)>& input)
    {
        withModal<TFilitreF>(open, [&](TFilitreF& filter) {
            input(filter);
            // The click comes last because confirming ends the window; the blocked handler then
            // goes on and applies the filter.
            QTest::mouseClick(filter.dxButton1, Qt::LeftButton);
        });
    }
    // Whether the handler opened any modal window; none may stay open.
    bool opensAWindow(const std::function<void()>& handler)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                // Without this the handler would stay blocked in the window's event loop and the
                // test would hang.
                modal->close();
            }
        });
        handler();
        // With no window there was no nested event loop, so the timer is still pending. It refers
        // to the local flag and therefore has to fire before this function returns.
        QCoreApplication::processEvents(); // the check above, when nothing opened
        return opened;
    }
};

TEST_F(PersonnelBrowserTest, ShowingListsThePersonsWithCountersAndTheFirstPersonsCard)
{
    TPersonelF w(context);
    w.show();
    EXPECT_EQ(listed(w), (QStringList{"10", "100", "9"})); // card numbers as text
    EXPECT_EQ(w.counterTexts(), (QStringList{"  Aktif Çalışan Personel : 2", "  İşten Ayrılan Personel : 1",
                                             "  Toplam Personel : 3", "  Listelenen Personel : 3"}));
    ASSERT_NE(w.currentPerson(), nullptr);
    // Showing the window makes the first row current without a click.
    EXPECT_EQ(w.currentPerson()->cardNo, "10");
    EXPECT_EQ(w.details->fieldText("Adı"), "Ali");
    EXPECT_EQ(w.details->fieldText("Grubu"), "Merkez");
    EXPECT_EQ(w.details->fieldText("Maaşı"), "4.000,00");
    EXPECT_EQ(w.details->edEsDrm->text(), "Çalışmıyor");

    // Persons who have left are red.
    const QModelIndex left = w.DBGrid1->model()->index(1, 0);
    // Row 1 is card 100, the person with a leaving date. Row 0 returns no colour at all, so active
    // persons keep the default of the view.
    EXPECT_EQ(left.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(w.DBGrid1->model()->index(0, 0).data(Qt::ForegroundRole).isValid());

    // New leave, a new item and a payment need no row.
    for (QPushButton* b : {w.dxButton9, w.dxButton15, w.dxButton21})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // Nothing listed: the tab buttons that need a row are off.
    for (QPushButton* b : {w.dxButton5, w.dxButton6, w.dxButton8, w.dxButton12, w.dxButton10, w.dxButton11,
                           w.dxButton16, w.dxButton17, w.dxButton18})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // Changing a person depends on the current person, not on a row in a tab, so this button is on
    // although the tabs are empty.
    EXPECT_TRUE(w.dxButton2->isEnabled());
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(PersonnelBrowserTest, ChoosingAPersonShowsThePersonAndSortingDropsTheSearch)
{
    TPersonelF w(context);
    w.show();
    // The list reads 10, 100, 9 here, so source row 2 is card 9.
    w.DBGrid1->setCurrentSourceRow(2);
    EXPECT_EQ(w.details->fieldText("Adı"), "Çağrı");

    w.RadioButton3->click();
    // Surname order: Aksoy, Demir, Zeybek.
    EXPECT_EQ(listed(w), (QStringList{"100", "9", "10"}));

    // The index picks the searched field: 0 is the first name, 1 the surname and 2 the card
    // number, as the searches in this file show.
    w.cAramaAlani->setCurrentIndex(0);
    w.isim->setText("Ç");
    w.isim->setFocus();
    QTest::keyClick(w.isim, Qt::Key_Return);
    EXPECT_EQ(listed(w), QStringList{"9"});
    // The listed counter follows the search, while the total still counts the persons outside it.
    EXPECT_EQ(w.counterTexts().value(3), "  Listelenen Personel : 1");
    EXPECT_EQ(w.counterTexts().value(2), "  Toplam Personel : 3");

    w.RadioButton2->click();
    // Three cards again, now by first name: the click dropped the search for "Ç" along with the
    // old order.
    EXPECT_EQ(listed(w), (QStringList{"10", "9", "100"}));

    // A filter stays for every reload; the search narrows it.
    w.setListFilter({.employment = Employment::Active});
    // This click also drops a search, but the filter set above survives it, so card 100 stays out.
    w.RadioButton1->click();
    EXPECT_EQ(listed(w), (QStringList{"10", "9"}));
    w.cAramaAlani->setCurrentIndex(2);
    w.isim->setText("9");
    // Starts the same search as the Return key above, without needing the focus.
    w.isimKeyPress();
    EXPECT_EQ(listed(w), QStringList{"9"});

    // An empty list: no person, nothing to change or delete.
    w.isim->setText("1234");
    w.isimKeyPress();
    EXPECT_EQ(w.currentPerson(), nullptr);
    EXPECT_FALSE(w.dxButton2->isEnabled());
    EXPECT_FALSE(w.dxButton3->isEnabled());
    EXPECT_TRUE(w.details->fieldText("Adı").isEmpty());
}

TEST_F(PersonnelBrowserTest, ANewPersonIsCurrentAfterTheCardCloses)
{
    TPersonelF w(context);
    w.show();
    withCard([&] { w.dxButton1Click(); },
             [](TPerEkDuzF& card) {
                 EXPECT_TRUE(card.NewCardMode());
                 card.pkno->setText("1234567");
                 card.adi->setText("Yeni");
                 card.grup->setName("Depo");
                 card.bolum->setName("Çevre");
                 card.dxButton1Click();
             });
    ASSERT_NE(w.currentPerson(), nullptr);
    EXPECT_EQ(w.currentPerson()->cardNo, "1234567");
    EXPECT_EQ(w.details->fieldText("Bölümü"), "Çevre");
    // The trailing space belongs to the expected text: it is built from card number, first name
    // and surname, and no surname was entered.
    EXPECT_EQ(auditTexts(), QStringList{"Yeni Kart Açma. Kart No : 1234567 Yeni "});
}

TEST_F(PersonnelBrowserTest, EditingOpensTheCurrentPersonAndFollowsARename)
{
    // These rows give the rename something to carry along; without them the counts at the end
    // would prove nothing.
    addDetailRows("9", 9);
    TPersonelF w(context);
    w.show();
    w.goToCard("9");
    withCard([&] { w.dxButton2Click(); },
             [](TPerEkDuzF& card) {
                 EXPECT_FALSE(card.NewCardMode());
                 EXPECT_EQ(card.adi->text(), "Çağrı");
                 card.pkno->setText("90");
                 card.dxButton1Click();
             });
    ASSERT_NE(w.currentPerson(), nullptr);
    EXPECT_EQ(w.currentPerson()->cardNo, "90");
    // The rows were stored under 9, both as card text and as number. Finding one in each of the
    // eight counts under 90 shows that the rename moved both kinds of key.
    EXPECT_EQ(detailCounts("90", 90), (QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(PersonnelBrowserTest, DeletingAPersonAsksAndRemovesEveryTablesRows)
{
    addDetailRows("10", 10);
    TPersonelF w(context);
    w.show();
    // This answer serves the first call alone. The second call below falls back to the Yes set in
    // the constructor.
    messages.answerNext(MessageService::Answer::No);
    w.dxButton3Click();
    // After the refusal the three persons are still there, so the question comes before the first
    // delete.
    EXPECT_EQ(count("select count(*) from KIMLIK"), 3);
    EXPECT_EQ(messages.last()->text,
              "Seçili olan personelin kimlik bilgileri ile birlikte tüm bilgileri silinecek.\n"
              "Bu işlemin geri dönüşümü yoktur. Yinede devam etmek istiyormusunuz ?");
    EXPECT_EQ(messages.last()->caption, "Uyarı");

    w.dxButton3Click();
    EXPECT_EQ(count("select count(*) from KIMLIK where PKNO = '10'"), 0);
    EXPECT_EQ(detailCounts("10", 10), (QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(auditTexts(), QStringList{"Personel Kartı Silme. Kart No : 10 Ali Zeybek"});
    // The first row was current and is gone, and the list has already been read again without a
    // further call.
    EXPECT_EQ(listed(w), (QStringList{"100", "9"}));
    EXPECT_EQ(w.counterTexts().value(2), "  Toplam Personel : 2");
}

TEST_F(PersonnelBrowserTest, TheTabsFollowTheCurrentPeriodOrToday)
{
    const QDate today = QDate::currentDate();
    // Three days to each side of today give group 1 a current period whenever the test runs.
    run("insert into DONEM (KOD, AD, BASTAR, BITTAR, GRUP) values (1, 'Bu Dönem', ?, ?, 1)",
        {today.addDays(-3), today.addDays(3)});
    run("insert into DONEM (KOD, AD, BASTAR, BITTAR, GRUP) values (2, 'Ocak 2026', ?, ?, 1)",
        {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    // Same name as the period above but for group 2 and with other dates, so a lookup by name
    // alone could pick the wrong one.
    run("insert into DONEM (KOD, AD, BASTAR, BITTAR, GRUP) values (3, 'Ocak 2026', ?, ?, 2)",
        {QDate(2025, 12, 26), QDate(2026, 1, 25)});
    addDetailRows("10", 10);
    addRecordsTo("10");

    TPersonelF w(context);
    w.show();
    for (RangeTabPage* tab : {w.entryExitTab, w.leaveTab, w.extraTab, w.timesheetTab, w.paymentsTab})
        EXPECT_EQ(tab->period->currentText(), "Bu Dönem");
    EXPECT_EQ(w.entryExitTab->range(), (PersonPeriods::DateRange{today.addDays(-3), today.addDays(3)}));
    // The two records lie in January 2026, outside the current period that the tab starts with.
    EXPECT_EQ(w.DBGrid2->rowCount(), 0);

    // The period of the person's group, by its code; the other group's of the same name is not taken.
    w.entryExitTab->period->setCurrentIndex(w.entryExitTab->period->findText("Ocak 2026"));
    w.DBLookupComboBox1Click();
    // The range is what tells the two periods apart. The one of group 2 runs from 26.12.2025 to
    // 25.01.2026 and would hold both records too, so the row count of 2 could not show a mix-up.
    EXPECT_EQ(w.entryExitTab->range(), (PersonPeriods::DateRange{QDate(2026, 1, 1), QDate(2026, 1, 31)}));
    EXPECT_EQ(w.DBGrid2->rowCount(), 2);
    EXPECT_TRUE(w.dxButton5->isEnabled());
    EXPECT_TRUE(w.dxButton6->isEnabled());
    EXPECT_TRUE(w.dxButton8->isEnabled());

    w.paymentsTab->period->setCurrentIndex(w.paymentsTab->period->findText("Ocak 2026"));
    w.DBLookupComboBox5Change();
    EXPECT_FALSE(w.OdenecekTutar->text().isEmpty());

    // A person whose group has no period of today: empty lookups, ranges of today.
    w.goToCard("100");
    for (RangeTabPage* tab : {w.entryExitTab, w.leaveTab, w.extraTab, w.timesheetTab, w.paymentsTab})
        EXPECT_TRUE(tab->period->currentText().isEmpty());
    // With no period to take dates from, the range falls back to a single day, today on both ends.
    EXPECT_EQ(w.leaveTab->range(), (PersonPeriods::DateRange{today, today}));
    EXPECT_TRUE(w.OdenecekTutar->text().isEmpty());
}

TEST_F(PersonnelBrowserTest, DeleteAllOfATabDeletesTheListedRowsAfterTheQuestion)
{
    addDetailRows("10", 10);
    addRecordsTo("10");
    TPersonelF w(context);
    w.show();
    // The range ends before 20 January, so one of the two records is listed and the other must
    // outlive the deletion.
    w.entryExitTab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 5)});
    // Setting the range does not fill the grid by itself in this test's flow; the handler reads
    // the rows for it, and the deletion below works on what is listed.
    w.dxButton4Click();
    ASSERT_EQ(w.DBGrid2->rowCount(), 1);

    w.dxButton8Click();
    EXPECT_EQ(messages.last()->text,
              "\" Ali Zeybek \" İsimli personelin \" 01.01.2026 - 05.01.2026 \"\n tarihleri "
              "arasındaki giriş-çıkışlarını silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(count("select count(*) from GIRCIK where PKNO = '10'"), 1); // the one of 20.01.2026
    // The missing space before "Bitiş" is part of the stored text and is compared exactly.
    EXPECT_EQ(auditTexts(),
              QStringList{"Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : 01.01.2026Bitiş "
                          "Tarihi : 05.01.2026"});
    // The tab is empty again after the deletion, so the buttons that need a row go off without a
    // new query by the test.
    EXPECT_FALSE(w.dxButton8->isEnabled());
    EXPECT_FALSE(w.dxButton5->isEnabled());

    w.leaveTab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 31)});
    w.dxButton13Click();
    ASSERT_EQ(w.DBGrid3->rowCount(), 1);
    w.dxButton10Click();
    EXPECT_EQ(messages.last()->text, "Seçili olan izni silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(count("select count(*) from OZELIZIN"), 0);

    w.extraTab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 31)});
    w.dxButton14Click();
    ASSERT_EQ(w.DBGrid4->rowCount(), 1);
    // The refusal covers the next question only, so the same handler first keeps the item and on
    // the second call removes it.
    messages.answerNext(MessageService::Answer::No);
    w.dxButton18Click();
    EXPECT_EQ(count("select count(*) from EXUCRET"), 1);
    w.dxButton18Click();
    EXPECT_EQ(count("select count(*) from EXUCRET"), 0);
}

TEST_F(PersonnelBrowserTest, EntryExitTabAddsAndCorrectsForTheShownPerson)
{
    addDetailRows("10", 10);
    addRecordsTo("10");
    TPersonelF w(context);
    w.show();
    w.entryExitTab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 31)});
    w.dxButton4Click();
    ASSERT_EQ(w.DBGrid2->rowCount(), 2);
    // The order of the two records is not assumed: the one whose entry time reads 08:00 is looked
    // up, so that the correction works on a known record.
    const int typed = w.DBGrid2->rows()[0].entryTime == "08:00" ? 0 : 1;
    w.DBGrid2->setCurrentSourceRow(typed);

    // "Değiştir": the record as listed; a changed exit time takes the manual mark.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        const ModalWindowGuard modal;
        auto* c = modal.as<Tgcduzeltf>();
        ASSERT_NE(c, nullptr);
        seen = true;
        EXPECT_EQ(c->edtKartNo->text(), "10");
        EXPECT_EQ(c->edtAd->text(), "Ali");
        EXPECT_EQ(c->edtSoyad->text(), "Zeybek");
        // Comparing the sequence proves that the window holds the very record chosen in the grid
        // and not another one of the same card.
        EXPECT_EQ(c->EditedPairOriginal().sequence, w.DBGrid2->currentRow()->sequence);
        c->MaskEdit3->setClockText("18:15");
        c->bsSkinButton1Click();
    });
    w.dxButton5Click();
    EXPECT_TRUE(seen);
    // The grid is read again after the correction, and the corrected record has to stay current
    // instead of the first row.
    EXPECT_EQ(w.DBGrid2->currentSourceRow(), typed);
    EXPECT_EQ(w.DBGrid2->currentRow()->exitTime, "18:15");
    EXPECT_EQ(w.DBGrid2->currentRow()->exitKind, "E");

    // "Yeni": for this person only.
    seen = false;
    // The flag was reset first; otherwise the true left by the correction window would hide that
    // this window never opened.
    QTimer::singleShot(0, [&] {
        const ModalWindowGuard modal;
        auto* a = modal.as<Tgceklef>();
        ASSERT_NE(a, nullptr);
        seen = true;
        EXPECT_EQ(a->chosen().cards(), QStringList{"10"});
        // The person is fixed by the browser, so the controls for choosing other persons must not
        // react.
        for (QWidget* locked :
             std::initializer_list<QWidget*>{a->dxButton3, a->dxButton4, a->dxButton5, a->dxButton6, a->grup,
                                             a->DBGrid1, a->bsSkinStringGrid1})
            EXPECT_FALSE(locked->isEnabled());
        // 28 January lies inside the range set at the start, so the new record appears in the grid
        // as the third row.
        a->DateTimePicker1->setDate(QDate(2026, 1, 28));
        a->DateTimePicker2->setDate(QDate(2026, 1, 28));
        a->MaskEdit1->setClockText("08:00");
        a->dxButton1Click();
    });
    w.dxButton7Click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(w.DBGrid2->rowCount(), 3);
    EXPECT_EQ(count("select count(*) from GIRCIK where PKNO = '10' and GTUR = 'E' and GSAAT = '08:00'"), 1);
}

TEST_F(PersonnelBrowserTest, NewAndCorrectNeedTheirRightBeforeTheirWindowOpens)
{
    // One row for each button: the handler as a member pointer, the right it must ask for and the
    // class name of the window it opens.
    struct Case {
        const char* name;
        void (TPersonelF::*handler)();
        const char* right;
        const char* window;
    };
    const Case cases[] = {
        {"Yeni", &TPersonelF::dxButton1Click, "PERBILGI", "TPerEkDuzF"},
        {"Değiştir", &TPersonelF::dxButton2Click, "PERBILGI", "TPerEkDuzF"},
        {"Giriş ve Çıkışlar Yeni", &TPersonelF::dxButton7Click, "GIRCIK", "Tgceklef"},
        {"Giriş ve Çıkışlar Değiştir", &TPersonelF::dxButton5Click, "GIRCIK", "Tgcduzeltf"},
        {"İzinler Yeni", &TPersonelF::dxButton9Click, "IZIN", "TIzinEkleF"},
        {"İzinler Değiştir", &TPersonelF::dxButton12Click, "IZIN", "TIzinDuzeltF"},
        {"Kazanç ve Kesintiler Yeni", &TPersonelF::dxButton15Click, "EKKK", "TAvansDuzeltF"},
        {"Kazanç ve Kesintiler Değiştir", &TPersonelF::dxButton16Click, "EKKK", "TAvansDuzeltF"},
    };
    addDetailRows("10", 10);
    TPersonelF w(context);
    w.show();
    // The class of the modal window the handler opened, closed at once; empty when none.
    const auto openedWindow = [&](void (TPersonelF::*handler)()) {
        QString opened;
        // Armed before the preparation below, so none of those steps may run the event loop. The
        // timer would fire with no window open, and the window opened later would have nobody to
        // close it.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The class name comes from the meta object, so the window classes need their own
                // Q_OBJECT; otherwise the name of a base class would be returned.
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        // Each run starts from card 10 with a listed row in the three tabs. The correcting buttons
        // need one, and without it a window that does not open could be put down to the missing
        // row and not to the missing right.
        w.goToCard("10");
        w.entryExitTab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 31)});
        w.dxButton4Click();
        w.DBGrid2->setCurrentSourceRow(0);
        for (RangeTabPage* tab : {w.leaveTab, w.extraTab})
            tab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 31)});
        w.dxButton13Click();
        w.dxButton14Click();
        (w.*handler)();
        QCoreApplication::processEvents(); // the check above, when nothing opened
        return opened;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openedWindow(c.handler), c.window);
        // Nothing has cleared the messages since the start, so this holds for all the cases run so
        // far.
        EXPECT_TRUE(messages.shown().isEmpty());
    }
    // The rights are withdrawn while the browser is already open, so they have to be checked at
    // the call and not just when the window is built.
    session.deny("PERBILGI");
    session.deny("GIRCIK");
    session.deny("IZIN");
    session.deny("EKKK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the cases, and the comparison below expects exactly one.
        messages.clear();
        EXPECT_EQ(openedWindow(c.handler), QString());
        EXPECT_EQ(messages.texts(), QStringList{"Yetkiniz yok."});
        EXPECT_EQ(session.checked().last(), c.right);
    }
    // The single rows from addDetailRows are still the only ones: opening and closing the windows
    // stored nothing.
    EXPECT_EQ(count("select count(*) from GIRCIK where PKNO = '10'"), 1);
    EXPECT_EQ(count("select count(*) from OZELIZIN where PKNO = '10'"), 1);
    EXPECT_EQ(count("select count(*) from EXUCRET where PERID = 10"), 1);
}

TEST_F(PersonnelBrowserTest, LeaveItemsAndPaymentsOfTheCurrentPersonShowAfterTheirWindowsClose)
{
    run("insert into DONEM (KOD, AD, BASTAR, BITTAR, GRUP) values (2, 'Ocak 2026', ?, ?, 1)",
        {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    run("insert into BORDRO (KOD, AD) values (1, 'İzin')");
    // The "-" marks a deduction, which decides the sign of the stored amount further down.
    run("insert into EXTUR (EXTURID, AD, TUR) values (1, 'Avans', '-')");
    addDetailRows("10", 10);
    TPersonelF w(context);
    w.show();
    w.goToCard("10");
    w.leaveTab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 31)});
    w.dxButton13Click();
    withModal<TIzinEkleF>([&] { w.dxButton9Click(); },
                          [](TIzinEkleF& leave) {
                              EXPECT_EQ(leave.chosen().cards(), QStringList{"10"});
                              leave.DateTimePicker1->setDate(QDate(2026, 1, 6));
                              leave.MaskEdit1->setClockText("09:00");
                              leave.MaskEdit2->setClockText("10:00");
                              leave.DBLookupComboBox1->setName("İzin");
                              leave.dxButton1Click();
                          });
    // One leave comes from addDetailRows, the other is the one just entered for 6 January, which
    // falls in the tab's range.
    EXPECT_EQ(w.DBGrid3->rowCount(), 2);

    w.extraTab->setRange({QDate(2026, 1, 1), QDate(2026, 1, 31)});
    w.dxButton14Click();
    withModal<TAvansDuzeltF>([&] { w.dxButton16Click(); },
                             [](TAvansDuzeltF& item) {
                                 EXPECT_EQ(item.ExtraEditMode(), 1);
                                 EXPECT_EQ(item.eMiktar->value(), 150);
                                 item.eMiktar->setText("175");
                                 item.bsSkinButton1Click();
                             });
    // The window shows and takes the amount without its sign: 150 was displayed, 175 is typed, and
    // -175 is stored.
    EXPECT_EQ(value("select MIKTAR from EXUCRET where PERID = 10").toDouble(), -175);

    w.paymentsTab->period->setCurrentIndex(w.paymentsTab->period->findText("Ocak 2026"));
    w.DBLookupComboBox5Change();
    withModal<TOdemeF>([&] { w.dxButton21Click(); },
                       [](TOdemeF& payment) {
                           // The payment starts with the first day of the period chosen in the
                           // tab, so the period has to be selected before the button is used.
                           EXPECT_EQ(payment.DateTimePicker1->date(), QDate(2026, 1, 1));
                           EXPECT_EQ(payment.eMaasOde->value(), 1000);
                           payment.eMaasOde->setText("1500");
                           payment.dxButton1Click();
                       });
    // The typed 1500 has to arrive in both tables, in UCRETLER as the amount of the period and in
    // ODEME as a payment of its own.
    EXPECT_EQ(value("select NCODENEN from UCRETLER where PKNO = '10'").toDouble(), 1500);
    EXPECT_EQ(count("select count(*) from ODEME where PKNO = '10' and NODENEN = 1500"), 1);
}

TEST_F(PersonnelBrowserTest, ShowingAgainReadsWhatChangedMeanwhile)
{
    TPersonelF w(context);
    w.show();
    w.hide();
    // Both changes go straight to the database, past the window, so they can appear only if
    // showing it reads the data again.
    run("update KIMLIK set AD = 'Alican' where PS = 10");
    addPerson(5, "5", "Beşir", "Kara");
    w.show();
    EXPECT_EQ(w.details->fieldText("Adı"), "Alican");
    EXPECT_EQ(listed(w).size(), 4);
}

TEST_F(PersonnelBrowserTest, ReportsNeedTheirRight)
{
    session.deny("RAPOR");
    TPersonelF w(context);
    w.show();
    for (QAction* item :
         {w.AyrntlKiiselBordro2, w.AyrntlKiiselBordroYazdrTm1, w.PersonelBilgiFormu1, w.PersonelBilgiFormuBo1,
          w.GirikRaporu1, w.zinBilgiFormu1, w.KazanveKesintiRaporu1}) {
        // Cleared for every item, so that the size of 1 below means one refusal per report and not
        // a running total.
        messages.clear();
        item->trigger();
        ASSERT_EQ(messages.shown().size(), 1) << item->text().toStdString();
        EXPECT_EQ(messages.last()->caption, "Yetki Kısıtlaması");
    }
    messages.clear();
    w.dxButton19->click();
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(PersonnelBrowserTest, TheFilterWindowNarrowsTheList)
{
    // The leading zeros tell numeric from textual comparison. As text "0050" sorts before "10", as
    // a number it is 50.
    addPerson(50, "0050", "Ayşe", "Çelik", 1, 2);
    addPerson(7, "7", "Zeki", "Şahin", 2, 2, QDate(2026, 1, 15));
    struct Case {
        const char* name;
        std::function<void(TFilitreF&)> input;
        QStringList cards;
    };
    // The cases run on one browser, and each replaces the filter before it. "left" lists card 100,
    // which is outside the department chosen in the case before, so old inputs must not linger.
    // "card from" 10 keeps 0050 and drops 7 and 9, which a comparison as text would turn round.
    const Case cases[] = {
        {"nothing chosen", [](TFilitreF&) {}, {"0050", "10", "100", "7", "9"}},
        {"department", [](TFilitreF& f) { f.bolum->setName("Çevre"); }, {"0050", "7", "9"}},
        {"active of a department",
         [](TFilitreF& f) {
             f.bolum->setName("Çevre");
             QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
         },
         {"0050", "9"}},
        {"left", [](TFilitreF& f) { QTest::mouseClick(f.RadioButton2, Qt::LeftButton); }, {"100", "7"}},
        {"card from", [](TFilitreF& f) { QTest::keyClicks(f.MaskEdit1, "10"); }, {"0050", "10", "100"}},
        {"card range",
         [](TFilitreF& f) {
             QTest::keyClicks(f.MaskEdit1, "9");
             QTest::keyClicks(f.MaskEdit2, "50");
         },
         {"0050", "10", "9"}},
        {"group and card up to",
         [](TFilitreF& f) {
             f.grup->setName("Depo");
             QTest::keyClicks(f.MaskEdit2, "99");
         },
         {"7"}},
    };
    TPersonelF w(context);
    w.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseFilter([&] { w.PersonelListesiFilitreleme1->trigger(); }, c.input);
        EXPECT_EQ(listed(w), c.cards);
        EXPECT_EQ(w.counterTexts().value(3), "  Listelenen Personel : " + QString::number(c.cards.size()));
        // The total stays at 5 in every case, since it counts persons regardless of the filter.
        EXPECT_EQ(w.counterTexts().value(2), "  Toplam Personel : 5");
    }
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(PersonnelBrowserTest, TheFilterStaysOverEveryReloadUntilItIsReplaced)
{
    TPersonelF w(context);
    w.show();
    // A double click on the list opens the filter window too: a click, then the second press
    // that arrives with the double click.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* list = w.DBGrid1->viewport();
    // The middle of a cell in the first row: a point in the empty area below the rows would not
    // hit a person.
    const QPoint row = w.DBGrid1->visualRect(w.DBGrid1->model()->index(0, 1)).center();
    chooseFilter(
        [&] {
            QTest::mouseClick(list, Qt::LeftButton, {}, row);
            QTest::mousePress(list, Qt::LeftButton, {}, row);
            QMouseEvent twice(QEvent::MouseButtonDblClick, row, list->mapToGlobal(row), Qt::LeftButton,
                              Qt::LeftButton, {});
            // Sent by hand after the press; the filter window opens inside this call, which
            // returns once the window has been confirmed.
            QApplication::sendEvent(list, &twice);
        },
        [](TFilitreF& f) { QTest::mouseClick(f.RadioButton1, Qt::LeftButton); });
    // Completes the second press from above. It can come only now, because the double click was
    // blocked by the filter window until here.
    QTest::mouseRelease(list, Qt::LeftButton, {}, row);
    EXPECT_EQ(listed(w), (QStringList{"10", "9"}));
    EXPECT_EQ(w.listFilter(), PersonnelFilter{.employment = Employment::Active});

    // A sort, a search (joined with the filter), the reload after it, showing again.
    w.RadioButton3->click();
    // Surname order within the filter: Demir before Zeybek.
    EXPECT_EQ(listed(w), (QStringList{"9", "10"}));
    w.cAramaAlani->setCurrentIndex(1);
    w.isim->setText("A");
    QTest::keyClick(w.isim, Qt::Key_Return);
    EXPECT_TRUE(listed(w).isEmpty()); // Şule Aksoy has left
    w.isim->setText("D");
    QTest::keyClick(w.isim, Qt::Key_Return);
    // The new search replaces the one for "A" and is not joined with it; the filter alone carries
    // over.
    EXPECT_EQ(listed(w), QStringList{"9"});
    w.RadioButton1->click();
    EXPECT_EQ(listed(w), (QStringList{"10", "9"}));
    w.hide();
    addPerson(5, "5", "Beşir", "Kara");
    w.show();
    // The person added while the window was hidden is active and so passes the kept filter, while
    // card 100 remains out.
    EXPECT_EQ(listed(w), (QStringList{"10", "5", "9"}));

    // "İptal" or closing keeps it, a card save keeps it.
    withModal<TFilitreF>([&] { w.PersonelListesiFilitreleme1->trigger(); },
                         [](TFilitreF& f) {
                             // Choosing those who have left before "İptal" shows that input in a
                             // cancelled window is thrown away; otherwise card 100 would be
                             // listed.
                             QTest::mouseClick(f.RadioButton2, Qt::LeftButton);
                             QTest::mouseClick(f.dxButton2, Qt::LeftButton);
                         });
    EXPECT_EQ(listed(w), (QStringList{"10", "5", "9"}));
    withModal<TFilitreF>([&] { w.PersonelListesiFilitreleme1->trigger(); },
                         [](TFilitreF& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    EXPECT_EQ(listed(w), (QStringList{"10", "5", "9"}));
    w.goToCard("9");
    withCard([&] { w.dxButton2Click(); }, [](TPerEkDuzF& card) { card.dxButton1Click(); });
    EXPECT_EQ(listed(w), (QStringList{"10", "5", "9"}));
    // The save reads the list again, and the edited person stays current although card 10 is the
    // first row.
    EXPECT_EQ(w.currentPerson()->cardNo, "9");

    // "Tamam" without any input removes it.
    chooseFilter([&] { w.PersonelListesiFilitreleme1->trigger(); }, [](TFilitreF&) {});
    // Card 100 is back, which shows that confirming an untouched window clears the filter instead
    // of repeating the previous one.
    EXPECT_EQ(listed(w), (QStringList{"10", "100", "5", "9"}));
    EXPECT_TRUE(w.listFilter().isEmpty());
}

TEST_F(PersonnelBrowserTest, ThePlanItemOpensThePersonalPlanOfTheCurrentPerson)
{
    TPersonelF w(context);
    w.show();
    w.goToCard("9");
    withModal<TPerPlanF>([&] { w.SreliPersonelPlan1->trigger(); },
                         [](TPerPlanF& plan) {
                             EXPECT_EQ(plan.person().cardNo, "9");
                             EXPECT_EQ(plan.bsSkinDBEdit2->text(), "Çağrı");
                             EXPECT_EQ(plan.bsSkinDBEdit3->text(), "Demir");
                         });
    EXPECT_EQ(session.checked().last(), "YPLAN");
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    // An empty list: no person, no window.
    w.cAramaAlani->setCurrentIndex(2);
    w.isim->setText("1234");
    w.isimKeyPress();
    // Without a current person the item does nothing at all: no window and, by the next check, no
    // message either.
    EXPECT_FALSE(opensAWindow([&] { w.SreliPersonelPlan1->trigger(); }));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(PersonnelBrowserTest, ThePlanNeedsItsRight)
{
    session.deny("YPLAN");
    TPersonelF w(context);
    w.show();
    EXPECT_FALSE(opensAWindow([&] { w.SreliPersonelPlan1->trigger(); }));
    // The refusal is exactly one message and comes instead of the window, although a person is
    // current and could have been planned.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, "Yetki Kısıtlaması");
    EXPECT_EQ(session.checked().last(), "YPLAN");
}

} // namespace

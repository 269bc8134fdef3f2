/*
 * Drives the list window of entries and exits and its add and correct windows through their
 * handlers, buttons and keys, and checks the rows, messages, audit texts and table contents that
 * result. The fixture seeds three records, two of them on the listed day, and hands the windows a
 * context with scripted messages and a session whose rights a test can change. Handlers that open
 * a modal window do not return until it closes, so the work on that window is queued on a timer
 * before the handler is called.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "attendance/records/entry_exit_add_window.h"
#include "attendance/records/entry_exit_correct_window.h"
#include "attendance/records/entry_exit_window.h"
#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/data/list_rows.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/report/report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_window.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/row_grid.h"
#include "tests/attendance/records/entry_exit_window_steps.h"
#include "tests/attendance/records/records_fixture.h"
#include "tests/support/audit_texts.h"
#include "tests/support/modal_window_guard.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// The administrator flag is public and read at each call, so a test can change the role while a
// window already exists. It starts as false, which leaves "Tümünü Sil" disabled by default.
class AdministratorSession : public TestSession {
public:
    using TestSession::TestSession;
    bool isAdministrator() const override { return administrator; }
    bool administrator = false;
};

class RecordsWindowTest : public RecordsTest {
protected:
    RecordsWindowTest()
    {
        QDir().mkpath(root() + "/Temp");
        addCodeTables();
        addPerson(10, "Ali", "Kaya", 1);
        addPerson(20, "Ayşe", "Demir", 2);
        // The trailing numbers are the SIRA values the tests use to name records. 480 minutes is
        // 08:00, 1020 is 17:00 and 1080 is 18:00.
        addRecord("10", kDay, 480, kDay, 1020);        // 1
        addRecord("20", std::nullopt, -1, kDay, 1080); // 2 exit only
        addRecord("20", kDay.addDays(5), 500);         // 3 outside the day
    }

    QStringList audits() { return auditTexts(root(), "TEST"); }
    // Runs the handler while a timer works the modal window it opens.
    template <typename Window>
    void withModal(const std::function<void()>& handler, const std::function<void(Window&)>& work)
    {
        // Set only once the modal window has the wanted type. An ASSERT inside the timer's lambda
        // leaves just that lambda, so this flag is what tells the outer function that the work was
        // reached.
        bool seen = false;
        // A zero timer fires when an event loop next runs, here the loop of the modal window
        // opened inside handler(). Queued after handler(), it would come too late.
        QTimer::singleShot(0, [&] {
            const ModalWindowGuard modal;
            auto* window = modal.as<Window>();
            ASSERT_NE(window, nullptr);
            seen = true;
            work(*window);
        });
        handler();
        EXPECT_TRUE(seen);
    }

    // Members are built in declaration order: the session takes messages, and the context takes
    // both, so this order has to stay.
    ScriptedMessageService messages;
    AdministratorSession session{messages};
    AppContext context{dmod(), messages, session, root(), {}};
};

TEST_F(RecordsWindowTest, ListShowsTheRangeAndEnablesItsButtons)
{
    Tgiriscikisf w(context);
    EXPECT_EQ(w.DateTimePicker1->date(), QDate::currentDate());
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_TRUE(w.CheckBox4->isChecked());
    EXPECT_FALSE(w.btnTumunuSil->isEnabled());
    showOnDay(w, kDay);
    // The exit-only record 2 comes before record 1, which has both sides. Record 3 lies five days
    // later and is not listed.
    EXPECT_EQ(listed(w), (QList<qint64>{2, 1}));
    EXPECT_EQ(w.ComboBox2->count(), 3);
    EXPECT_EQ(w.ComboBox2->itemText(0), "Tümü");
    for (QPushButton* b : {w.btnSil, w.btnListeSil, w.btnDegistir})
        EXPECT_TRUE(b->isEnabled());

    // Entry time after 08:30: the exit-only row goes, as does 08:00.
    QTest::keyClicks(w.MaskEdit3, "0830");
    w.dxButton1Click();
    EXPECT_TRUE(listed(w).isEmpty());
    for (QPushButton* b : {w.btnSil, w.btnListeSil, w.btnDegistir})
        EXPECT_FALSE(b->isEnabled());
    w.CheckBox2->setChecked(true);
    // The two boxes exclude each other. With CheckBox2 the 08:30 limit (minute 510) works the
    // other way, so 08:00 (480) now fits, while record 2 still has no entry time to compare.
    EXPECT_FALSE(w.CheckBox1->isChecked());
    w.dxButton1Click();
    EXPECT_EQ(listed(w), QList<qint64>{1});

    // The name field drops the double quote.
    w.Edit1->setFocus();
    QTest::keyClicks(w.Edit1, "A\"li");
    EXPECT_EQ(w.Edit1->text(), "Ali");

    // A card field that is not a number: a message and an empty list.
    w.MaskEdit1->setText("1x");
    w.dxButton1Click();
    ASSERT_TRUE(messages.last());
    EXPECT_EQ(messages.last()->caption, "Geçersiz Bilgi");
    EXPECT_TRUE(listed(w).isEmpty());
}

TEST_F(RecordsWindowTest, DeleteKeyDeletesOnlyFromTheGrid)
{
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    w.activateWindow();
    // Keyboard focus takes effect only in an active window, so without this wait the key and focus
    // steps below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_Delete);
    w.dxButton1->setFocus();
    QTest::keyClick(w.dxButton1, Qt::Key_Delete);
    EXPECT_TRUE(messages.shown().isEmpty());

    w.DBGrid1->setFocus();
    // Scripts one answer for the next question. The later btnSilClick() has none scripted and is
    // therefore answered with No.
    messages.answerNext(MessageService::Answer::Yes);
    QTest::keyClick(w.DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Uyarı");
    EXPECT_EQ(messages.shown()[0].text, "Seçili olan kaydı silmek istediğinizden emin misiniz ? ");
    EXPECT_EQ(listed(w), QList<qint64>{1});
    // Record 2 has no entry, so the date in the audit text is that of its exit.
    EXPECT_EQ(audits(), QStringList{"Giriş Çıkış Silme. Kart No : 20 Tarih : 02.03.2026"});

    // No: nothing.
    w.btnSilClick();
    EXPECT_EQ(listed(w), QList<qint64>{1});
}

TEST_F(RecordsWindowTest, DeletesNeedTheirRights)
{
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    session.deny("GIRCIK");
    w.btnSilClick();
    w.btnListeSilClick();
    EXPECT_EQ(messages.texts(), (QStringList{"Yetkiniz yok.", "Yetkiniz yok."}));
    // "Tümünü Sil" asks for the administrator itself, whatever the button shows.
    w.btnTumunuSil->setEnabled(true);
    // click() does nothing on a disabled button, so the enabling above is what lets the handler
    // run and make its own check.
    w.btnTumunuSil->click();
    EXPECT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.last()->caption, "Yetki Kısıtlaması");
    EXPECT_FALSE(messages.last()->question);
    // All three seeded records are still there after the three refused deletes.
    EXPECT_EQ(count("select count(*) from GIRCIK"), 3);
    EXPECT_TRUE(audits().isEmpty());
}

TEST_F(RecordsWindowTest, NewAndCorrectNeedTheirRightBeforeTheirWindowOpens)
{
    // Holds a pointer to the handler, so that both handlers go through the same steps, first with
    // the right and then without it.
    struct Case {
        const char* name;
        void (Tgiriscikisf::*handler)();
        const char* window;
    };
    const Case cases[] = {
        {"Yeni", &Tgiriscikisf::bsSkinButton1Click, "Tgceklef"},
        {"Değiştir", &Tgiriscikisf::btnDegistirClick, "Tgcduzeltf"},
    };
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    // The class of the modal window the handler opened, closed at once; empty when none.
    const auto openedWindow = [&](void (Tgiriscikisf::*handler)()) {
        QString opened;
        // Queued before the handler so that it runs inside the modal loop. Closing the window
        // there is what lets the handler return.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        // Puts the current row on record 1, so that the correction has a record to open.
        w.DBGrid1->setCurrentSourceRow(1);
        (w.*handler)();
        // The timer writes to the local variable opened, so a timer still pending must run before
        // this lambda returns.
        QCoreApplication::processEvents(); // the check above, when nothing opened
        return opened;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openedWindow(c.handler), c.window);
        EXPECT_TRUE(messages.shown().isEmpty());
    }
    session.deny("GIRCIK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the message of the previous case, so that the comparison below sees just one.
        messages.clear();
        EXPECT_EQ(openedWindow(c.handler), QString());
        EXPECT_EQ(messages.texts(), QStringList{"Yetkiniz yok."});
        EXPECT_EQ(session.checked().last(), "GIRCIK");
    }
    EXPECT_EQ(count("select count(*) from GIRCIK"), 3);
}

TEST_F(RecordsWindowTest, ListedAndAllDeletes)
{
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    messages.answerNext(MessageService::Answer::Yes);
    w.btnListeSilClick();
    EXPECT_EQ(messages.last()->text, "Listelenen giriş ve çıkışları silmek istediğinizden emin misiniz ?");
    EXPECT_TRUE(listed(w).isEmpty());
    for (QPushButton* b : {w.btnSil, w.btnListeSil, w.btnDegistir})
        EXPECT_FALSE(b->isEnabled());
    // Record 3 remains, because it lies outside the listed day.
    EXPECT_EQ(count("select count(*) from GIRCIK"), 1);

    session.administrator = true;
    // The button takes up the changed role when the window is shown again, so setting the flag
    // alone is not enough here.
    w.hide();
    w.show();
    EXPECT_TRUE(w.btnTumunuSil->isEnabled());
    messages.answerNext(MessageService::Answer::Yes);
    w.btnTumunuSil->click();
    EXPECT_EQ(messages.last()->text, "Tüm giriş ve çıkışları silmek istediğinizden emin misiniz ? ");
    // This delete ignores the date range: record 3, which the list delete left alone, is gone too.
    EXPECT_EQ(count("select count(*) from GIRCIK"), 0);
    EXPECT_EQ(audits(),
              (QStringList{"Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : 02.03.2026Bitiş Tarihi : "
                           "02.03.2026",
                           "Tüm Giriş Çıkışlar Silindi..."}));
}

TEST_F(RecordsWindowTest, ALongListIsReadAsItScrollsAndItsActionsTakeEveryListedRow)
{
    // Adds 600 entry-only records, one per minute, from minute 540 (09:00) to 1139 (18:59). Their
    // SIRA values start at 100 and so stay clear of the seeded ones.
    dmod().runAction([](Transaction& t) {
        Statement insert(t,
                         "insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA) values (?, '10', ?, ?, ?)");
        for (int i = 0; i < 600; ++i)
            insert
                .bindAll({100 + i, kDay,
                          QStringLiteral("%1:%2").arg(9 + i / 60).arg(i % 60, 2, 10, QChar('0')), 540 + i})
                .execute();
    });
    // The 600 new rows plus records 1 and 2. Record 3 belongs to another day.
    const int listedRows = 602;
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    EXPECT_EQ(w.DBGrid1->rowCount(), ListRows::kPageRows);
    // The grid reads on as it is scrolled down.
    for (int i = 0; i < 10 && w.DBGrid1->rowCount() < listedRows; ++i) {
        w.DBGrid1->scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(w.DBGrid1->rowCount(), listedRows);
    // Last the records without an exit by their entry, then the one with both sides.
    EXPECT_EQ(w.DBGrid1->rowAt(listedRows - 2)->entryTime, "18:59");
    EXPECT_EQ(w.DBGrid1->rowAt(listedRows - 1)->sequence, 1);

    // The report prints every listed row, read or not.
    w.DBGrid1->clearRows();
    w.dxButton1Click();
    bool printed = false;
    QTimer::singleShot(0, [&] {
        const ModalWindowGuard modal;
        if (auto* report = modal.as<TfrmReportView>()) {
            printed = true;
            // The handler must have taken back any wait cursor before the report window opens, or
            // the user would work in it under that cursor.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(report->report().master()->rowCount(), listedRows);
            EXPECT_TRUE(report->report().path().endsWith("Report/GirisCikisTarih.fr3"));
        }
    });
    w.bsSkinButton6Click();
    EXPECT_TRUE(printed);

    // A correction far down the list comes back to its position.
    w.DBGrid1->readUpTo(500);
    w.DBGrid1->setCurrentSourceRow(500);
    const qint64 corrected = w.DBGrid1->currentRow()->sequence;
    withModal<Tgcduzeltf>([&] { w.btnDegistirClick(); },
                          [&](Tgcduzeltf& c) {
                              c.MaskEdit2->setClockText("13:00");
                              c.bsSkinButton1Click();
                          });
    EXPECT_EQ(w.DBGrid1->currentSourceRow(), 500);
    // 13:00 is stored as 13 * 60 = 780 minutes.
    EXPECT_EQ(count("select GDAKIKA from GIRCIK where SIRA = ?", {corrected}), 780);

    // "Listedekileri Sil" deletes every listed row, also those never read into the window.
    w.dxButton1Click();
    EXPECT_EQ(w.DBGrid1->rowCount(), ListRows::kPageRows);
    messages.answerNext(MessageService::Answer::Yes);
    w.btnListeSilClick();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(count("select count(*) from GIRCIK"), 1); // the record of another day
    EXPECT_EQ(w.DBGrid1->rowCount(), 0);

    // A hidden window holds no snapshot.
    EXPECT_NE(w.DBGrid1->cursor(), nullptr);
    w.hide();
    EXPECT_EQ(w.DBGrid1->cursor(), nullptr);
}

TEST_F(RecordsWindowTest, AfterLettingGoOfItsSnapshotTheActionsTakeTheRowsAsListed)
{
    // Entry at minute 600, 10:00, with no exit, which places it between the exit-only record 2 and
    // the complete record 1.
    addRecord("20", kDay, 600); // 4, listed
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    EXPECT_EQ(listed(w), (QList<qint64>{2, 4, 1}));
    ASSERT_TRUE(w.DBGrid1->letGoNow());
    // The cursor object stays after letting go, but no longer holds a snapshot. The actions below
    // therefore meet the table as it is now and have to leave out what differs from the list.
    EXPECT_FALSE(w.DBGrid1->cursor()->holdsSnapshot());
    // Since: one listed row changed, one added.
    run("update GIRCIK set MKOD = '002' where SIRA = 1");
    const qint64 added = addRecord("10", kDay, 700, kDay, 900);

    bool printed = false;
    QTimer::singleShot(0, [&] {
        const ModalWindowGuard modal;
        if (auto* report = modal.as<TfrmReportView>()) {
            printed = true;
            const ReportDataset& rows = *report->report().master();
            // Record 1 was changed after listing and the added record was never listed, so of the
            // three listed rows just 2 and 4 are printed.
            ASSERT_EQ(rows.rowCount(), 2);
            EXPECT_EQ(rows.value(0, "CSAAT").toString(), "18:00"); // 2, exit only
            EXPECT_EQ(rows.value(1, "GSAAT").toString(), "10:00"); // 4
            EXPECT_EQ(rows.value(1, "GRUBU").toString(), "GRUP2");
        }
    });
    w.bsSkinButton6Click();
    EXPECT_TRUE(printed);

    messages.answerNext(MessageService::Answer::Yes);
    w.btnListeSilClick();
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA in (2, 4)"), 0);
    // The delete follows the same rule as the report: the changed record 1 stays, and record 3 was
    // never in the list.
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA in (1, 3)"), 2);
    EXPECT_EQ(count("select count(*) from GIRCIK where SIRA = ?", {added}), 1);
}

TEST_F(RecordsWindowTest, AfterADeleteTheKeysGoToTheGrid)
{
    // Set before the window is shown, so that "Tümünü Sil" is enabled and can take the focus and
    // the key.
    session.administrator = true;
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QPushButton* button : {w.btnSil, w.btnListeSil, w.btnTumunuSil}) {
        SCOPED_TRACE(button->text().toStdString());
        // Gives each round something to delete. The table goes from 3 to 4 and back to 3 with the
        // single delete, to 4 and then 1 with the list delete, and to 2 and then 0 with the last.
        addRecord("10", kDay, 600);
        w.dxButton1Click();
        button->setFocus();
        messages.answerNext(MessageService::Answer::Yes);
        QTest::keyClick(button, Qt::Key_Space);
        // Noted because an unwanted second press would ask again. Unanswered questions count as No
        // and delete nothing, so the record count alone would not show it.
        const qsizetype asked = messages.shown().size();
        EXPECT_EQ(QApplication::focusWidget(), w.DBGrid1);
        // The next keys press no delete button.
        const qint64 left = count("select count(*) from GIRCIK");
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(messages.shown().size(), asked);
        EXPECT_EQ(count("select count(*) from GIRCIK"), left);
    }
    EXPECT_EQ(count("select count(*) from GIRCIK"), 0);
}

TEST_F(RecordsWindowTest, AFailedDeleteOfTheListedRowsRestoresTheCursorAndKeepsEveryRow)
{
    run("create exception NO_DELETE 'Silinemez'");
    // The trigger refuses record 1 only. Record 2 could be deleted, so its survival shows that the
    // whole list delete is undone when one row fails.
    run("create trigger GIRCIK_KEEP for GIRCIK before delete as begin if (old.SIRA = 1) then exception "
        "NO_DELETE; end");
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    messages.answerNext(MessageService::Answer::Yes);
    w.btnListeSilClick();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The question comes first, then the error with the database's own text.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.last()->text.contains("Silinemez")) << messages.last()->text.toStdString();
    EXPECT_EQ(count("select count(*) from GIRCIK"), 3);
    EXPECT_TRUE(audits().isEmpty());
    EXPECT_EQ(listed(w), (QList<qint64>{2, 1}));
}

TEST_F(RecordsWindowTest, CorrectingAnExitOnlyRowKeepsThePosition)
{
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    w.DBGrid1->setCurrentSourceRow(1);
    withModal<Tgcduzeltf>([&] { w.btnDegistirClick(); },
                          [&](Tgcduzeltf& c) {
                              EXPECT_EQ(c.edtKartNo->text(), "10");
                              EXPECT_EQ(c.edtAd->text(), "Ali");
                              EXPECT_EQ(c.MaskEdit2->maskedText(), "08:00");
                              EXPECT_EQ(c.DateTimePicker2->date(), kDay);
                              c.MaskEdit3->setClockText("17:30");
                              c.bsSkinButton1Click();
                          });
    // The grid is back on the same row after the correction and shows the new exit time.
    EXPECT_EQ(w.DBGrid1->currentSourceRow(), 1);
    EXPECT_EQ(w.DBGrid1->currentRow()->exitTime, "17:30");
    EXPECT_EQ(w.DBGrid1->currentRow()->exitKind, "E");
    EXPECT_EQ(audits(),
              QStringList{"Giriş Çıkış Değiştirme. Kart No : 10 Giriş Tarihi : 02.03.2026 Çıkış Tarihi : "
                          "02.03.2026"});

    // Row 0 is the exit-only record 2. Its entry time opens blank, while the entry date field
    // still shows a date, the listed day.
    w.DBGrid1->setCurrentSourceRow(0);
    withModal<Tgcduzeltf>([&] { w.btnDegistirClick(); },
                          [&](Tgcduzeltf& c) {
                              EXPECT_TRUE(c.MaskEdit2->isBlank());
                              EXPECT_EQ(c.DateTimePicker1->date(), kDay);
                              EXPECT_EQ(c.MaskEdit3->maskedText(), "18:00");
                          });
}

TEST_F(RecordsWindowTest, CorrectionOfALostRecordWritesNoAudit)
{
    // Describes record 1 as seeded, so the correction window can be opened without the list.
    ManualEntry::EditedPair pair;
    pair.cardNo = "10";
    pair.sequence = 1;
    pair.entryDate = kDay;
    pair.exitDate = kDay;
    pair.entryMinute = 480;
    pair.exitMinute = 1020;
    Tgcduzeltf c(context, ManualEntry::correctionStart(pair, "Ali", "Kaya", "08:00", "17:00"));
    // Removes the record while its correction window is already built, so the save finds nothing
    // to change and has to warn instead of writing an audit text.
    run("delete from GIRCIK where SIRA = 1");
    c.MaskEdit2->setClockText("09:00");
    c.bsSkinButton1Click();
    ASSERT_TRUE(messages.last());
    EXPECT_EQ(messages.last()->caption, "Uyarı");
    EXPECT_TRUE(audits().isEmpty());

    // The checks keep the window open and put the focus back.
    Tgcduzeltf d(context, ManualEntry::correctionStart(pair, "Ali", "Kaya", "08:00", "17:00"));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // An empty mask on both sides means neither an entry nor an exit time. The check stops the
    // save before the missing record matters, hence a different caption from above.
    d.MaskEdit2->setClockText("__:__");
    d.MaskEdit3->setClockText("__:__");
    d.bsSkinButton1Click();
    EXPECT_EQ(messages.last()->caption, "Saat Hatası");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.MaskEdit2);
}

TEST_F(RecordsWindowTest, NewFromTheListStartsWithTheCurrentPerson)
{
    Tgiriscikisf w(context);
    showOnDay(w, kDay);
    w.DBGrid1->setCurrentSourceRow(1);
    withModal<Tgceklef>([&] { w.bsSkinButton1Click(); },
                        [&](Tgceklef& a) {
                            // Must hold before item(0, 0) is used, since item() returns null for a
                            // cell that is not there.
                            ASSERT_EQ(a.bsSkinStringGrid1->rowCount(), 1);
                            EXPECT_EQ(a.bsSkinStringGrid1->item(0, 0)->text(), "10");
                            EXPECT_EQ(a.bsSkinStringGrid1->item(0, 1)->text(), "Ali");
                            a.DateTimePicker1->setDate(kDay);
                            a.DateTimePicker2->setDate(kDay);
                            // In the add window MaskEdit2 is the exit time, while in the
                            // correction window it is the entry time. MaskEdit1 is left blank, so
                            // the new record has an exit only.
                            a.MaskEdit2->setClockText("18:00");
                            a.dxButton1Click();
                            EXPECT_FALSE(a.isVisible());
                        });
    EXPECT_EQ(listed(w), (QList<qint64>{4, 2, 1})); // the new exit-only row of card 10 first
    EXPECT_EQ(audits(), QStringList{"Giriş Çıkış Ekleme. Toplam Kayit : 1"});
}

TEST_F(RecordsWindowTest, AddWindowChoosesPersonsAndChecks)
{
    Tgceklef a(context);
    a.show();
    EXPECT_EQ(a.DBGrid1->rows().size(), 2);
    // Narrows the offered persons to that department, leaving Ayşe with card 20.
    a.bolum->setName("BOLUM2");
    ASSERT_EQ(a.DBGrid1->rows().size(), 1);
    EXPECT_EQ(a.DBGrid1->rows()[0].cardNo, "20");
    a.dxButton3Click();
    // The second call adds nothing, because a card already chosen is not taken twice.
    a.dxButton3Click();
    EXPECT_EQ(a.chosen().cards(), QStringList{"20"});
    a.bolum->setFocus();
    QTest::keyClick(a.bolum, '.');
    EXPECT_TRUE(a.bolum->name().isEmpty());
    a.dxButton4Click();
    // Adding everyone offered keeps card 20 in its place and appends 10.
    EXPECT_EQ(a.chosen().cards(), (QStringList{"20", "10"}));
    a.bsSkinStringGrid1->setCurrentCell(0, 0);
    // Takes out the current row, card 20 at row 0. dxButton6Click below empties the whole choice.
    a.dxButton5Click();
    EXPECT_EQ(a.chosen().cards(), QStringList{"10"});
    a.dxButton6Click();
    EXPECT_EQ(a.bsSkinStringGrid1->rowCount(), 0);

    a.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    a.MaskEdit1->setClockText("08:00");
    // Nobody is chosen at this point, so the save stops before it looks at the dates.
    a.dxButton1Click();
    EXPECT_EQ(messages.last()->caption, "Eksik Bilgi");
    a.dxButton4Click();
    a.DateTimePicker2->setDate(a.DateTimePicker1->date().addDays(2));
    a.dxButton1Click();
    EXPECT_EQ(messages.last()->caption, "Tarih Giriş Hatası");
    EXPECT_EQ(QApplication::focusWidget(), a.DateTimePicker1);
    a.DateTimePicker2->setDate(a.DateTimePicker1->date());
    a.msgtolerans->clear();
    a.dxButton1Click();
    // The quotes enclose the content of the field, which was just cleared.
    EXPECT_EQ(messages.last()->text, "'' geçerli bir tam sayı değil.");
    EXPECT_EQ(QApplication::focusWidget(), a.msgtolerans);
    EXPECT_TRUE(a.isVisible());
    // None of the refused saves wrote a record.
    EXPECT_EQ(count("select count(*) from GIRCIK"), 3);

    a.msgtolerans->setText("3");
    a.dxButton1Click();
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(a.Gauge1->isVisible());
    // With 08:00 (480) and a tolerance of 3, the entry minute may fall from 477 to 482, both
    // included. One such record is expected for each of the two chosen persons.
    EXPECT_EQ(
        count("select count(*) from GIRCIK where GTUR = 'E' and TUS1 = '0' and GDAKIKA between 477 and 482"),
        2);
}

} // namespace

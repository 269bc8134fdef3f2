/*
 * Drives the timesheet window the way a user does and checks what the run leaves in the controls,
 * the database, the audit records and the messages. A test sets dates, cards or lookups, clicks
 * dxButton1 and processes events until isRunning() is false. Because the run goes on between
 * events, tests can look at the window during it and can stop it from a signal of a gauge. The
 * same button starts and stops a run, and its text tells which of the two comes next.
 */
#include "payroll/timesheet/timesheet_run_window.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "personnel/picker/personnel_picker.h"
#include "tests/core/report/qt_test_printers.h"
#include "tests/payroll/timesheet/timesheet_database.h"
#include "tests/support/audit_texts.h"
#include "tests/support/modal_window_guard.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// The window over the run's database with three persons of group 1: "100" (department 2)
// with one pair on 11.03.2024, "200" and "300" (department 5) with none, and a row of an
// earlier run for each.
class TimesheetRunWindowTest : public TimesheetDatabaseTest {
protected:
    TimesheetRunWindowTest()
    {
        addPerson(1, "100", 1, 2, QDate(2020, 1, 1));
        addPerson(2, "200", 1, 5, QDate(2020, 1, 1));
        addPerson(3, "300", 1, 5, QDate(2020, 1, 1));
        addRecord("100", QDate(2024, 3, 11), "08:00", QDate(2024, 3, 11), "17:00");
        for (const char* card : {"100", "200", "300"})
            addOldRow(card, QDate(2024, 3, 11), "eski");
        QDir(folder().path()).mkpath(QStringLiteral("Temp")); // the audit files
        window = std::make_unique<THesapF>(context);
        // Replaces the default of yesterday to today by two fixed days, of which the first has the
        // record and the earlier rows.
        window->DateTimePicker1->setDate(QDate(2024, 3, 11));
        window->DateTimePicker2->setDate(QDate(2024, 3, 12));
    }

    // The run as the user starts it, until it has ended.
    void runToEnd()
    {
        // The click returns while the run is still going. If the window refuses the run,
        // isRunning() is already false and the wait ends at once.
        window->dxButton1->click();
        waitForEnd();
    }
    void waitForEnd()
    {
        // Processing events lets the window carry the run to its end; a plain wait would block
        // this thread and the window with it.
        while (window->isRunning())
            QApplication::processEvents();
    }
    // An empty log gives a list with one empty line, not an empty list.
    QStringList memo() const { return window->Memo1->toPlainText().split(u'\n'); }
    QStringList auditTexts() const
    {
        // The leading colons are needed, because the member of the same name hides the free
        // function.
        return ::auditTexts(folder().path(), session.currentUserName(), akTimesheet);
    }
    QList<QWidget*> filterControls() const
    {
        // The controls that must be disabled during a run. The two buttons are checked apart:
        // dxButton1 stays usable to stop the run.
        return {window->DateTimePicker1, window->DateTimePicker2, window->egKBas, window->egKBit,
                window->egKBasButton,    window->egKBitButton,    window->grup,   window->bolum,
                window->gorev,           window->servis,          window->durum,  window->firma};
    }

    // The order of these members matters. The session takes the messages, the context takes both,
    // and the window uses the context; being declared after them, the window is destroyed before
    // them.
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{dmod(), messages, session, folder().path()};
    std::unique_ptr<THesapF> window;
    const QStringList oldRows{"100 11.03.2024 eski", "200 11.03.2024 eski", "300 11.03.2024 eski"};
};

TEST_F(TimesheetRunWindowTest, OpensWithTheDailyTabYesterdayToTodayAndEmptyLookups)
{
    // A window of its own, since the fixture's has had its dates changed already.
    THesapF fresh(context);
    EXPECT_EQ(fresh.windowTitle(), "Günlük ve Aylık Puantaj İşlemleri");
    ASSERT_EQ(fresh.PageControl1->count(), 2);
    EXPECT_EQ(fresh.PageControl1->tabText(0), "Günlük");
    EXPECT_EQ(fresh.PageControl1->tabText(1), "Aylık");
    EXPECT_EQ(fresh.DateTimePicker1->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(fresh.DateTimePicker2->date(), QDate::currentDate());
    EXPECT_EQ(fresh.grup->count(), 2);
    EXPECT_EQ(fresh.grup->itemText(0), "Merkez");
    EXPECT_EQ(fresh.bolum->itemText(1), "Depo");
    // The lists are filled, as checked above, but no name is chosen beforehand, so an untouched
    // window filters by nothing.
    for (NameLookup* lookup : {fresh.grup, fresh.bolum, fresh.gorev, fresh.servis, fresh.durum, fresh.firma})
        EXPECT_TRUE(lookup->name().isEmpty());
    EXPECT_EQ(fresh.egKBas->maxLength(), 10);
    EXPECT_EQ(fresh.dxButton1->text(), "Hesapla");
    EXPECT_EQ(fresh.dxButton3->text(), "Puantaj Sonuçları");
    EXPECT_TRUE(fresh.dxButton3->isEnabled());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(TimesheetRunWindowTest, TimesheetResultsOpensTheTimesheetBrowser)
{
    QString opened;
    // Set up before the click, because a modal window keeps click() from returning until it is
    // closed. The timer fires inside the modal window's event loop, notes its class and closes it.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    window->dxButton3->click();
    QCoreApplication::processEvents(); // the check above, when nothing opened
    EXPECT_EQ(opened, "TDegeF");
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(TimesheetRunWindowTest, ARunDisablesTheFilterWritesTheLogAndTheRows)
{
    // Leaves "200" and "300", the two persons of that department. "100" must keep his earlier row.
    window->bolum->setName("Depo");
    window->dxButton1->click();
    // The click has returned, but the run has just begun; the checks up to waitForEnd() see the
    // window in the middle of it.
    ASSERT_TRUE(window->isRunning());
    EXPECT_EQ(window->dxButton1->text(), "Durdur");
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    for (QWidget* w : filterControls())
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(window->dxButton3->isEnabled()); // the results follow the run
    // The window does not close while the run goes.
    window->show();
    // Closing and rejecting are two separate ways out of a dialog, and both must be ignored during
    // the run.
    window->close();
    window->reject();
    EXPECT_TRUE(window->isVisible());

    waitForEnd();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->dxButton1->text(), "Hesapla");
    for (QWidget* w : filterControls())
        EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(window->dxButton3->isEnabled());
    // The first gauge counts persons and the second the days of the range. Here both happen to be
    // 2.
    EXPECT_EQ(window->Gauge1->maximum(), 2);
    EXPECT_EQ(window->Gauge1->value(), 2);
    EXPECT_EQ(window->Gauge2->maximum(), 2);
    EXPECT_EQ(window->Gauge2->value(), 2);
    const QStringList lines = memo();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "*** Hesaplama İşlemi Başladı ***");
    // The window uses the real clock, so lines with a date or time are compared by their
    // beginning.
    EXPECT_TRUE(lines[1].startsWith("İşlem Tarihi : "));
    EXPECT_EQ(lines[2], "İşlem Yapılan Personel Sayısı = 2");
    EXPECT_TRUE(lines[3].startsWith("Hesaplama Başlangıcı : "));
    EXPECT_EQ(lines[4], "*** Hesaplama İşlemi Tamamlandı ***");
    EXPECT_TRUE(lines[5].startsWith("Hesaplama Bitişi : "));
    EXPECT_EQ(rowKeys(),
              QStringList({"100 11.03.2024 eski", "200 11.03.2024 Devamsız", "200 12.03.2024 Devamsız",
                           "300 11.03.2024 Devamsız", "300 12.03.2024 Devamsız"}));
    EXPECT_EQ(auditTexts(), QStringList({"Günlük Puantaj. 11.03.2024 ile 12.03.2024 tarihleri arası."}));
    // The right is asked for once in the whole run, not once per person.
    EXPECT_EQ(session.checked(), QStringList({"PUANTAJ"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(TimesheetRunWindowTest, DurdurStopsAfterThePersonInHandAndRollsTheRunBack)
{
    // "Durdur" is clicked once, as soon as the first person is done.
    QMetaObject::Connection stop;
    // The handler removes itself before it clicks. Otherwise the run at the end of this test would
    // also be stopped when its gauge reaches 1.
    stop = QObject::connect(window->Gauge1, &QProgressBar::valueChanged, window.get(), [&](int value) {
        if (value == 1) {
            QObject::disconnect(stop);
            // During the run this is the "Durdur" button. The click comes from inside a signal of
            // the gauge, so stopping has to work while the window is still updating itself.
            window->dxButton1->click();
        }
    });
    runToEnd();
    EXPECT_EQ(window->Gauge1->value(), 1);
    EXPECT_EQ(window->Gauge2->value(), 0); // no person in hand
    EXPECT_EQ(window->dxButton1->text(), "Hesapla");
    const QStringList lines = memo();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[4], "*** Hesaplama İşlemi İptal Edildi ***");
    EXPECT_TRUE(lines[5].startsWith("Hesaplama Bitişi : "));
    // The first person was finished, yet his new rows are gone as well.
    EXPECT_EQ(rowKeys(), oldRows);
    // Both clicks are recorded.
    EXPECT_EQ(auditTexts().size(), 2);

    // The window runs again afterwards.
    runToEnd();
    EXPECT_EQ(memo().value(4), "*** Hesaplama İşlemi Tamamlandı ***");
    // Three persons with two days each. The earlier rows lie on 11.03 and are replaced, not added
    // to.
    EXPECT_EQ(rowKeys().size(), 6);
}

TEST_F(TimesheetRunWindowTest, TheEndOfTheProgramStopsTheRunAfterThePersonInHand)
{
    QMetaObject::Connection stop;
    stop = QObject::connect(window->Gauge1, &QProgressBar::valueChanged, window.get(), [&](int value) {
        if (value == 1) {
            QObject::disconnect(stop);
            // Called in place of a click, so it leaves no audit record.
            window->stopForTermination();
        }
    });
    runToEnd();
    EXPECT_EQ(window->Gauge1->value(), 1);
    EXPECT_EQ(memo().value(4), "*** Hesaplama İşlemi İptal Edildi ***");
    EXPECT_EQ(rowKeys(), oldRows);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // No click, so no second audit record.
    EXPECT_EQ(auditTexts().size(), 1);
    // Without a run it asks nothing of the next one.
    window->stopForTermination();
    // Must complete: the call just before, made without a run, may not linger and stop this one.
    runToEnd();
    EXPECT_EQ(memo().value(4), "*** Hesaplama İşlemi Tamamlandı ***");
}

TEST_F(TimesheetRunWindowTest, TheGaugesAndTheLogAreNotDrawnForEveryDay)
{
    // Three persons over thirty days: ninety days, each once stepping the day gauge before.
    window->DateTimePicker1->setDate(QDate(2024, 3, 1));
    // The range takes in 11.03, so the earlier rows are replaced and 3 * 30 = 90 rows remain at
    // the end.
    window->DateTimePicker2->setDate(QDate(2024, 3, 30));
    int dayGaugeChanges = 0;
    int memoChanges = 0;
    QObject::connect(window->Gauge2, &QProgressBar::valueChanged, [&] { ++dayGaugeChanges; });
    QObject::connect(window->Memo1, &QPlainTextEdit::textChanged, [&] { ++memoChanges; });
    runToEnd();
    // At most once per person and once at the end.
    EXPECT_LE(dayGaugeChanges, 3 + 1);
    EXPECT_LE(memoChanges, 1 + 3 + 1); // emptied, then per person and at the end
    EXPECT_EQ(window->Gauge1->value(), 3);
    EXPECT_EQ(window->Gauge2->value(), 30);
    EXPECT_EQ(memo().size(), 6);
    EXPECT_EQ(memo().value(4), "*** Hesaplama İşlemi Tamamlandı ***");
    EXPECT_EQ(rowKeys().size(), 90);
}

TEST_F(TimesheetRunWindowTest, ACompletedRunFillsTheDayGaugeWhateverTheLastPersonsDays)
{
    // The last person joined on the range's last day.
    run("update KIMLIK set IGTARIH = ? where PKNO = '300'", {QDate(2024, 3, 12)});
    // "300" now has a single day in the range, 12.03, while the gauge is laid out for two. It must
    // still end full.
    runToEnd();
    EXPECT_EQ(window->Gauge1->value(), window->Gauge1->maximum());
    EXPECT_EQ(window->Gauge2->maximum(), 2);
    EXPECT_EQ(window->Gauge2->value(), 2);
}

TEST_F(TimesheetRunWindowTest, ReversedDatesOrCardsAreRefusedWithoutARun)
{
    // The end date stays at 12.03 from the fixture, so a start on 13.03 is reversed. The second
    // case puts the start back to 11.03, so that just the cards are wrong: as texts, "3" comes
    // after "10".
    const struct {
        QDate start;
        const char* firstCard;
        const char* lastCard;
        const char* message;
    } cases[] = {
        {QDate(2024, 3, 13), "", "",
         "Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen tarih bilgilerini düzeltiniz..!"},
        {QDate(2024, 3, 11), "3", "10",
         "Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen Kart no bilgilerini düzeltiniz..!"},
    };
    for (const auto& c : cases) {
        // Each case must show exactly one message, so those of the case before are dropped.
        messages.clear();
        window->DateTimePicker1->setDate(c.start);
        window->egKBas->setText(c.firstCard);
        window->egKBit->setText(c.lastCard);
        window->dxButton1->click();
        EXPECT_FALSE(window->isRunning());
        ASSERT_EQ(messages.shown().size(), 1);
        // The caption is the same for reversed cards, though it speaks of dates.
        EXPECT_EQ(messages.shown()[0].caption, "Tarih Hatası");
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
        EXPECT_EQ(window->dxButton1->text(), "Hesapla");
    }
    EXPECT_EQ(rowKeys(), oldRows);
    // A refused click is recorded too, so the audit record does not depend on the dates and cards
    // being accepted.
    EXPECT_EQ(auditTexts().size(), 2);
}

TEST_F(TimesheetRunWindowTest, AFailedRunShowsTheEngineErrorAndLeavesTheRows)
{
    dmod().runSchemaChanges({"create exception E_REFUSED 'puantaj reddedildi'"});
    // Refuses the last person, when "100" and "200" already have their new rows. These must be
    // undone with the rest.
    dmod().runSchemaChanges({"create trigger T_REFUSE for PUANTAJ before insert as begin "
                             "if (new.PKNO = '300') then exception E_REFUSED; end"});
    runToEnd();
    // No exception reaches the test: the window turns the error into one message that carries the
    // database's own text.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.contains("puantaj reddedildi"))
        << messages.texts().join('\n').toStdString();
    EXPECT_EQ(rowKeys(), oldRows);
    // After a failure the window must be ready for another run, with its filter enabled again.
    EXPECT_EQ(window->dxButton1->text(), "Hesapla");
    EXPECT_TRUE(window->grup->isEnabled());
}

TEST_F(TimesheetRunWindowTest, TheCardRangeAndRecountOptionReachTheRun)
{
    // Written after the window was created, so the test also shows that the option is not fixed at
    // that moment.
    folder().write("Data/Settings.ini", "[Options]\r\nEksikHesaplama=1\r\n");
    addRecord("100", QDate(2024, 3, 12), "08:00", QDate(2024, 3, 12), "12:00");
    addRecord("100", QDate(2024, 3, 12), "13:00", QDate(2024, 3, 12), "17:00");
    // The spaces at both ends are trimmed, which leaves the range "100" to "100".
    window->egKBas->setText(" 100");
    window->egKBit->setText("100 ");
    runToEnd();
    EXPECT_EQ(memo().value(2), "İşlem Yapılan Personel Sayısı = 1");
    // Recounted as one span 08:00-17:00: 510 minutes, nothing missing.
    EXPECT_EQ(row("100", QDate(2024, 3, 12)).value("DAKIKA1"), "510");
    EXPECT_EQ(row("100", QDate(2024, 3, 12)).value("EKSIKD"), "0");
    // Skips the two new rows of "100". The persons outside the card range keep their earlier rows.
    EXPECT_EQ(rowKeys().mid(2), QStringList({"200 11.03.2024 eski", "300 11.03.2024 eski"}));
}

TEST_F(TimesheetRunWindowTest, TheCardButtonsPutThePickedCardIntoTheirField)
{
    // The picker as the user leaves it: a double click on the second row, or "İptal".
    const auto pickWith = [](bool choose) {
        // As with the results window, the timer must be set before the click that opens the
        // picker. One call serves one opening, so pickWith() goes before each click.
        QTimer::singleShot(0, [choose] {
            const ModalWindowGuard modal;
            auto* picker = modal.as<TPerSecF>();
            ASSERT_NE(picker, nullptr);
            if (!choose) {
                picker->bsSkinButton2Click();
                return;
            }
            // Rows count from 0, so index 1 is the second person, "200".
            picker->grid()->setCurrentIndex(picker->grid()->model()->index(1, 0));
            picker->DBGrid1DblClick();
        });
    };
    // Gives the field a text of its own, to show that cancelling the picker leaves it alone and a
    // later choice replaces it.
    window->egKBit->setText("999");
    pickWith(true);
    window->egKBasButton->click();
    EXPECT_EQ(window->egKBas->text(), "200");
    pickWith(false);
    window->egKBitButton->click();
    EXPECT_EQ(window->egKBit->text(), "999");
    pickWith(true);
    window->egKBitButton->click();
    EXPECT_EQ(window->egKBit->text(), "200");
}

TEST_F(TimesheetRunWindowTest, WithoutTheRightNothingRuns)
{
    session.deny("PUANTAJ");
    window->dxButton1->click();
    EXPECT_FALSE(window->isRunning());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Yetki Kısıtlaması");
    // Unlike a refused range, a click without the right leaves no audit record, so the right has
    // to be checked before the record is written.
    EXPECT_TRUE(auditTexts().isEmpty());
    EXPECT_EQ(rowKeys(), oldRows);
}

} // namespace

/*
 * Drives the monthly wage tab of THesapF through its own controls, against a database filled for
 * March 2024. The fixture stores departments, persons and old wage rows first and opens the window
 * last, then a test sets filters, dates, rights or triggers and clicks dxButton2. A run goes on
 * after the click returns, so the tests pump the event loop until isRunning() turns false.
 * Outcomes are read back from the UCRETLER rows, the audit files and the messages kept by the
 * scripted service.
 */
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "payroll/timesheet/timesheet_run_window.h"
#include "tests/core/report/qt_test_printers.h"
#include "tests/payroll/wages/wage_database.h"
#include "tests/support/audit_texts.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// The monthly tab over March 2024 with four persons: "100" (group 1, department 2) with one
// worked day, "200" (group 1, department 5) without rows, "300" (group 2, whose period working
// time is 0, department 5) and "400" (group 1, department 5), each of the last two with a wage
// row of an earlier run.
class MonthlyTabTest : public WageDatabaseTest {
protected:
    MonthlyTabTest()
    {
        run("insert into BOLUM (KOD, AD) values (2, 'Üretim')");
        run("insert into BOLUM (KOD, AD) values (5, 'Depo')");
        addPerson(1, "100", 1, QDate(2020, 1, 1), 30000, 2);
        addPerson(2, "200", 1, QDate(2020, 1, 1), 30000, 5);
        addPerson(3, "300", 2, QDate(2020, 1, 1), 30000, 5);
        addPerson(4, "400", 1, QDate(2020, 1, 1), 30000, 5);
        // 480 minutes on field 1 at 30000 / 12000 = 2.5 per minute give 1200, so "100" can be told
        // from persons who get only the period's adjustment.
        addDay("100", QDate(2024, 3, 4), {{"DAKIKA1", 480}, {"GUN1", 1}, {"GIRCIK", 1}, {"SSKD", 1}});
        addOldRow("300", kFirst, kLast, 999);
        addOldRow("400", kFirst, kLast, 888);
        QDir(folder().path()).mkpath(QStringLiteral("Temp")); // the audit files
        window = std::make_unique<THesapF>(context);
        // The window opens on the current month, so both dates have to be moved to the month the
        // rows were made for.
        window->DateTimePicker3->setDate(kFirst);
        window->DateTimePicker4->setDate(kLast);
    }

    void runToEnd()
    {
        window->dxButton2->click();
        while (window->isRunning())
            QApplication::processEvents();
    }
    QStringList auditTexts() const
    {
        // The leading :: is needed because the member of the same name hides the free function in
        // here.
        return ::auditTexts(folder().path(), session.currentUserName(), akTimesheet);
    }
    // What a run must lock while it works and unlock when it is over.
    QList<QWidget*> controls() const
    {
        return {window->DateTimePicker3, window->DateTimePicker4, window->eaKBas, window->eaKBit,
                window->eaKBasButton,    window->eaKBitButton,    window->agrup,  window->abolum,
                window->agorev,          window->aservis,         window->adurum, window->afirma,
                window->dxButton2,       window->dxButton1,       window->grup,   window->DateTimePicker1};
    }

    ScriptedMessageService messages;
    // The order of these members matters: session is built on messages, context on both, and
    // window on context. Destruction goes the other way, so the window is gone before anything it
    // was given.
    TestSession session{messages};
    AppContext context{dmod(), messages, session, folder().path()};
    std::unique_ptr<THesapF> window;
    // Texts in the form and card order of wageRowKeys(), to show that a test left the table as the
    // fixture filled it.
    const QStringList oldRows{"300 01.03.2024 999", "400 01.03.2024 888"};
};

TEST_F(MonthlyTabTest, OpensOnTheCurrentMonthWithItsOwnFilter)
{
    // A second window is needed here, since the fixture has already changed the dates of its own.
    THesapF fresh(context);
    ASSERT_EQ(fresh.PageControl1->count(), 2);
    EXPECT_EQ(fresh.PageControl1->tabText(1), "Aylık");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(fresh.DateTimePicker3->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(fresh.DateTimePicker4->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(fresh.abolum->count(), 2);
    // "Depo" has KOD 5 and comes after "Üretim" with KOD 2, so the list is not in alphabetical
    // order.
    EXPECT_EQ(fresh.abolum->itemText(1), "Depo");
    EXPECT_EQ(fresh.eaKBas->maxLength(), 10);
    EXPECT_EQ(fresh.dxButton2->text(), "Hesapla");
    // The daily tab's filter is not the monthly tab's.
    fresh.bolum->setName("Depo");
    EXPECT_TRUE(fresh.abolum->name().isEmpty());
}

TEST_F(MonthlyTabTest, ARunWritesTheFilteredPersonsAndWarnsOfTheUnratable)
{
    // Department 5 takes in "200", "300" and "400" and leaves out "100", which therefore gets no
    // wage row below.
    window->abolum->setName("Depo");
    window->bolum->setName("Üretim"); // the daily tab's filter does not count
    window->dxButton2->click();
    // The checks that follow mean something only while the run is still going, hence an assertion
    // that stops the test.
    ASSERT_TRUE(window->isRunning());
    for (QWidget* w : controls())
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // The window must be shown first: one never shown would be invisible whether or not close()
    // was refused during the run.
    window->show();
    window->close();
    EXPECT_TRUE(window->isVisible());
    while (window->isRunning())
        QApplication::processEvents();
    for (QWidget* w : controls())
        EXPECT_TRUE(w->isEnabled());

    // The gauge counts "300" too, although no wage can be worked out for him.
    EXPECT_EQ(window->Gauge4->maximum(), 3);
    EXPECT_EQ(window->Gauge4->value(), 3);
    // "200" and "400" with the period's adjustment alone; "300" keeps his row.
    EXPECT_EQ(wageRowKeys(),
              QStringList({"200 01.03.2024 1200", "300 01.03.2024 999", "400 01.03.2024 1200"}));
    EXPECT_EQ(auditTexts(), QStringList({"Aylık Puantaj. 01.03.2024 ile 31.03.2024 tarihleri arası."}));
    EXPECT_EQ(session.checked(), QStringList({"PUANTAJ"}));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Uyarı");
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Warning);
    // Group 2 has TSAAT 0, which leaves no minutes to divide the salary by, so "300" is the card
    // named at the end of the warning.
    EXPECT_TRUE(messages.shown()[0].text.endsWith("Kart No: 300"))
        << messages.texts().join('\n').toStdString();
}

TEST_F(MonthlyTabTest, TheCardRangeChoosesThePersons)
{
    // The blanks around the card numbers must not matter, and equal bounds select that one card,
    // so both ends belong to the range.
    window->eaKBas->setText(" 100");
    window->eaKBit->setText("100 ");
    runToEnd();
    EXPECT_EQ(window->Gauge4->maximum(), 1);
    // "100" gets 1200 for his day plus 480 * 2.5 = 1200 for the shortage in DONEM, 2400 in all.
    // The other two lie outside the range and keep their old rows.
    EXPECT_EQ(wageRowKeys(),
              QStringList({"100 01.03.2024 2400", "300 01.03.2024 999", "400 01.03.2024 888"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(MonthlyTabTest, ReversedDatesOrCardsAreRefusedWithoutARun)
{
    // The end date stays 31 March, so a start on 1 April is reversed. Cards are compared as text:
    // "3" comes after "10" although the number is smaller.
    const struct {
        QDate start;
        const char* firstCard;
        const char* lastCard;
        const char* message;
    } cases[] = {
        {QDate(2024, 4, 1), "", "",
         "Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen tarih bilgilerini düzeltiniz..!"},
        {kFirst, "3", "10",
         "Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen Kart no bilgilerini düzeltiniz..!"},
    };
    for (const auto& c : cases) {
        // Without clearing, the second case would also count the message of the first.
        messages.clear();
        // The second case puts the valid start back, so that only the cards can cause its refusal.
        window->DateTimePicker3->setDate(c.start);
        window->eaKBas->setText(c.firstCard);
        window->eaKBit->setText(c.lastCard);
        window->dxButton2->click();
        EXPECT_FALSE(window->isRunning());
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, "Tarih Hatası");
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
    }
    EXPECT_EQ(wageRowKeys(), oldRows);
    // One audit text for each refused click: the entry is written even though no run starts.
    EXPECT_EQ(auditTexts().size(), 2);
}

TEST_F(MonthlyTabTest, AFailedRunShowsTheEngineErrorAndLeavesTheRows)
{
    // The exception has to exist before the trigger that names it can be created.
    dmod().runSchemaChanges({"create exception E_REFUSED 'ücret reddedildi'"});
    dmod().runSchemaChanges({"create trigger T_REFUSE for UCRETLER before insert as begin "
                             "if (new.PKNO = '400') then exception E_REFUSED; end"});
    runToEnd();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.contains("ücret reddedildi"))
        << messages.texts().join('\n').toStdString();
    // Without a filter the run also covers "100" and "200", whose inserts the trigger lets
    // through. Finding just the old rows shows that one failing person undoes the whole run.
    EXPECT_EQ(wageRowKeys(), oldRows);
    EXPECT_TRUE(window->abolum->isEnabled());
}

TEST_F(MonthlyTabTest, WithoutTheRightNothingRuns)
{
    session.deny("PUANTAJ");
    window->dxButton2->click();
    EXPECT_FALSE(window->isRunning());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].caption, "Yetki Kısıtlaması");
    // A refused right leaves no audit text, unlike reversed dates or cards, so the right is
    // checked before the entry is written.
    EXPECT_TRUE(auditTexts().isEmpty());
    EXPECT_EQ(wageRowKeys(), oldRows);
}

} // namespace

/*
 * Drives the window that lays a weekly pattern of holiday kinds or hour tables over a range of
 * dates for one person. The fixture adds the definitions and persons first and then builds the
 * window. The tests set lookups and date fields, script the answer to the coming question, call
 * the button handlers directly, and compare the grids, buttons and messages with the rows in
 * PERPLANTAT and PERPLANMES. An answer has to be queued before the handler runs, because a
 * question without one counts as No. The last two tests go through openPersonalPlan instead, the
 * entry that checks the user's right.
 */
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "masterdata/kit/definition_kit.h"
#include "masterdata/worktime/personal_plan_window.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

const QDate kMonday(2026, 3, 2);
const PlanPerson kAda{QStringLiteral("1001"), QStringLiteral("Ada"), QStringLiteral("Kaya")};

class PersonalPlanWindowTest : public MasterdataTest {
protected:
    // The definitions go in before the window is built, so that its lookups can already list them
    // on opening. Person 1002 is there as the bystander whose rows have to survive fills and
    // deletes made for 1001.
    PersonalPlanWindowTest()
    {
        addHolidayKind(1, QStringLiteral("Hafta Tatili"));
        addHolidayKind(2, QStringLiteral("Yıllık İzin"));
        addHourTable(1, QStringLiteral("Normal"));
        addHourTable(2, QStringLiteral("Gece"));
        addPerson(1001, kAda.cardNo);
        addPerson(1002, QStringLiteral("1002"));
        window = std::make_unique<TPerPlanF>(context, kAda);
    }

    void setRange(DateField* first, DateField* last, const QDate& from, const QDate& to)
    {
        first->setDate(from);
        last->setDate(to);
    }
    // Gives the seven weekdays of one tab the same name; an empty name clears them, so that a test
    // can then set single days.
    static void choose(const std::array<NameLookup*, 7>& lookups, const QString& name)
    {
        for (NameLookup* lookup : lookups)
            lookup->setName(name);
    }
    // The rows as the grid shows them.
    static QStringList listed(RowGrid<PlanDay>* grid)
    {
        // Reads through the grid's model rather than the table, so the wording of the date and the
        // order of the rows are checked as well. Column 0 is the day, column 1 the name of its
        // kind or hour table.
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString() + QStringLiteral(" / ") +
                       grid->model()->index(r, 1).data().toString();
        return out;
    }
    qint64 rowsOf(const QString& table, const QString& card)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the card number is
        // bound.
        return count(QStringLiteral("select count(*) from %1 where PKNO = ?").arg(table), {card});
    }
    // Both tabs filled over Monday .. Wednesday, for the deletes.
    void fillBoth()
    {
        // The handlers are called only after the lookups and ranges are set, and a Yes is queued
        // ahead of each question. Every weekday has a name, so the three days give three rows in
        // each table, the number the delete tests count down from. Clearing the messages at the
        // end lets a test see only its own.
        choose(window->holidayLookups, QStringLiteral("Yıllık İzin"));
        choose(window->workLookups, QStringLiteral("Gece"));
        setRange(window->DateTimePicker1, window->DateTimePicker2, kMonday, kMonday.addDays(2));
        setRange(window->DateTimePicker3, window->DateTimePicker4, kMonday, kMonday.addDays(2));
        messages.answerNext(MessageService::Answer::Yes);
        window->dxButton3Click();
        messages.answerNext(MessageService::Answer::Yes);
        window->dxButton4Click();
        messages.clear();
    }

    // Held by pointer so that it can be built in the constructor's body, after the definitions; a
    // plain member would be built before them.
    std::unique_ptr<TPerPlanF> window;
};

TEST_F(PersonalPlanWindowTest, OpensOnThePersonAndTheComingWeek)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Süreli Personel Kaydırma"));
    EXPECT_EQ(window->bsSkinDBEdit1->text(), QStringLiteral("1001"));
    EXPECT_EQ(window->bsSkinDBEdit2->text(), QStringLiteral("Ada"));
    EXPECT_EQ(window->bsSkinDBEdit3->text(), QStringLiteral("Kaya"));
    EXPECT_TRUE(window->bsSkinDBEdit1->isReadOnly());
    EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("Tatil Planı"));
    EXPECT_EQ(window->PageControl1->tabText(1), QStringLiteral("Çalışma Planı"));
    EXPECT_EQ(window->DateTimePicker1->date(), QDate::currentDate());
    EXPECT_EQ(window->DateTimePicker2->date(), QDate::currentDate().addDays(7));
    EXPECT_EQ(window->DateTimePicker3->date(), QDate::currentDate());
    EXPECT_EQ(window->DateTimePicker4->date(), QDate::currentDate().addDays(7));
    EXPECT_EQ(window->holidayLookups[0]->count(), 2);
    EXPECT_EQ(window->workLookups[6]->itemText(1), QStringLiteral("Gece"));
    // Nothing is preselected on opening: the lookup has its two kinds to offer, but no name.
    EXPECT_EQ(window->holidayLookups[0]->name(), QString());
    // There is no plan yet, neither for holidays nor for work, so none of the four delete buttons
    // has a row to act on.
    for (QPushButton* button : {window->tSil, window->ttSil, window->pSil, window->ptSil})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(window->Gauge1->isHidden());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(PersonalPlanWindowTest, HolidayFillAsksThenReplacesThePersonsRange)
{
    // A row of another person on a day inside the range. It is still counted at the end, which
    // shows that the fill clears by person and not by date alone.
    run(QStringLiteral("insert into PERPLANTAT (TARIH, PKNO, TATILKOD) values (?, '1002', 1)"), {kMonday});
    choose(window->holidayLookups, QStringLiteral("Yıllık İzin"));
    setRange(window->DateTimePicker1, window->DateTimePicker2, kMonday, kMonday.addDays(6));
    window->dxButton3Click(); // No
    EXPECT_EQ(lastCaption(), QStringLiteral("Uyarı"));
    EXPECT_EQ(lastText(),
              QStringLiteral("Seçmiş olduğunuz tarihler arasındaki tatil tanımlamalrı silinecek ve "
                             "yerine seçmiş olduğunuz tatil tanımlamaları aktarılacak. İşlemi "
                             "onaylıyor musunuz ?"));
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Question);
    // After No, not a single row has been written.
    EXPECT_EQ(rowsOf(QStringLiteral("PERPLANTAT"), kAda.cardNo), 0);

    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton3Click();
    EXPECT_EQ(rowsOf(QStringLiteral("PERPLANTAT"), kAda.cardNo), 7);
    EXPECT_EQ(window->DBGrid1->rowCount(), 7);
    EXPECT_TRUE(window->Gauge1->isHidden());
    // The bar is scaled to the days of the range with both ends counted: Monday to Monday + 6 is
    // 7. It is hidden again once the fill is over.
    EXPECT_EQ(window->Gauge1->maximum(), 7);
    EXPECT_TRUE(window->ttSil->isEnabled());

    // Only Monday chosen over the next eight days: the old rows of the range go.
    choose(window->holidayLookups, QString());
    window->holidayLookups[0]->setName(QStringLiteral("Hafta Tatili"));
    setRange(window->DateTimePicker1, window->DateTimePicker2, kMonday.addDays(1), kMonday.addDays(8));
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton3Click();
    // The second range runs from Tuesday 3 to Tuesday 10 March. The old rows of 3 to 8 March go
    // although their weekdays now have no name, the 9th is the one Monday inside and gets the new
    // kind, and the 2nd lies before the range and keeps its old one.
    EXPECT_EQ(listed(window->DBGrid1),
              (QStringList{"02 Mart 2026 Pazartesi / Yıllık İzin", "09 Mart 2026 Pazartesi / Hafta Tatili"}));
    EXPECT_EQ(rowsOf(QStringLiteral("PERPLANTAT"), QStringLiteral("1002")), 1);
    // The holiday fill must not touch the table of the work plan.
    EXPECT_EQ(rowsOf(QStringLiteral("PERPLANMES"), kAda.cardNo), 0);
}

TEST_F(PersonalPlanWindowTest, WorkPlanFillTakesItsOwnRange)
{
    // The holiday tab gets a much longer range on purpose. If the work fill read these fields, it
    // would list every Tuesday and Thursday up to 1 April, nine rows instead of two.
    setRange(window->DateTimePicker1, window->DateTimePicker2, kMonday, kMonday.addDays(30));
    // Index 0 is Monday, so 1 and 3 are Tuesday and Thursday, the 3rd and 5th of March in the
    // expected list.
    window->workLookups[1]->setName(QStringLiteral("Normal"));
    window->workLookups[3]->setName(QStringLiteral("Gece"));
    setRange(window->DateTimePicker3, window->DateTimePicker4, kMonday, kMonday.addDays(6));
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton4Click();
    EXPECT_EQ(lastText(), QStringLiteral("Seçmiş olduğunuz tarihler arasındaki mesai tabolusu tanımlamaları "
                                         "silinecekve yerine seçmiş olduğunuz mesai tablosu tanımlamaları "
                                         "eklenecek. İşlemi onaylıyor musunuz ?"));
    EXPECT_EQ(listed(window->DBGrid2),
              (QStringList{"03 Mart 2026 Salı / Normal", "05 Mart 2026 Perşembe / Gece"}));
    EXPECT_TRUE(window->pSil->isEnabled());
    // The holiday tab stays empty and its delete button disabled, since the two plans are filled
    // and listed apart.
    EXPECT_EQ(window->DBGrid1->rowCount(), 0);
    EXPECT_FALSE(window->tSil->isEnabled());
}

TEST_F(PersonalPlanWindowTest, DeletesNameThePersonAndTakeTheDayOrEveryDay)
{
    fillBoth();
    // Added after the fill, so that 1002 has a row of its own on a day that 1001 also has.
    run(QStringLiteral("insert into PERPLANTAT (TARIH, PKNO, TATILKOD) values (?, '1002', 2)"), {kMonday});
    struct Case {
        void (TPerPlanF::*handler)();
        RowGrid<PlanDay>* grid;
        const char* table;
        const char* text;
        qint64 left;
    };
    // The order matters: in each table the single day goes first and leaves 2 of the 3 rows, then
    // the whole plan goes and leaves 0. The other way round, the single delete would have no row
    // to work on.
    const Case cases[] = {
        {&TPerPlanF::tSilClick, window->DBGrid1, "PERPLANTAT",
         " İsimli personelin seçili tarihdeki tatilini silmek istediğinizden emin misiniz ?", 2},
        {&TPerPlanF::ttSilClick, window->DBGrid1, "PERPLANTAT",
         " İsimli personelin tüm tatil tanımlamalarını silmek istediğinizden emin misiniz ?", 0},
        {&TPerPlanF::pSilClick, window->DBGrid2, "PERPLANMES",
         " İsimli personelin seçili tarihdeki planını silmek istediğinizden emin misiniz ?", 2},
        {&TPerPlanF::ptSilClick, window->DBGrid2, "PERPLANMES",
         " İsimli personelin tüm çalışma planını silmek istediğinizden emin misiniz ?", 0},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const qint64 before = rowsOf(table, kAda.cardNo);
        // Row 1 exists in every case, since a grid holds three rows before the single delete and
        // two before the full one.
        c.grid->setCurrentSourceRow(1);
        (window.get()->*c.handler)(); // No
        EXPECT_EQ(lastCaption(), QStringLiteral("Uyarı"));
        // The message starts with the person's first and last name in quotes, followed by the text
        // of the case.
        EXPECT_EQ(lastText(), QStringLiteral("\"Ada Kaya\"") + QString::fromUtf8(c.text));
        EXPECT_EQ(rowsOf(table, kAda.cardNo), before);
        messages.answerNext(MessageService::Answer::Yes);
        (window.get()->*c.handler)();
        EXPECT_EQ(rowsOf(table, kAda.cardNo), c.left) << c.text;
        EXPECT_EQ(c.grid->rowCount(), c.left);
    }
    // Another person's rows stay.
    EXPECT_EQ(rowsOf(QStringLiteral("PERPLANTAT"), QStringLiteral("1002")), 1);
    EXPECT_FALSE(window->ttSil->isEnabled());
    EXPECT_FALSE(window->ptSil->isEnabled());
}

TEST_F(PersonalPlanWindowTest, TheDayDeletedIsTheCurrentRowsDay)
{
    // Three days, 2 to 4 March. Row 1 is the 3rd, so the rows around it must remain; deleting the
    // first or the last row instead would show in the list.
    fillBoth();
    window->DBGrid1->setCurrentSourceRow(1);
    messages.answerNext(MessageService::Answer::Yes);
    window->tSilClick();
    EXPECT_EQ(listed(window->DBGrid1),
              (QStringList{"02 Mart 2026 Pazartesi / Yıllık İzin", "04 Mart 2026 Çarşamba / Yıllık İzin"}));
}

TEST_F(PersonalPlanWindowTest, ADateThatDoesNotExistIsRefusedAndNothingIsWritten)
{
    window->show();
    window->activateWindow();
    // hasFocus() is true only for a widget in the active window, so the focus check below needs
    // the window to be really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    choose(window->holidayLookups, QStringLiteral("Yıllık İzin"));
    window->DateTimePicker2->setFocus();
    // Selects the whole field so that the typed digits replace the date. They spell 31 April 2026,
    // which setDate could not bring in, as a QDate cannot hold such a day.
    QTest::keyClick(window->DateTimePicker2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->DateTimePicker2, "31042026");
    window->dxButton3Click();
    // The last message is the refusal and not the question, so the date is checked before the user
    // is asked. The focus goes to the field that is wrong.
    EXPECT_EQ(lastCaption(), QStringLiteral("Geçersiz Bilgi"));
    EXPECT_EQ(lastText(), QStringLiteral("Geçersiz tarih"));
    EXPECT_TRUE(window->DateTimePicker2->hasFocus());
    EXPECT_EQ(messages.pendingAnswers(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PERPLANTAT")), 0);
    window->hide();
}

TEST_F(PersonalPlanWindowTest, TheBrowsersEntryChecksTheRightFirst)
{
    session.deny(QStringLiteral("YPLAN"));
    EXPECT_FALSE(openPersonalPlan(context, kAda));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(lastCaption(), QStringLiteral("Yetki Kısıtlaması"));
    // The right is asked for by this name, and the refusal is the only message shown.
    EXPECT_EQ(session.checked().last(), QStringLiteral("YPLAN"));
}

TEST_F(PersonalPlanWindowTest, TheBrowsersEntryOpensTheWindowForThePerson)
{
    QString shown;
    // The call below blocks in the window's own event loop, so the check is queued beforehand and
    // runs from inside that loop. It has to close the window, or openPersonalPlan would not
    // return.
    QTimer::singleShot(0, [&] {
        if (auto* opened = qobject_cast<TPerPlanF*>(QApplication::activeModalWidget())) {
            shown = opened->person().cardNo + u' ' + opened->bsSkinDBEdit2->text();
            opened->close();
        }
    });
    EXPECT_TRUE(openPersonalPlan(context, kAda));
    EXPECT_EQ(shown, QStringLiteral("1001 Ada"));
    // No person (an empty list): nothing opens.
    EXPECT_FALSE(openPersonalPlan(context, {}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

} // namespace

/*
 * Drives the TPlanf window, which fills a range of dates from one choice per weekday. Holidays go
 * to PLANG for a group, and working hour tables go to PLANA for a group and one of its shifts. The
 * tests set the lookups and dates, queue an answer for the question, call the click handler and
 * then compare the rows and the grids. Filling replaces what lay within the range, and the delete
 * buttons are enabled according to what is listed.
 */
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "masterdata/kit/definition_kit.h"
#include "masterdata/worktime/yearly_plan_window.h"
#include "tests/core/ui/type_date.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

// A fixed Monday, so that the weekday lookups, where index 0 is Monday, meet known dates.
const QDate kMonday(2026, 3, 2);

class YearlyPlanWindowTest : public MasterdataTest {
protected:
    // The groups, holiday kinds and hour tables are added before the window is built, because the
    // tests expect it to open with them loaded.
    YearlyPlanWindowTest()
    {
        // The second shift has no name. The combo therefore shows two entries, and its second one
        // stands for shift 3 of the group.
        addGroup(1, QStringLiteral("Merkez"), {QStringLiteral("Gündüz"), QString(), QStringLiteral("Gece")});
        // A group without any shift names, used to check that its plan is kept under shift 1.
        addGroup(2, QStringLiteral("Depo"));
        addHolidayKind(1, QStringLiteral("Hafta Tatili"));
        // The numbers given here are the codes expected in the plan rows: TTKOD 2 is "Bayram" and
        // MTKOD 2 is "Gece".
        addHolidayKind(2, QStringLiteral("Bayram"));
        addHourTable(1, QStringLiteral("Normal"));
        addHourTable(2, QStringLiteral("Gece"));
        window = std::make_unique<TPlanf>(context);
    }

    void setRange(DateField* first, DateField* last, const QDate& from, const QDate& to)
    {
        first->setDate(from);
        last->setDate(to);
    }
    // The rows as the grid shows them.
    QStringList listed(RowGrid<PlanDay>* grid)
    {
        // Joins the first two columns as the model displays them, so the date format, the weekday
        // name and the order of the rows are checked as well.
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString() + QStringLiteral(" / ") +
                       grid->model()->index(r, 1).data().toString();
        return out;
    }

    // Destroyed before the base fixture's members, on which the window was built.
    std::unique_ptr<TPlanf> window;
};

TEST_F(YearlyPlanWindowTest, OpensOnTheFirstGroupAndTheComingWeek)
{
    EXPECT_EQ(window->AnaGrupAdi->count(), 2);
    EXPECT_EQ(window->AnaGrupAdi->currentText(), QStringLiteral("Merkez"));
    ASSERT_EQ(window->AltGrupAdi->count(), 2);
    EXPECT_EQ(window->AltGrupAdi->itemText(1), QStringLiteral("Gece"));
    EXPECT_EQ(window->DateTimePicker1->date(), QDate::currentDate());
    EXPECT_EQ(window->DateTimePicker2->date(), QDate::currentDate().addDays(7));
    EXPECT_EQ(window->DateTimePicker4->date(), QDate::currentDate().addDays(7));
    EXPECT_EQ(window->holidayLookups[0]->count(), 2);
    // The lookup offers both kinds but starts with none chosen.
    EXPECT_EQ(window->holidayLookups[0]->name(), QString());
    EXPECT_EQ(window->workLookups[6]->count(), 2);
    // With no plan stored, the delete buttons of both pages are off.
    EXPECT_FALSE(window->dxButton1->isEnabled());
    EXPECT_FALSE(window->bsSkinButton1->isEnabled());
    EXPECT_TRUE(window->Gauge1->isHidden());
}

TEST_F(YearlyPlanWindowTest, HolidayFillAsksThenReplacesTheRange)
{
    const QString question = QStringLiteral(
        "Seçmiş olduğunuz tarihler arasındaki tatil tanımlamalrı silinecek ve yerine seçmiş olduğunuz tatil "
        "tanımlamaları aktarılacak. İşlemi onaylıyor musunuz ?");
    for (NameLookup* lookup : window->holidayLookups)
        lookup->setName(QStringLiteral("Bayram"));
    // Both ends belong to the range: Monday to Sunday is seven days, which is also the expected
    // maximum of the progress bar.
    setRange(window->DateTimePicker1, window->DateTimePicker2, kMonday, kMonday.addDays(6));
    // No answer is queued, so the question counts as refused and PLANG stays empty.
    window->dxButton3Click(); // No
    EXPECT_EQ(lastText(), question);
    EXPECT_EQ(lastCaption(), QStringLiteral("Tulvanex Uyarı"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG")), 0);

    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton3Click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG where GKOD = 1 and TTKOD = 2")), 7);
    EXPECT_TRUE(window->Gauge1->isHidden());
    EXPECT_EQ(window->Gauge1->maximum(), 7);
    EXPECT_TRUE(window->dxButton2->isEnabled());

    // The opening range today .. today + 7 with only Monday chosen, over the old rows.
    for (NameLookup* lookup : window->holidayLookups)
        lookup->clearChoice();
    window->holidayLookups[0]->setName(QStringLiteral("Hafta Tatili"));
    // Tuesday 3 March to Tuesday 10 March holds a single Monday, the 9th. The old rows from the
    // 3rd to the 8th go although their weekdays have no new choice, while the 2nd lies outside the
    // range and keeps "Bayram".
    setRange(window->DateTimePicker1, window->DateTimePicker2, kMonday.addDays(1), kMonday.addDays(8));
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton3Click();
    EXPECT_EQ(listed(window->DBGrid1),
              (QStringList{QStringLiteral("02 Mart 2026 Pazartesi / Bayram"),
                           QStringLiteral("09 Mart 2026 Pazartesi / Hafta Tatili")}));
}

TEST_F(YearlyPlanWindowTest, TypedDatesAreTakenWholeAndDaysThatDoNotExistAreRefused)
{
    // The focus check further down needs an active window.
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    for (NameLookup* lookup : window->holidayLookups)
        lookup->setName(QStringLiteral("Bayram"));
    // The date shown before typing matters. From 15.03.2027, day 29 and month 02 would pass
    // through 29.02.2027, which does not exist; only with the year 2028 is the date complete and
    // valid.
    window->DateTimePicker1->setDate(QDate(2027, 3, 15));
    window->DateTimePicker2->setDate(QDate(2027, 3, 15));
    typeDate(window->DateTimePicker1, "29022028");
    typeDate(window->DateTimePicker2, "01032028");
    EXPECT_EQ(window->DateTimePicker1->date(), QDate(2028, 2, 29));
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton3Click();
    // 29 February and 1 March 2028 are two days, and every weekday has a choice, so two rows are
    // written.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG where TARIH = ?"), {QDate(2028, 2, 29)}), 1);

    // On the work plan's page: refused when left and by "Aktar", which writes nothing.
    window->PageControl1->setCurrentIndex(1);
    // Emptied first, so that the count below covers just the message caused by leaving the field.
    messages.clear();
    typeDate(window->DateTimePicker3, "30022027");
    // Tab tries to leave the field; the window reports the date and the focus ends up back in it.
    QTest::keyClick(window->DateTimePicker3, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(lastCaption(), QStringLiteral("Geçersiz Bilgi"));
    EXPECT_EQ(lastText(), QStringLiteral("Geçersiz tarih"));
    EXPECT_TRUE(window->DateTimePicker3->hasFocus());
    window->workLookups[0]->setName(QStringLiteral("Normal"));
    window->dxButton4Click();
    EXPECT_EQ(lastText(), QStringLiteral("Geçersiz tarih"));
    // The one queued Yes went to the holiday fill, so none is left for this click, which ends with
    // the date message.
    EXPECT_EQ(messages.pendingAnswers(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANA")), 0);
    window->hide();
}

TEST_F(YearlyPlanWindowTest, WorkPlanUsesTheShiftNumberAndFollowsTheShiftCombo)
{
    // Monday to Friday get a table and the weekend stays empty, so the seven days of the range
    // give five rows.
    for (int d = 0; d < 5; ++d)
        window->workLookups[size_t(d)]->setName(QStringLiteral("Gece"));
    setRange(window->DateTimePicker3, window->DateTimePicker4, kMonday, kMonday.addDays(6));
    window->AltGrupAdi->setCurrentIndex(1); // "Gece", shift 3 of the group
    // The shift number comes from the group's slot, not from the position in the combo: index 1 is
    // slot 3.
    EXPECT_EQ(window->currentShift(), 3);
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton4Click();
    EXPECT_EQ(lastText(),
              QStringLiteral("Seçmiş olduğunuz tarihler arasındaki mesai tabolusu tanımlamaları "
                             "silinecekve yerine seçmiş olduğunuz mesai tablosu tanımlamaları eklenecek. "
                             "İşlemi onaylıyor musunuz ?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANA where GKOD = 1 and AGKOD = 3 and MTKOD = 2")),
              5);
    EXPECT_EQ(window->DBGrid2->rowCount(), 5);

    // Shift 1 has no plan, so the grid empties and deleting the whole plan is turned off; going
    // back to shift 3 lists its five rows again.
    window->AltGrupAdi->setCurrentIndex(0);
    EXPECT_EQ(window->DBGrid2->rowCount(), 0);
    EXPECT_FALSE(window->bsSkinButton1->isEnabled());
    window->AltGrupAdi->setCurrentIndex(1);
    EXPECT_EQ(window->DBGrid2->rowCount(), 5);

    // A group without shift names keeps its plan under shift 1.
    window->AnaGrupAdi->setCurrentIndex(1);
    EXPECT_EQ(window->AltGrupAdi->count(), 0);
    EXPECT_EQ(window->currentShift(), 1);
    messages.answerNext(MessageService::Answer::Yes);
    // The weekday choices and the dates outlast the change of group, so the same five days are
    // written for group 2.
    window->dxButton4Click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANA where GKOD = 2 and AGKOD = 1")), 5);
}

TEST_F(YearlyPlanWindowTest, DeletesAskAndRemoveTheDayOrTheWholePlan)
{
    // The four delete questions share this ending and differ in how they begin, which names what
    // would be deleted.
    const QString after = QStringLiteral(
        " silmek üzeresiniz. Bu işlem Günlük ve Aylık Puantaj sonuçlarını etkileyecektir. Silme işleminden "
        "sonra "
        "Günlük ve Aylık puantajları yeniden yapmanız gerekecek aksi halde sonuçların yanlış görünmesine yol "
        "açacaktır. Silme işlemine yinede devam etmekistediğinizden emin misiniz ?");
    for (NameLookup* lookup : window->holidayLookups)
        lookup->setName(QStringLiteral("Bayram"));
    for (NameLookup* lookup : window->workLookups)
        lookup->setName(QStringLiteral("Normal"));
    setRange(window->DateTimePicker1, window->DateTimePicker2, kMonday, kMonday.addDays(2));
    setRange(window->DateTimePicker3, window->DateTimePicker4, kMonday, kMonday.addDays(2));
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton3Click();
    // An answer serves one question, so another is queued before each confirmed click.
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton4Click();

    // Row 1 is Tuesday the 3rd, so the 2nd and the 4th remain.
    window->DBGrid1->setCurrentSourceRow(1);
    window->dxButton1Click(); // No
    EXPECT_EQ(lastText(), QStringLiteral("Seçili olan Tatil Tanımlamasını") + after);
    EXPECT_EQ(window->DBGrid1->rowCount(), 3);
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton1Click();
    EXPECT_EQ(listed(window->DBGrid1), (QStringList{QStringLiteral("02 Mart 2026 Pazartesi / Bayram"),
                                                    QStringLiteral("04 Mart 2026 Çarşamba / Bayram")}));

    window->DBGrid2->setCurrentSourceRow(2);
    messages.answerNext(MessageService::Answer::Yes);
    // Removes just the selected day of the shift's plan, leaving two of its three rows.
    window->bsSkinButton2Click();
    EXPECT_EQ(lastText(), QStringLiteral("Seçili olan Vardiyanın seçili Planını") + after);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANA")), 2);

    messages.answerNext(MessageService::Answer::Yes);
    // Clears the whole plan of the selected shift; the holidays in PLANG are untouched until the
    // next button.
    window->bsSkinButton1Click();
    EXPECT_EQ(lastText(), QStringLiteral("Seçili Vardiyanın tüm Çalışma Planını") + after);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANA")), 0);
    messages.answerNext(MessageService::Answer::Yes);
    window->dxButton2Click();
    EXPECT_EQ(lastText(), QStringLiteral("Seçili Grubun tüm Tatil Tanımlamalarını") + after);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PLANG")), 0);
    // With the last holiday gone, the button for deleting one day is disabled again.
    EXPECT_FALSE(window->dxButton1->isEnabled());
}

TEST_F(YearlyPlanWindowTest, ClearingKeysEmptyAWeekdayLookup)
{
    NameLookup* lookup = window->holidayLookups[3];
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Delete}) {
        // Chosen again on each pass, so that every key has something to clear.
        lookup->setName(QStringLiteral("Bayram"));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent straight to the lookup, so the window need not be shown or have the focus.
        QCoreApplication::sendEvent(lookup, &press);
        EXPECT_EQ(lookup->name(), QString()) << key;
    }
    window->workLookups[0]->setName(QStringLiteral("Normal"));
    // A letter is not a clearing key, so the choice must stay.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(window->workLookups[0], &other);
    EXPECT_EQ(window->workLookups[0]->name(), QStringLiteral("Normal"));
}

} // namespace

// The settings windows of the extra items, leave, head-count and personnel-list reports: their
// start state, what they hand the report window, and the personnel list's re-reads.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/report/report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_window.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "payroll/reports/extra_items_report_window.h"
#include "payroll/reports/head_count_window.h"
#include "payroll/reports/leave_report_window.h"
#include "payroll/reports/month_of.h"
#include "payroll/reports/personnel_list_window.h"
#include "payroll/reports/report_select_window.h"
#include "personnel/filters/report_filter_panel.h"
#include "tests/payroll/reports/report_lists_fixture.h"
#include "tests/payroll/reports/report_preview.h"
#include "tests/support/modal_window_guard.h"

namespace {

// Drives the settings windows through clicks, keys and list choices over the rows the base fixture
// stores, and compares what reaches the preview or the list on screen. The extra items, leave and
// head-count tests set the controls first and then open the preview, where the template path, the
// rows and the printed variables are checked. The personnel-list tests read the window's own rows
// after a change, so their steps build on each other and must keep their order. Recorded messages
// and right checks show whether a step was refused.
class ReportListWindowsTest : public ReportListsTest {
protected:
    // A null dataset gives an empty list, the same as one without rows; a test that must tell the
    // two apart checks the pointer first, as the head-count test does. Static, so that lambdas
    // without captures can call it.
    static QStringList column(const ReportDataset* rows, const char* name)
    {
        QStringList out;
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            out << rows->value(r, name).toString();
        return out;
    }

    // Keeps the row order, so a comparison checks the sorting as well as the filtering.
    static QStringList listed(const TPerListF& w)
    {
        QStringList out;
        for (int r = 0; r < w.rows().rowCount(); ++r)
            out << w.rows().value(r, "PKNO").toString();
        return out;
    }

    // Fixes the range to January 2026, where the fixture has most of its rows. The windows open
    // with the current month, which would make the results depend on the day of the run.
    static void january(DateField* start, DateField* end)
    {
        start->setDate(QDate(2026, 1, 1));
        end->setDate(QDate(2026, 1, 31));
    }

    // ASSERT_GE needs a void function and leaves only this one, so after a missing entry the
    // calling test runs on with the old choice.
    static void choose(QComboBox* list, const QString& entry)
    {
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        list->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand; a window that listens for it would otherwise miss the choice.
        emit list->activated(index);
    }
};

TEST_F(ReportListWindowsTest, WindowsOpenWithTheCurrentMonthAndNothingChosen)
{
    const MonthRange month = monthOf(QDate::currentDate());
    TAvansRAF extras(context);
    EXPECT_EQ(extras.windowTitle(), "Ek Kesinti ve Kazanç Raporu Ayarları");
    EXPECT_EQ(extras.BaslaT->date(), month.first);
    EXPECT_EQ(extras.BitisT->date(), month.last);
    // -1 means that nothing is chosen, although the list already holds its two kinds.
    EXPECT_EQ(extras.Tur->currentIndex(), -1);
    EXPECT_EQ(extras.Tur->count(), 2);
    // The fixture stored this kind first; alphabetical order would put "Avans" here.
    EXPECT_EQ(extras.Tur->itemText(0), "Yemek Yardımı");
    EXPECT_TRUE(extras.RadioButton2->isChecked());

    TPerIzinF leave(context);
    EXPECT_EQ(leave.windowTitle(), "İzinli Personel Rapor Ayarları");
    EXPECT_EQ(leave.BaslaT->date(), month.first);
    EXPECT_EQ(leave.BitisT->date(), month.last);
    EXPECT_TRUE(leave.RadioButton1->isChecked());
    for (QComboBox* list : {leave.cbISure, leave.cbITur, leave.cbIMazeret})
        EXPECT_EQ(list->currentIndex(), -1);

    TPerSayF count(context);
    EXPECT_EQ(count.windowTitle(), "Personel Sayısı");
    // Two separate button groups: 1 to 6 pick the unit and 7 to 9 the employment state, so one of
    // each is checked at the same time.
    EXPECT_TRUE(count.RadioButton1->isChecked());
    EXPECT_TRUE(count.RadioButton7->isChecked());
}

TEST_F(ReportListWindowsTest, ExtraItemsPreviewTheChosenKindInTheChosenOrder)
{
    TAvansRAF w(context);
    january(w.BaslaT, w.BitisT);
    w.Tur->setName("Avans");
    // Orders by surname: on 20 January Öztürk (4711) comes before Ünal (4713), while first names
    // would put İsmail (4713) before Şükrü (4711).
    QTest::mouseClick(w.RadioButton3, Qt::LeftButton);
    EXPECT_TRUE(previewOf(w.dxButton2, [](TfrmReportView& report) {
        EXPECT_TRUE(report.report().path().endsWith("Report/Avans.fr3"));
        EXPECT_EQ(column(report.report().master(), "PKNO"), QStringList({"4713", "4711", "4713"}));
        // the days listed, which the report prints
        EXPECT_EQ(report.report().variables().value("BASTAR").toDate(), QDate(2026, 1, 1));
        EXPECT_EQ(report.report().variables().value("BITTAR").toDate(), QDate(2026, 1, 31));
    }));

    // Backspace in the kind lists every kind again.
    w.Tur->setFocus();
    QTest::keyClick(w.Tur, Qt::Key_Backspace);
    w.KartBas->setText("4711");
    w.KartBit->setText("4712");
    EXPECT_TRUE(previewOf(w.dxButton2, [](TfrmReportView& report) {
        // Both kinds again, limited to the two cards: 4712 and 4711 on 5 January, then 4711 on 20
        // January. The order is still the one clicked above.
        EXPECT_EQ(column(report.report().master(), "PKNO"), QStringList({"4712", "4711", "4711"}));
    }));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(ReportListWindowsTest, ExtraItemsRefuseACardTextThatIsNoNumber)
{
    TAvansRAF w(context);
    w.KartBit->setText("12a");
    // The text is refused before a preview opens, so the callback has nothing to check and the
    // message below is the only result.
    EXPECT_FALSE(previewOf(w.dxButton2, [](TfrmReportView&) {}));
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(ReportListWindowsTest, LeavePreviewFollowsLayoutListsAndCardRangeAsText)
{
    const struct {
        const char* what;
        bool perDay;
        // Index in cbISure: 0 is all, 1 whole days, 2 hourly. Nothing chosen (-1) narrows the rows
        // no more than 0 does.
        int length;
        // Index in cbITur: 0 is all, 1 paid, 2 unpaid.
        int pay;
        const char* reason; // null: none chosen
        const char* templateFile;
        // Card 4720 has a record on 12 January too but is in none of the lists, because its
        // department has no row. Whole days and unpaid together match nothing: the only unpaid
        // record of the month is the hourly one of card 9.
        QStringList cards;
    } cases[] = {
        {"per person", false, -1, -1, nullptr, "Kisisel_Izin.fr3", {"9", "4711", "4711", "4712", "4713"}},
        {"per day, all", true, 0, 0, "Tümü", "Izin_Genel.fr3", {"9", "4711", "4711", "4712", "4713"}},
        {"hourly", false, 2, -1, nullptr, "Kisisel_Izin.fr3", {"9"}},
        {"whole days, unpaid", false, 1, 2, nullptr, "Kisisel_Izin.fr3", {}},
        {"paid sick notes of both spellings", true, -1, 1, "Raporu", "Izin_Genel.fr3", {"4712", "4713"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that no choice carries over from the case before.
        TPerIzinF w(context);
        january(w.BaslaT, w.BitisT);
        if (c.perDay)
            QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
        w.cbISure->setCurrentIndex(c.length);
        w.cbITur->setCurrentIndex(c.pay);
        if (c.reason)
            w.cbIMazeret->setCurrentText(c.reason);
        EXPECT_TRUE(previewOf(w.dxButton2, [&](TfrmReportView& report) {
            EXPECT_TRUE(report.report().path().endsWith(QString("Report/") + c.templateFile));
            EXPECT_EQ(column(report.report().master(), "PKNO"), c.cards);
            EXPECT_EQ(report.report().variables().value("BASTAR").toDate(), QDate(2026, 1, 1));
            EXPECT_EQ(report.report().variables().value("BITTAR").toDate(), QDate(2026, 1, 31));
        }));
    }

    TPerIzinF w(context);
    january(w.BaslaT, w.BitisT);
    // The bounds compare as text: "4713" lies between "4712" and "9", and "4711" falls before the
    // range. By value, 4712 to 9 would hold nothing. The rows are still sorted by card value, so 9
    // comes first.
    w.eKartBas->setText("4712");
    w.eKartBit->setText("9");
    EXPECT_TRUE(previewOf(w.dxButton2, [](TfrmReportView& report) {
        EXPECT_EQ(column(report.report().master(), "PKNO"), QStringList({"9", "4712", "4713"}));
    }));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(ReportListWindowsTest, HeadCountPreviewsTheChosenUnitsTemplate)
{
    TPerSayF w(context);
    const struct {
        QRadioButton* unit;
        QRadioButton* employment;
        const char* templateFile;
        // One row for each unit that counts somebody. Three departments have active persons, while
        // 4714, the only person who left, has neither a service nor a company.
        int rows;
    } cases[] = {
        {w.RadioButton1, w.RadioButton7, "BOLUMS.fr3", 3}, {w.RadioButton2, w.RadioButton9, "GRUPS.fr3", 2},
        {w.RadioButton3, w.RadioButton7, "GOREVS.fr3", 1}, {w.RadioButton4, w.RadioButton8, "SERVISS.fr3", 0},
        {w.RadioButton5, w.RadioButton9, "DURUMS.fr3", 1}, {w.RadioButton6, w.RadioButton8, "FIRMAS.fr3", 0},
    };
    // The window is kept from case to case, so both buttons are clicked each time to replace the
    // previous choice in their groups.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateFile);
        QTest::mouseClick(c.unit, Qt::LeftButton);
        QTest::mouseClick(c.employment, Qt::LeftButton);
        EXPECT_TRUE(previewOf(w.bsSkinButton1, [&](TfrmReportView& report) {
            EXPECT_TRUE(report.report().path().endsWith(QString("Report/") + c.templateFile));
            // The report prints the button's own caption, so a changed caption also changes the
            // printout.
            EXPECT_EQ(report.report().variables().value("CALISMA").toString(), c.employment->text());
            // Leaves the callback on a null dataset, which the next line would dereference.
            ASSERT_NE(report.report().master(), nullptr);
            EXPECT_EQ(report.report().master()->rowCount(), c.rows);
        }));
    }
}

TEST_F(ReportListWindowsTest, PersonnelListOpensWithEveryoneAndThisMonthAndYear)
{
    TPerListF w(context);
    // Seven persons are stored; 4720 is missing because its department has no row.
    EXPECT_EQ(listed(w), QStringList({"9", "4711", "4712", "4713", "4714", "4721"}));
    EXPECT_EQ(w.StatusBar1->text(), " Listelenen Personel Sayısı : 6");
    EXPECT_EQ(w.DBGrid1->rowCount(), 6);
    EXPECT_EQ(w.DBGrid1->currentSourceRow(), 0);
    const QDate today = QDate::currentDate();
    for (QComboBox* month : {w.GirAy, w.CikAy}) {
        EXPECT_EQ(month->currentIndex(), today.month() - 1);
        // Twelve months and an empty entry at index 12.
        EXPECT_EQ(month->count(), 13);
    }
    for (QComboBox* year : {w.GirYil, w.CikYil}) {
        EXPECT_EQ(year->currentText(), QString::number(today.year()));
        EXPECT_EQ(year->itemText(0), "1990");
        // The years end with the current one, which is also the one chosen at the start.
        EXPECT_EQ(year->itemText(year->count() - 1), QString::number(today.year()));
    }
    for (QComboBox* list :
         {w.Yas, w.Cinsiyet, w.Asdurum, w.Ehliyet, w.Egtdurum, w.KGB, w.Medhal, w.Ydil, w.cGrupla})
        EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(w.DBGrid1->model()->columnCount(), 56);
    EXPECT_EQ(w.DBGrid1->model()->headerData(52, Qt::Horizontal).toString(), "Firma");
    // Row 1 is card 4711, the second card by value and the one the fixture gives a company. Its
    // salary of 30000 appears below with Turkish separators.
    EXPECT_EQ(w.DBGrid1->model()->index(1, 52).data().toString(), "Kepla Tekstil");
    EXPECT_EQ(w.DBGrid1->model()->index(1, 5).data().toString(), "30.000,00");
}

TEST_F(ReportListWindowsTest, PersonnelListRereadsOnEveryChangeOfAControl)
{
    TPerListF w(context);
    QTest::keyClicks(w.Ad, "A");
    // Ayşe is the only first name that starts with A.
    EXPECT_EQ(listed(w), QStringList({"4712"}));
    w.Ad->clear();
    choose(w.Cinsiyet, "Bayan");
    EXPECT_EQ(listed(w), QStringList({"4712"}));
    choose(w.Cinsiyet, "Tümü");
    choose(w.Ehliyet, "Olmayanlar");
    // Everyone but 4711, the one person with a licence class.
    EXPECT_EQ(listed(w), QStringList({"9", "4712", "4713", "4714", "4721"}));
    choose(w.Ehliyet, "Tümü");
    choose(w.Yas, "18");
    // 4712 was born exactly 6570 days ago and counts as 18; 4713 is one day younger and does not.
    EXPECT_EQ(listed(w), QStringList({"4711", "4712"}));
    choose(w.Yas, "Tümü");
    QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
    // By first name: Ayşe, Can, Deniz, Ece, İsmail, Şükrü.
    EXPECT_EQ(listed(w), QStringList({"4712", "4714", "4721", "9", "4713", "4711"}));

    // A lookup re-reads at once; Backspace empties it and re-reads again.
    w.filter->grup->setName("Depo");
    EXPECT_EQ(listed(w), QStringList({"4712", "4721"}));
    w.filter->grup->setFocus();
    QTest::keyClick(w.filter->grup, Qt::Key_Backspace);
    EXPECT_EQ(listed(w).size(), 6);

    // The grouping waits for the next change.
    w.cGrupla->setCurrentIndex(w.cGrupla->findText("Bölüme Göre Grupla"));
    EXPECT_EQ(listed(w), QStringList({"4712", "4714", "4721", "9", "4713", "4711"}));
    QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
    // Grouping and card order now act together: Çevre with 4712 comes first, then Üretim by card
    // value from 9 to 4721.
    EXPECT_EQ(listed(w), QStringList({"4712", "9", "4711", "4713", "4714", "4721"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(ReportListWindowsTest, PersonnelListMonthsHoldOnlyForTheirShowButton)
{
    TPerListF w(context);
    // Index 0 is January; together with 2026 it finds 4712, hired on 15 January 2026.
    w.GirAy->setCurrentIndex(0);
    w.GirYil->setCurrentText("2026");
    w.dxButton4Click();
    EXPECT_EQ(listed(w), QStringList({"4712"}));
    w.CikAy->setCurrentIndex(11);
    w.CikYil->setCurrentText("2025");
    QTest::mouseClick(w.dxButton5, Qt::LeftButton);
    // 4714 left on 31 December 2025, so the last day of the month belongs to it.
    EXPECT_EQ(listed(w), QStringList({"4714"}));
    QTest::mouseClick(w.bsSkinButton2, Qt::LeftButton);
    EXPECT_EQ(listed(w).size(), 6);
    w.dxButton4Click();
    QTest::keyClicks(w.SicilNo, "S");
    EXPECT_EQ(listed(w).size(), 0); // registry number "S" as typed, and no month any more
    w.SicilNo->clear();
    // With the hiring month still in force only 4712 would be listed; six rows show that the
    // change of the field has dropped it.
    EXPECT_EQ(listed(w).size(), 6);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    // The empty month entry gives no month.
    w.GirAy->setCurrentIndex(12);
    w.dxButton4Click();
    EXPECT_EQ(messages.shown().size(), 1);
    // A month that cannot be used empties the list instead of leaving the six rows from before.
    EXPECT_EQ(listed(w).size(), 0);
    EXPECT_EQ(w.StatusBar1->text(), " Listelenen Personel Sayısı : 0");
}

TEST_F(ReportListWindowsTest, PersonnelListRefusesACardTextThatIsNoNumberUntilTheNextChange)
{
    TPerListF w(context);
    QTest::keyClicks(w.Kartno, "47a");
    // Each key re-reads the list: "4" and "47" are numbers that match no card and give no message,
    // and only "47a" is refused.
    EXPECT_EQ(listed(w).size(), 0);
    EXPECT_EQ(messages.shown().size(), 1); // at "a"
    EXPECT_EQ(lastCaption(), "Geçersiz Bilgi");
    // A text set by the program re-reads the list just as typing does.
    w.Kartno->setText("4713");
    EXPECT_EQ(listed(w), QStringList({"4713"}));
}

TEST_F(ReportListWindowsTest, PersonnelListHidesTheColumnsTheOptionsTurnOff)
{
    // The options lie in Data under the folder of the database. They must be written and closed
    // before the window is built, because the column is already hidden when its constructor
    // returns.
    const QDir root(db.folder().path());
    root.mkpath("Data");
    QFile options(root.filePath("Data/Options.ini"));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write("[PerListScreen]\r\nKartNo=0\r\n");
    options.close();
    TPerListF w(context);
    EXPECT_TRUE(w.DBGrid1->isColumnHidden(0));
    for (int c = 1; c < 56; ++c)
        EXPECT_FALSE(w.DBGrid1->isColumnHidden(c)) << c;
    QTest::keyClicks(w.Soyad, "Ö"); // a re-read keeps them so
    EXPECT_TRUE(w.DBGrid1->isColumnHidden(0));
    EXPECT_FALSE(w.DBGrid1->isColumnHidden(1));
}

TEST_F(ReportListWindowsTest, PersonnelListReportPrintsTheListedRowsThroughTheChosenTemplate)
{
    TPerListF w(context);
    choose(w.Cinsiyet, "Erkek");

    // Closed without "Tamam" the first time: no template, an empty preview.
    auto report = [&](const std::function<void(TfrmReportSelect&)>& pick,
                      const std::function<void(TfrmReportView&)>& work) {
        // The click runs both modal windows and returns only when they are closed, so the work on
        // them is queued before it. The flags show afterwards that both really opened.
        bool chooser = false;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            const ModalWindowGuard modal;
            auto* select = modal.as<TfrmReportSelect>();
            // Leaves only this lambda; chooser then stays false, and the check after the click
            // fails as well.
            ASSERT_NE(select, nullptr);
            chooser = true;
            EXPECT_EQ(select->windowTitle(), "Rapor Seçiniz");
            // The chooser starts at its first entry every time, even after a template was picked,
            // so closing it must not count as choosing that entry.
            EXPECT_EQ(select->cmgReport->currentIndex(), 0);
            // Queued before pick closes the chooser, because the preview follows within the same
            // click.
            QTimer::singleShot(0, [&] {
                const ModalWindowGuard preview;
                if (auto* view = preview.as<TfrmReportView>()) {
                    shown = true;
                    work(*view);
                }
            });
            pick(*select);
        });
        QTest::mouseClick(w.dxButton1, Qt::LeftButton);
        EXPECT_TRUE(chooser);
        EXPECT_TRUE(shown);
    };
    report([](TfrmReportSelect& select) { select.close(); },
           [](TfrmReportView& view) { EXPECT_TRUE(view.report().path().endsWith("Report/.fr3")); });
    // Index 2 stands for PLKASM. The sex filter set at the start still holds, so the report gets
    // the one listed row and not everyone.
    report(
        [](TfrmReportSelect& select) {
            select.cmgReport->setCurrentIndex(2);
            QTest::mouseClick(select.bsSkinButton1, Qt::LeftButton);
        },
        [](TfrmReportView& view) {
            EXPECT_TRUE(view.report().path().endsWith("Report/PLKASM.fr3"));
            EXPECT_EQ(column(view.report().master(), "PKNO"), QStringList({"4711"}));
            EXPECT_EQ(column(view.report().master(), "AD2"), QStringList({"Üretim"}));
        });
    // Closed without "Tamam" again: the last choice stays.
    report([](TfrmReportSelect& select) { select.close(); },
           [](TfrmReportView& view) { EXPECT_TRUE(view.report().path().endsWith("Report/PLKASM.fr3")); });
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    // One check of the right for each of the three clicks, and none for opening the list itself.
    EXPECT_EQ(session.checked(), QStringList({"RAPOR", "RAPOR", "RAPOR"}));
}

TEST_F(ReportListWindowsTest, PersonnelListReportNeedsTheReportRight)
{
    session.deny("RAPOR");
    TPerListF w(context);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            // Closes an unexpected window so that the click can return and the test fails instead
            // of hanging.
            modal->close();
        }
    });
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    // Without a modal window the click runs no event loop, so the timer is still waiting. It has
    // to fire here, while the flag it refers to still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(lastCaption(), "Yetki Kısıtlaması");
}

} // namespace

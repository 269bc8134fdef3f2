// "Puantaj Bilgileri" and "Özet Puantaj Rapor Seçenekleri": their start state, the list that
// follows every filter field, and what their report keys hand the report window.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/data/list_rows.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/report/report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_window.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "payroll/reports/timesheet_browser.h"
#include "payroll/reports/timesheet_summary_window.h"
#include "personnel/filters/report_filter_panel.h"
#include "tests/payroll/reports/timesheet_reports_fixture.h"

namespace {

// Runs the action and works the report window it opens; false when none opened.
bool reportOf(const std::function<void()>& action, const std::function<void(TfrmReportView&)>& work)
{
    bool seen = false;
    // Queued before the action, because a modal report keeps the action from returning until it is
    // closed. The check then runs in the report's own event loop and closes it; without that the
    // test would wait here for a user.
    QTimer::singleShot(0, [&] {
        if (auto* report = qobject_cast<TfrmReportView*>(QApplication::activeModalWidget())) {
            seen = true;
            work(*report);
            // Reached even after a failed ASSERT in the work, since that only leaves the work's
            // own function.
            report->close();
        }
    });
    action();
    // The check holds the locals by reference, so one still pending has to run before they go out
    // of scope.
    QCoreApplication::processEvents(); // the check above, when nothing opened
    return seen;
}

QStringList cards(const ReportDataset* rows)
{
    QStringList out;
    // A report without a master dataset passes null and counts as having no cards.
    for (int r = 0; rows && r < rows->rowCount(); ++r)
        out << rows->value(r, "PKNO").toString();
    return out;
}

QStringList captions(const QTableView& grid)
{
    QStringList out;
    // Taken from the model, so a hidden column would be listed as well.
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        out << grid.model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

class TimesheetBrowserTest : public TimesheetReportsTest {
protected:
    QStringList listedCards(const TDegeF& window)
    {
        QStringList out;
        // Covers only the rows read so far: a long list grows page by page as it is scrolled, so
        // this is the whole list just for short ones.
        for (int r = 0; r < window.DBGrid1->rowCount(); ++r)
            out << window.listedValue(r, "PKNO").toString();
        return out;
    }
    void march(TDegeF& window)
    {
        // Sets the days d1 to d3, which hold the fixture's seven rows; a new window starts with
        // today alone.
        window.Bastarih->setDate(d1);
        window.Bittarih->setDate(d3);
    }
};

TEST_F(TimesheetBrowserTest, OpensWithTodayAllAndTheFirstOrderListingTodaysRows)
{
    const QDate today = QDate::currentDate();
    // The window lists today as soon as it opens, so today needs a row, and it has to be there
    // before the window is made.
    day("2", today, "GIRIS = '08:00'");
    TDegeF window(context);
    EXPECT_EQ(window.windowTitle(), "Puantaj Bilgileri");
    EXPECT_EQ(window.Bastarih->date(), today);
    EXPECT_EQ(window.Bittarih->date(), today);
    EXPECT_EQ(window.Durum->currentText(), "Tümü");
    EXPECT_EQ(window.cbSiralama->currentText(), "Tarih, Saat, Kart No");
    EXPECT_EQ(listedCards(window), QStringList({"2"}));
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 1);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(TimesheetBrowserTest, ShowsTheFixedColumnsAnItemColumnEachAndTheClosingOnes)
{
    TDegeF window(context);
    march(window);
    // Six fixed columns, then the three items at 6 to 8, then nine closing ones. "Gec" in column 8
    // is the third item's caption, not the lateness, which is "Geç" in column 10.
    EXPECT_EQ(captions(*window.DBGrid1),
              QStringList({"Kart No", "Adı", "Soyadı", "Tarih", "Giriş", "Çıkış", "Nor", "Faz", "Gec",
                           "Dvms.", "Geç", "Eksik", "Erk.", "D.Ceza", "Geç C.", "Ek.Cz.", "Er.Cz.", "SSK"}));
    // the added columns alike, wide enough for a bold duration
    QFont bold = window.DBGrid1->font();
    bold.setBold(true);
    // The first and the last item column and the last closing one stand for all the added columns.
    for (int c : {6, 8, 17}) {
        EXPECT_GE(window.DBGrid1->horizontalHeader()->sectionSize(c), 35) << c;
        EXPECT_GT(window.DBGrid1->horizontalHeader()->sectionSize(c),
                  QFontMetrics(bold).horizontalAdvance("00:00"))
            << c;
    }
    QAbstractItemModel& grid = *window.DBGrid1->model();
    ASSERT_EQ(grid.rowCount(), 7);
    // The first row is card 1 on the 2nd. It has no time in the third item, so column 8 shows an
    // empty text.
    const struct {
        int column;
        const char* text;
    } cells[] = {{0, "1"}, {1, "Şükrü"}, {3, "02 Mar 2026 Pzt"}, {5, "18:30"}, {6, "09:00"}, {7, "01:30"},
                 {8, ""},  {17, "1"}};
    for (const auto& c : cells)
        EXPECT_EQ(grid.index(0, c.column).data().toString(), QString::fromUtf8(c.text)) << c.column;
    EXPECT_EQ(grid.index(1, 9).data().toString(), "09:00"); // card 10's absence
}

TEST_F(TimesheetBrowserTest, EveryFilterFieldReadsTheListAgain)
{
    TDegeF window(context);
    window.show();
    window.activateWindow();
    // Focus and typed keys need the window to be active, so the test stops here if it does not
    // become so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    march(window);
    EXPECT_EQ(listedCards(window), QStringList({"1", "10", "2", "99", "1", "3", "2"}));

    // The kind's number serves as the position in the box, so the entries have to stand in the
    // order of the enum; the same holds for the sort orders below.
    window.Durum->setCurrentIndex(int(TimesheetList::Kind::Short));
    EXPECT_EQ(listedCards(window), QStringList({"2", "1"}));
    window.cbSiralama->setCurrentIndex(int(TimesheetList::Order::NameDate));
    // These two rows stand the same way in date order, so this step shows that the chosen kind
    // outlasts a change of order.
    EXPECT_EQ(listedCards(window), QStringList({"2", "1"}));
    window.Durum->setCurrentIndex(int(TimesheetList::Kind::All));
    window.Soyadi->setFocus();
    // Typed key by key, so the list also has to cope with each unfinished surname on the way.
    QTest::keyClicks(window.Soyadi, "Ünal");
    EXPECT_EQ(listedCards(window), QStringList({"10"}));
    // The surname has to go first, as all fields apply together. The name order chosen above still
    // holds, so card 2 comes before card 10.
    window.Soyadi->clear();
    window.filter->bolum->setName("Çevre");
    EXPECT_EQ(listedCards(window), QStringList({"2", "2", "10"}));
    window.Kartno->setFocus();
    QTest::keyClicks(window.Kartno, "2");
    // The department is still set and the card narrows it further, from three rows to the two of
    // card 2.
    EXPECT_EQ(listedCards(window), QStringList({"2", "2"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(TimesheetBrowserTest, ACardTextThatIsNoNumberEmptiesTheGridUntilTheNextChange)
{
    TDegeF window(context);
    march(window);
    // Set in one step, so the text is refused once and gives exactly one message.
    window.Kartno->setText("1a");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(lastCaption(), "Geçersiz Bilgi");
    // Both the grid's model and the list behind it have to be empty, so no rows of the earlier
    // filter stay in view.
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    // the empty list prints as an empty report, every field of its template found
    EXPECT_TRUE(reportOf([&] { window.dxButton2Click(); },
                         [&](TfrmReportView& report) {
                             // The report is still at work after its window has opened, so its
                             // problems are read only once it is no longer busy.
                             while (report.isBusy())
                                 QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                             EXPECT_EQ(report.report().master()->rowCount(), 0);
                             EXPECT_TRUE(report.prepared().problems.isEmpty())
                                 << report.prepared().problems.join('\n').toStdString();
                         }));
    // Still the one message from the card text: printing the empty list adds none.
    EXPECT_EQ(messages.shown().size(), 1);
    // A valid card is enough to read the list again, with the two rows of card 1.
    window.Kartno->setText("1");
    EXPECT_EQ(listedCards(window), QStringList({"1", "1"}));
}

TEST_F(TimesheetBrowserTest, ReportAndF2PrintTheListThroughTheTemplateOfOrderAndKind)
{
    TDegeF window(context);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    march(window);
    window.Durum->setCurrentIndex(int(TimesheetList::Kind::Short));
    window.cbSiralama->setCurrentIndex(int(TimesheetList::Order::DepartmentDate));
    const auto check = [&](const char* file) {
        // The file name is captured by value, because the parameter of check is gone by the time
        // the report window runs this.
        return [&, file](TfrmReportView& report) {
            EXPECT_TRUE(report.report().path().endsWith(QString("Report/") + file))
                << report.report().path().toStdString();
            // Both orders used here list the same two cards in the same sequence, so it is the
            // path that tells the templates apart.
            EXPECT_EQ(cards(report.report().master()), QStringList({"2", "1"}));
            // the days listed, which the report prints
            EXPECT_EQ(report.report().variables().value("BASTAR").toDate(), d1);
            EXPECT_EQ(report.report().variables().value("BITTAR").toDate(), d3);
        };
    };
    EXPECT_TRUE(reportOf([&] { QTest::mouseClick(window.dxButton2, Qt::LeftButton); },
                         check("BPuantajEksikCalisma.fr3")));
    // F2 in a field of the other page too
    window.cbSiralama->setCurrentIndex(int(TimesheetList::Order::NameDate));
    // The group field lies on the filter's page, which has to be in front for the field to take
    // the focus.
    window.findChild<QTabWidget*>()->setCurrentWidget(window.filter);
    window.filter->grup->setFocus();
    EXPECT_TRUE(reportOf([&] { QTest::keyClick(window.filter->grup, Qt::Key_F2); },
                         check("APuantajEksikCalisma.fr3")));
    window.Adi->setFocus();
    EXPECT_TRUE(
        reportOf([&] { QTest::keyClick(window.Adi, Qt::Key_F2); }, check("APuantajEksikCalisma.fr3")));
    // Each of the three prints asks for the right again.
    EXPECT_EQ(session.checked(), QStringList({"RAPOR", "RAPOR", "RAPOR"}));
}

TEST_F(TimesheetBrowserTest, ALongListIsReadAsItScrollsAndPrintedWhole)
{
    // Cards 1000 to 1399 get one row each on the 3rd, with a time in the first item only.
    dmod().runAction([&](Transaction& t) {
        Statement insert(t,
                         "insert into PUANTAJ (PKNO, TARIH, GIRIS, SAAT1) values (?, ?, '08:00', '01:00')");
        for (int i = 0; i < 400; ++i)
            insert.bindAll({QString::number(1000 + i), d2}).execute();
    });
    // The 400 rows added here and the seven of the fixture.
    const int listedRows = 407;
    TDegeF window(context);
    window.show();
    march(window);
    EXPECT_EQ(window.DBGrid1->rowCount(), ListRows::kPageRows);
    // Each scroll to the end has the next page read. The limit of ten rounds lets the test fail
    // instead of running on when no more rows come.
    for (int i = 0; i < 10 && window.DBGrid1->rowCount() < listedRows; ++i) {
        window.DBGrid1->scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(window.DBGrid1->rowCount(), listedRows);
    // In date order the last row is card 2 on the 5th, behind all the added ones of the 3rd.
    EXPECT_EQ(window.listedValue(listedRows - 1, "PKNO").toString(), "2"); // the 5th

    window.cbSiralama->setCurrentIndex(int(TimesheetList::Order::NameDate));
    // A new order starts again with the first page, so the report below cannot take its rows from
    // the grid alone.
    EXPECT_EQ(window.DBGrid1->rowCount(), ListRows::kPageRows);
    EXPECT_TRUE(reportOf([&] { window.dxButton2Click(); },
                         [&](TfrmReportView& report) {
                             EXPECT_EQ(QApplication::overrideCursor(), nullptr);
                             EXPECT_EQ(report.report().master()->rowCount(), listedRows);
                             // the items' times of every row
                             EXPECT_EQ(report.report().detail()->rowCount(), 400 + 3);
                         }));

    // Let go of its snapshot, the list prints the rows as listed by their keys, in list order:
    // not a row changed or deleted since, nor one added.
    QStringList cards;
    // Reads every page first, so that the cards noted below cover the whole list and not just its
    // first page.
    window.DBGrid1->readUpTo(listedRows);
    for (int r = 0; r < listedRows; ++r)
        cards << window.listedValue(r, "PKNO").toString();
    // One row changed, one deleted and one added, all after the list was read and before it lets
    // go of its snapshot.
    run("update PUANTAJ set GIRIS = '09:00' where PKNO = '1000'");
    run("delete from PUANTAJ where PKNO = '1001'");
    run("insert into PUANTAJ (PKNO, TARIH, GIRIS, SAAT1) values ('2000', ?, '08:00', '01:00')", {d2});
    ASSERT_TRUE(window.DBGrid1->letGoNow());
    // The changed row goes as well as the deleted one, and card 2000 is not expected, which leaves
    // 405 cards. Each of the two had one row, so removing one entry is enough.
    cards.removeOne("1000");
    cards.removeOne("1001");
    EXPECT_TRUE(reportOf([&] { window.dxButton2Click(); },
                         [&](TfrmReportView& report) {
                             const ReportDataset& master = *report.report().master();
                             QStringList printed;
                             for (int r = 0; r < master.rowCount(); ++r)
                                 printed << master.value(r, "PKNO").toString();
                             EXPECT_EQ(printed, cards);
                             // The key serves to find the rows again and must not reach the report
                             // as a column.
                             EXPECT_FALSE(master.hasColumn("DB_KEY"));
                             // Both missing rows had one item time, so 401 remain.
                             EXPECT_EQ(report.report().detail()->rowCount(), 400 + 3 - 2);
                         }));
}

TEST_F(TimesheetBrowserTest, WithoutTheReportRightNothingPrintsAndTheListStays)
{
    session.deny("RAPOR");
    TDegeF window(context);
    march(window);
    // The refusal comes before any report window, so the work is never called and can stay empty.
    EXPECT_FALSE(reportOf([&] { window.dxButton2Click(); }, [](TfrmReportView&) {}));
    EXPECT_EQ(lastCaption(), "Yetki Kısıtlaması");
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 7);
}

class TimesheetBrowserWithoutItemsTest : public RegisterTest {};

TEST_F(TimesheetBrowserWithoutItemsTest, ShowsOnlyTheFixedAndClosingColumns)
{
    TDegeF window(context);
    // The six fixed and nine closing columns, with nothing between them where the items would
    // stand.
    EXPECT_EQ(captions(*window.DBGrid1),
              QStringList({"Kart No", "Adı", "Soyadı", "Tarih", "Giriş", "Çıkış", "Dvms.", "Geç", "Eksik",
                           "Erk.", "D.Ceza", "Geç C.", "Ek.Cz.", "Er.Cz.", "SSK"}));
    // no overtime item: both overtime kinds list every row
    run("insert into PUANTAJ (PKNO, TARIH) values ('1', ?)", {QDate::currentDate()});
    // The row for today was added after the window had opened, so each change of the kind has to
    // read the list again to find it.
    for (auto kind : {TimesheetList::Kind::Overtime, TimesheetList::Kind::NoOvertime}) {
        window.Durum->setCurrentIndex(int(kind));
        EXPECT_EQ(window.DBGrid1->rowCount(), 1);
    }
}

class TimesheetSummaryWindowTest : public TimesheetReportsTest {};

TEST_F(TimesheetSummaryWindowTest, OpensWithTheDepartmentAndTheCurrentMonth)
{
    TfPuanOzet window(context);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window.windowTitle(), "Özet Puantaj Rapor Seçenekleri");
    EXPECT_EQ(window.cbGruplandirma->currentText(), "Bölüm");
    EXPECT_EQ(window.DateTimePicker1->date(), QDate(today.year(), today.month(), 1));
    // The last day is worked out from the month's length: in February 2026 the two fields would
    // show the 1st and the 28th.
    EXPECT_EQ(window.DateTimePicker2->date(), QDate(today.year(), today.month(), today.daysInMonth()));
}

TEST_F(TimesheetSummaryWindowTest, PreviewShowsTheCountsOfTheChosenGrouping)
{
    // The first number is the position in the grouping box, the last the count rows from the 2nd
    // to the 5th: six by group, five by department and five by company.
    const struct {
        int grouping;
        const char* title;
        int rows;
    } cases[] = {{0, "Grup Adı", 6}, {1, "Bölüm Adı", 5}, {5, "Firma Adı", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new window for each case, so nothing carries over from the grouping before.
        TfPuanOzet window(context);
        window.DateTimePicker1->setDate(d1);
        window.DateTimePicker2->setDate(d3);
        window.cbGruplandirma->setCurrentIndex(c.grouping);
        EXPECT_TRUE(reportOf([&] { QTest::mouseClick(window.dxButton1, Qt::LeftButton); },
                             [&](TfrmReportView& report) {
                                 EXPECT_TRUE(report.report().path().endsWith("Report/OzetPuantaj.fr3"));
                                 EXPECT_EQ(report.report().variables().value("Gruplama").toString(),
                                           QString::fromUtf8(c.title));
                                 // A failed ASSERT leaves only this function; the report window is
                                 // still closed afterwards and the next case runs.
                                 ASSERT_TRUE(report.report().master());
                                 EXPECT_EQ(report.report().master()->rowCount(), c.rows);
                                 ASSERT_TRUE(report.report().detail());
                                 // Each count row brings all three items, even those counted 0: 18
                                 // detail rows by group, 15 by department or company.
                                 EXPECT_EQ(report.report().detail()->rowCount(), c.rows * 3); // three items
                             }));
    }
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(TimesheetSummaryWindowTest, PreviewFollowsTheCardRangeAsText)
{
    TfPuanOzet window(context);
    window.DateTimePicker1->setDate(d1);
    window.DateTimePicker2->setDate(d3);
    window.filter->MaskEdit1->setText("1");
    window.filter->MaskEdit2->setText("2");
    EXPECT_TRUE(reportOf([&] { window.dxButton1Click(); },
                         [&](TfrmReportView& report) {
                             const ReportDataset* rows = report.report().master();
                             ASSERT_TRUE(rows);
                             qint64 present = 0;
                             for (int r = 0; r < rows->rowCount(); ++r)
                                 present += rows->value(r, "MEVC").toLongLong();
                             // Cards 1 and 2 have two rows each and card 10 has one. Compared as
                             // numbers, 10 would lie outside 1 to 2 and only four would be left.
                             EXPECT_EQ(present, 5); // cards 1, 10 and 2
                         }));
}

TEST_F(TimesheetSummaryWindowTest, AFailingQueryShowsTheErrorAndNoReport)
{
    // an item whose timesheet columns are missing
    run("insert into BORDRO (KOD, AD) values (9, 'Eksik Alan')");
    TfPuanOzet window(context);
    // The statement for the counts names the columns of every item, so it fails on this one. The
    // error ends in a single message, and no report window opens on missing data.
    EXPECT_FALSE(reportOf([&] { window.dxButton1Click(); }, [](TfrmReportView&) {}));
    EXPECT_EQ(messages.shown().size(), 1);
}

} // namespace

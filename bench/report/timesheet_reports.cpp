/*
 * Presses the report button of the timesheet list or the summary window and prints how long the
 * pages take and how much memory the process holds. run() prepares the database copy, the engine
 * root and the session, then calls runTimesheet() or runSummary(). Both first time the database
 * read by itself and hand that figure to press(), so that the report's own share of the wait can
 * be told apart. press() watches for the report window from a timer while the button's handler is
 * still running, and useReportWindow() works that window from inside the timer's callback.
 * closed() then reports the memory, with resetPeak() called before the first press of each list.
 */
#include "bench/report/timesheet_reports.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <limits>

#include "attendance/records/entry_exit_window.h"
#include "bench/support/bench_options.h"
#include "bench/support/database_copy.h"
#include "bench/support/peak_memory.h"
#include "bench/support/report_bench_root.h"
#include "bench/support/scratch_suite.h"
#include "bench/support/window_bench.h"
#include "core/data/data_module.h"
#include "core/db/firebird_client.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/report/report_window.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/reports/timesheet_browser.h"
#include "payroll/reports/timesheet_list_query.h"
#include "payroll/reports/timesheet_summary_query.h"
#include "payroll/reports/timesheet_summary_window.h"

namespace {

// Both ends go into the windows' date fields and also into the summary's separate query, so the
// timed read and the report cover the same days.
const QDate kFirst(2000, 1, 1);
const QDate kLast(2099, 12, 31);
// Megabytes. A missed goal changes the printed verdict but not the exit code.
constexpr double kMemoryGoal = 500;
// Seconds, measured from the first row and not from the press: a first page at 3.2 s with the
// first row at 2.5 s counts as 0.7 s and meets it.
constexpr double kFirstPageGoal = 1.0;

// The values reach printf without conversion, so a QString has to go through qPrintable(), whose
// temporary buffer lasts until the call ends. Flushing each line keeps progress visible when the
// output goes to a pipe or a file.
void print(const char* format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

// The condition is tested again after each batch of events. Since events are handled here, timers
// and handlers can run in the middle of the wait.
void waitWhile(const std::function<bool()>& busy)
{
    QTimer tick; // wakes the loop now and then where nothing else does
    tick.start(20);
    while (busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Seconds until a statement gives its first row, in a transaction of its own.
double firstRowSeconds(TDmod& dmod, const QString& sql, const QVariantList& values)
{
    return dmod.runAction(
        [&](Transaction& t) {
            // The transaction already exists when the clock starts, so its start is not counted,
            // while constructing the statement, binding, executing and one fetch are. The result
            // of fetch() is not looked at: an empty list gives the time taken to find that out.
            QElapsedTimer timer;
            timer.start();
            Statement statement(t, sql);
            statement.bindAll(values);
            statement.execute();
            statement.fetch();
            return double(timer.nsecsElapsed()) / 1e9;
        },
        TransactionOptions::readOnly());
}

// The report window, once it is open: its first page, the report prepared, its last page;
// then it is closed.
void useReportWindow(TfrmReportView& window, const QElapsedTimer& sincePressed, double firstRow)
{
    // Testing isBusy() as well ends the wait for a report that finishes without a page.
    waitWhile([&] { return window.pageCount() == 0 && window.isBusy(); });
    const double first = double(sincePressed.nsecsElapsed()) / 1e9;
    print("  first page after %.2f s (%.2f s after the first row) [goal < %.0f s after it: %s]\n", first,
          first - firstRow, kFirstPageGoal, first - firstRow < kFirstPageGoal ? "met" : "NOT met");
    waitWhile([&] { return window.isBusy(); });
    const double peak = peakMegabytes();
    print("  prepared after %.1f s: %d pages, peak %.0f MB [goal < %.0f MB: %s]\n",
          double(sincePressed.nsecsElapsed()) / 1e9, window.pageCount(), peak, kMemoryGoal,
          peak < kMemoryGoal ? "met" : "NOT met");
    window.bsSkinSpeedButton9Click();
    // Lets events queued by the first button, such as repaints, run before the window is closed.
    QApplication::processEvents();
    window.bsSkinSpeedButton14Click();
}

// The button pressed; the report window is used as soon as it is open.
void press(const std::function<void()>& button, double firstRow)
{
    // The driver and the clock are locals captured by reference, so the window must appear while
    // button() is still running an event loop. If button() returns earlier, the driver is
    // destroyed and nothing is measured.
    QElapsedTimer sincePressed;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<TfrmReportView*>(w); view && view->isVisible()) {
                // Stopped first because useReportWindow() handles events itself: a further timeout
                // would find the same visible window and start on it a second time.
                driver.stop();
                useReportWindow(*view, sincePressed, firstRow);
                return;
            }
        }
    });
    driver.start();
    sincePressed.start();
    button();
}

// Within one list the peak is not reset between reports, so the figure after the third report is
// the highest of all three.
void closed()
{
    QApplication::processEvents(); // what waits for the handler's end, the memory given back
    QApplication::processEvents();
    const double peak = peakMegabytes();
    print("  closed: %.0f MB resident; peak since listed %.0f MB [goal < %.0f MB: %s]\n", residentMegabytes(),
          peak, kMemoryGoal, peak < kMemoryGoal ? "met" : "NOT met");
}

// The morning's earlier work: the entry/exit list of the whole range scrolled to its end, left
// alone until it let go of its snapshot, printed and closed.
void morning(AppContext& context)
{
    Tgiriscikisf list(context);
    list.DateTimePicker1->setDate(kFirst);
    list.DateTimePicker2->setDate(kLast);
    list.show();
    QElapsedTimer timer;
    timer.start();
    // One below the largest int, so a row number past the end of the list that can still be
    // increased by one without overflow.
    list.DBGrid1->readUpTo(std::numeric_limits<int>::max() - 1);
    list.DBGrid1->scrollToBottom();
    QApplication::processEvents();
    const bool letGo = list.DBGrid1->letGoNow();
    print("morning: the entry/exit list of %d rows scrolled to its end in %.1f s%s; %.0f MB resident\n",
          list.DBGrid1->rowCount(), double(timer.nsecsElapsed()) / 1e9, letGo ? " and let go" : "",
          residentMegabytes());
    print(" its report:\n");
    // No statement is timed beforehand here, so with 0 the first page is judged on the whole time
    // since the press.
    press([&] { list.bsSkinButton6Click(); }, 0);
    // Hidden but not yet destroyed: the list lives until this function returns, so the memory
    // closed() prints still includes it.
    list.hide();
    closed();
}

void runTimesheet(AppContext& context, const QStringList& templates, int reports, bool afterMorning)
{
    if (afterMorning)
        morning(context);
    const QList<PayrollField> fields = PayrollFields::list(context.dmod);
    const TimesheetList::OvertimeConditions overtime = TimesheetList::overtimeConditions(fields);
    TDegeF list(context);
    list.show();
    list.Bastarih->setDate(kFirst);
    list.Bittarih->setDate(kLast);
    for (const QString& name : templates) {
        // The position in reportTemplates() encodes both choices, nine kinds to each order:
        // position 13 gives order 13 / 9 = 1 and kind 13 % 9 = 4. An unknown name gives -1 and is
        // skipped before the division.
        const int at = int(TimesheetList::reportTemplates().indexOf(name));
        if (at < 0) {
            print("%s: no such timesheet template\n", qPrintable(name));
            continue;
        }
        const auto order = TimesheetList::Order(at / 9);
        const auto kind = TimesheetList::Kind(at % 9);
        list.cbSiralama->setCurrentIndex(int(order));
        list.Durum->setCurrentIndex(int(kind));
        list.KartnoChange();
        QApplication::processEvents();
        // Read only after both boxes are set and the change is handled, so the statement timed
        // below has the same conditions and order as the list on the screen.
        TimesheetList::Filter filter = list.listFilter();
        const SqlCondition where = TimesheetList::listCondition(filter, overtime);
        const double firstRow =
            firstRowSeconds(context.dmod, TimesheetList::listStatement(where, filter.order), where.values);
        // Without --morning the first operand is false and letGoNow() is not called at all.
        if (afterMorning && list.DBGrid1->letGoNow())
            print("the list left alone let go of its snapshot; %.0f MB resident\n", residentMegabytes());
        resetPeak(); // what earlier reports left behind stays in the peak, as it does for a clerk
        print("%s (%s, %s), listed: %.0f MB resident; the list statement's first row after %.2f s\n",
              qPrintable(name), qPrintable(TimesheetList::orderCaptions().value(int(order))),
              qPrintable(TimesheetList::kindCaptions().value(int(kind))), residentMegabytes(), firstRow);
        for (int r = 1; r <= reports; ++r) {
            print(" report %d:\n", r);
            press([&] { list.dxButton2Click(); }, firstRow);
            closed();
        }
    }
    list.hide();
}

void runSummary(AppContext& context, int reports)
{
    TfPuanOzet window(context);
    window.show();
    window.DateTimePicker1->setDate(kFirst);
    window.DateTimePicker2->setDate(kLast);
    QApplication::processEvents();
    // The counts are read whole before the window opens: their first row is the query's.
    const TimesheetSummary::Query query{
        kFirst, kLast, TimesheetSummary::groupingUnit(window.cbGruplandirma->currentIndex()), {}};
    QElapsedTimer timer;
    timer.start();
    // Only the number of rows is kept. The time of this whole read later stands in for the first
    // row's time in press().
    const int rows = TimesheetSummary::rows(context.dmod, query).rowCount();
    const double read = double(timer.nsecsElapsed()) / 1e9;
    resetPeak();
    print("OzetPuantaj (%s), %d rows of counts read in %.2f s; %.0f MB resident\n",
          qPrintable(TimesheetSummary::groupingTitle(query.grouping)), rows, read, residentMegabytes());
    for (int r = 1; r <= reports; ++r) {
        print(" report %d:\n", r);
        press([&] { window.dxButton1Click(); }, read);
        closed();
    }
    window.hide();
}

int run(const QStringList& args)
{
    // Declared before dmod, as is ownRoot below, so that if an exception leaves this function the
    // data module is destroyed before the copy and the temporary folder.
    const DatabaseCopy database(args);
    // Any other value, or no --list at all, selects the timesheet list.
    const bool summary = textOption(args, "--list") == QLatin1String("summary");
    const QString templatesText = textOption(args, "--templates");
    const QStringList templates =
        (templatesText.isEmpty() ? QStringLiteral("TPuantajGenel,APuantajDevamsizlik,BPuantajMesaiKalan")
                                 : templatesText)
            .split(u',');
    // Text that is not a number becomes 0 through toInt(), and the report loops then do not run;
    // without the option one report is made.
    const int reports = intOption(args, "--reports", 1);

    QTemporaryDir ownRoot;
    const QString root =
        reportBenchRoot(args, ownRoot,
                        TimesheetList::reportTemplates()
                            << QStringLiteral("OzetPuantaj") << QStringLiteral("GirisCikisTarih"));
    // Has to come before connect(), which uses the engine prepared here.
    FirebirdClient::prepareEmbeddedEngine(root);
    ConsoleMessages messages(MessageService::Answer::Yes);
    BenchSession session;
    TDmod dmod;
    dmod.connect(database.path(), administratorLogin(root));
    AppContext context{dmod, messages, session, root, {}};
    print("%lld timesheet rows; %.0f MB resident before the window\n",
          dmod.readValue(QStringLiteral("select count(*) from PUANTAJ")).toLongLong(), residentMegabytes());
    if (summary)
        runSummary(context, reports);
    else
        runTimesheet(context, templates, reports, args.contains(QStringLiteral("--morning")));
    dmod.disconnect();
    // A message shown during the run makes the exit code 1, even though it was answered and the
    // reports went on.
    return messages.shown == 0 ? 0 : 1;
}

} // namespace

int runTimesheetReports(const QStringList& args)
{
    return runPrintingFailure(run, args);
}

/*
 * Drives the entry/exit list window over a database and measures what its reports cost. run()
 * opens the list once for the whole date range, lists it in the chosen orders and has pressRapor()
 * press the report button as often as asked. The press is expected to keep the event loop running
 * until the report window is closed, so a timer started beforehand finds that window and
 * useReportWindow() works it from inside the press. Peak memory is reset once per order, after
 * listing, so the figures of later reports include the earlier ones of that order.
 */
#include "bench/report/entry_exit_reports.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "attendance/records/entry_exit_list.h"
#include "attendance/records/entry_exit_window.h"
#include "bench/support/bench_options.h"
#include "bench/support/database_copy.h"
#include "bench/support/peak_memory.h"
#include "bench/support/report_bench_root.h"
#include "bench/support/scratch_suite.h"
#include "bench/support/window_bench.h"
#include "core/data/data_module.h"
#include "core/db/firebird_client.h"
#include "core/report/report_window.h"
#include "core/ui/date_field.h"

namespace {

// Records dated outside 2000-01-01 to 2099-12-31 would not be listed, though the count printed at
// the start takes in the whole table.
const QDate kFirst(2000, 1, 1);
const QDate kLast(2099, 12, 31);
// Serves to collect the template names for the bench root. The listing loop in run() spells out
// the orders again, so a new order belongs in both places and in orderName().
constexpr EntryExitList::Order kOrders[] = {EntryExitList::Order::DateTimeCard,
                                            EntryExitList::Order::NameDateTime,
                                            EntryExitList::Order::DepartmentDateTime};
// The memory goal is strict and the page goal inclusive: a peak of exactly 500 MB misses, exactly
// 300 pages a second meets.
constexpr double kMemoryGoal = 500;
constexpr double kPagesPerSecondGoal = 300;

void print(const char* format, auto... values)
{
    std::printf(format, values...);
    // Flushed at once, because stdout is fully buffered when it goes to a file or pipe and
    // progress would otherwise show up late.
    std::fflush(stdout);
}

// The peak is the one since the last resetPeak(), not of this step alone. 9,000 pages in 25 s give
// 360 pages/s, which is judged where pagesGoal is set.
void printPeak(const char* step, double seconds, int pages, bool pagesGoal)
{
    const double peak = peakMegabytes();
    print("  %-9s %7.1f s %7d pages %6.0f pages/s  peak %5.0f MB  [goal < %.0f MB: %s]", step, seconds, pages,
          pages / seconds, peak, kMemoryGoal, peak < kMemoryGoal ? "met" : "NOT met");
    if (pagesGoal)
        print("  [goal >= %.0f pages/s: %s]", kPagesPerSecondGoal,
              pages / seconds >= kPagesPerSecondGoal ? "met" : "NOT met");
    print("\n");
}

// Messages are printed; a file asked for is the one given; questions are answered Yes.
class FileMessages : public ConsoleMessages {
public:
    explicit FileMessages(QString file) : ConsoleMessages(Answer::Yes), m_file(std::move(file)) {}
    QString saveFileName(const QString&, const QString&, const QString&) override { return m_file; }

private:
    QString m_file;
};

void waitWhile(const std::function<bool()>& busy)
{
    QTimer tick; // wakes the loop now and then where nothing else does
    tick.start(20);
    while (busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// In the report window, once it is open: the report prepared, its PDF, its printing; then the
// window is closed.
void useReportWindow(TfrmReportView& window, const QStringList& steps, const QString& printed,
                     const QElapsedTimer& sinceRapor)
{
    // Being idle ends the wait too, so a report that finishes without a page does not hold the run
    // here.
    waitWhile([&] { return window.pageCount() == 0 && window.isBusy(); });
    print("  first page after %.2f s\n", double(sinceRapor.nsecsElapsed()) / 1e9);
    waitWhile([&] { return window.isBusy(); });
    const int pages = window.pageCount();
    printPeak("prepared", double(sinceRapor.nsecsElapsed()) / 1e9, pages, false);
    QElapsedTimer step;
    if (steps.contains(QLatin1String("pdf"))) {
        step.start();
        window.bsSkinSpeedButton12Click();
        waitWhile([&] { return window.isBusy(); });
        printPeak("PDF", double(step.nsecsElapsed()) / 1e9, pages, true);
    }
    if (steps.contains(QLatin1String("print"))) {
        // Stands in for the print dialog: it directs the printer to a PDF file and returns true
        // for an accepted dialog, so nobody has to answer.
        window.setPrintDialog([&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        step.start();
        window.bsSkinSpeedButton10Click();
        waitWhile([&] { return window.isBusy(); });
        printPeak("printing", double(step.nsecsElapsed()) / 1e9, pages, true);
    }
    window.bsSkinSpeedButton14Click();
}

// "Rapor" pressed in the list; the report window is used as soon as it is open.
void pressRapor(Tgiriscikisf& list, const QStringList& steps, const QString& printed)
{
    QElapsedTimer sinceRapor;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<TfrmReportView*>(w); view && view->isVisible()) {
                // Stopped before the window is used: useReportWindow() runs the event loop itself,
                // and a timer still ticking would start the same steps again inside it.
                driver.stop();
                useReportWindow(*view, steps, printed, sinceRapor);
                return;
            }
        }
    });
    driver.start();
    sinceRapor.start();
    // driver and sinceRapor are locals that the timer's lambda uses by reference, so the whole use
    // of the report window has to happen within this call.
    list.bsSkinButton6Click();
}

const char* orderName(EntryExitList::Order order)
{
    switch (order) {
    case EntryExitList::Order::DateTimeCard:
        break;
    case EntryExitList::Order::NameDateTime:
        return "name";
    case EntryExitList::Order::DepartmentDateTime:
        return "department";
    }
    return "date";
}

int run(const QStringList& args)
{
    // Declared first and so destroyed last, after the data module that is connected to its path.
    const DatabaseCopy database(args);
    const QString& path = database.path();
    const QString ordersText = textOption(args, "--orders");
    const QStringList orders =
        (ordersText.isEmpty() ? QStringLiteral("date,name,department") : ordersText).split(u',');
    const QString stepsText = textOption(args, "--steps");
    const QStringList steps =
        (stepsText.isEmpty() ? QStringLiteral("window,pdf,print") : stepsText).split(u',');
    const int reports = intOption(args, "--reports", 2);

    QTemporaryDir ownRoot;
    QStringList templates;
    for (const EntryExitList::Order order : kOrders)
        templates << EntryExitList::reportTemplate(order);
    const QString root = reportBenchRoot(args, ownRoot, templates);
    const QString folder = textOption(args, "--folder").isEmpty() ? root + QStringLiteral("/Temp")
                                                                  : textOption(args, "--folder");
    const QString pdf = QDir(folder).filePath(QStringLiteral("GirisCikis.pdf"));
    const QString printed = QDir(folder).filePath(QStringLiteral("yazdir.pdf"));
    FirebirdClient::prepareEmbeddedEngine(root);
    FileMessages messages(pdf);
    BenchSession session;
    TDmod dmod;
    dmod.connect(path, administratorLogin(root));
    AppContext context{dmod, messages, session, root, {}};
    print("%lld entry/exit records; %.0f MB resident before the list\n",
          dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong(), residentMegabytes());
    {
        // The inner scope destroys the list window before the data module is disconnected.
        Tgiriscikisf list(context);
        list.show();
        list.DateTimePicker1->setDate(kFirst);
        list.DateTimePicker2->setDate(kLast);
        // The sequence is fixed here and --orders merely selects from it: "name,date" still runs
        // date first.
        for (const EntryExitList::Order order :
             {EntryExitList::Order::DateTimeCard, EntryExitList::Order::NameDateTime,
              EntryExitList::Order::DepartmentDateTime}) {
            if (!orders.contains(QLatin1String(orderName(order))))
                continue;
            // The enum's value is used as the combo box index, so both have to keep the same
            // sequence.
            list.cbSiralama->setCurrentIndex(int(order));
            list.dxButton1Click();
            QApplication::processEvents();
            resetPeak(); // what earlier reports left behind stays in the peak, as it does for a clerk
            print("order by %s (%s), listed: %.0f MB resident\n", orderName(order),
                  qPrintable(EntryExitList::reportTemplate(order)), residentMegabytes());
            for (int r = 1; r <= reports; ++r) {
                print(" report %d:\n", r);
                pressRapor(list, steps, printed);
                QApplication::processEvents(); // what waits for the handler's end
                const double peak = peakMegabytes();
                print("  closed: %.0f MB resident; peak since listed %.0f MB [goal < %.0f MB: %s]\n",
                      residentMegabytes(), peak, kMemoryGoal, peak < kMemoryGoal ? "met" : "NOT met");
            }
        }
        list.hide();
    }
    dmod.disconnect();
    // A message shown during the run turns the exit code to 1, even if the reports were all
    // completed.
    return messages.shown == 0 ? 0 : 1;
}

} // namespace

int runEntryExitReports(const QStringList& args)
{
    return runPrintingFailure(run, args);
}

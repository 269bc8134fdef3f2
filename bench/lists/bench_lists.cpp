// The long lists in their real windows, on the offscreen platform, over a large database such
// as bench_database makes:
//
//   bench_lists --database FILE [--root DIR] [--in-place] [--no-scroll]
//
// works on a copy of FILE made beside it (unless --in-place) and prints, each beside its goal:
// the time until the first rows of the entry/exit list and of the timesheet browser are on the
// screen over the whole range, in each order; the peak resident memory once the list was
// scrolled to its end (not with --no-scroll); and the time of "Listedekileri Sil" over 50,000 listed records
// (the records of the cards 1001 to 1250 that bench_database writes).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <functional>

#include "attendance/records/entry_exit_window.h"
#include "bench/support/bench_options.h"
#include "bench/support/database_copy.h"
#include "bench/support/peak_memory.h"
#include "bench/support/scratch_suite.h"
#include "bench/support/window_bench.h"
#include "core/data/data_module.h"
#include "core/data/schema_upgrade.h"
#include "core/db/firebird_client.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/row_grid.h"
#include "payroll/reports/timesheet_browser.h"
#include "personnel/register/personnel_browser.h"

namespace {

const QDate kFirst(2000, 1, 1);
const QDate kLast(2099, 12, 31);
constexpr double kFirstRowsGoal = 0.5;
constexpr double kMemoryGoal = 300;
constexpr double kDeleteGoal = 3.0;

void print(const char* format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

// Seconds until the grid, after the action, has painted its rows.
double secondsToRowsOnScreen(QTableView& grid, const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    grid.viewport()->grab();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Scrolls the grid to the end of its list as a clerk holding Ctrl+End would; answers the rows.
int scrollToTheEnd(QTableView& grid)
{
    for (;;) {
        const int before = grid.model()->rowCount();
        grid.scrollToBottom();
        QApplication::processEvents();
        grid.viewport()->grab();
        if (grid.model()->rowCount() == before && !grid.model()->canFetchMore({}))
            return before;
    }
}

bool g_scroll = true;

void listFigures(const char* name, QTableView& grid, const std::function<void()>& show,
                 const std::function<void(int)>& order)
{
    resetPeak();
    const double first = secondsToRowsOnScreen(grid, show);
    print("%s, whole range, order 1: first rows on screen %.3f s (goal %.1f s)\n", name, first,
          kFirstRowsGoal);
    QElapsedTimer timer;
    timer.start();
    const int rows = g_scroll ? scrollToTheEnd(grid) : grid.model()->rowCount();
    print(
        "%s: %d rows scrolled through in %.1f s; peak resident memory %.0f MB (goal %.0f MB), now %.0f MB\n",
        name, rows, double(timer.nsecsElapsed()) / 1e9, peakMegabytes(), kMemoryGoal, residentMegabytes());
    for (int o : {1, 2}) {
        const double seconds = secondsToRowsOnScreen(grid, [&] { order(o); });
        print("%s, whole range, order %d: first rows on screen %.3f s (goal %.1f s)\n", name, o + 1, seconds,
              kFirstRowsGoal);
    }
    order(0);
}

int run(const QStringList& args)
{
    const QString source = textOption(args, "--database");
    if (source.isEmpty()) {
        std::fprintf(stderr, "bench_lists --database FILE [--root DIR] [--in-place]\n");
        return 2;
    }
    const DatabaseCopy database(args);
    const QString& path = database.path();
    g_scroll = !args.contains(QStringLiteral("--no-scroll"));
    const EngineRoot root(args);
    TDmod dmod;
    dmod.connect(path, root.login());
    QElapsedTimer indexTime;
    indexTime.start();
    const QStringList made = addMissingSchemaObjects(dmod);
    if (!made.isEmpty())
        print("made %s in %.1f s\n", qPrintable(made.join(QStringLiteral(", "))),
              double(indexTime.nsecsElapsed()) / 1e9);
    QDir(root.path()).mkpath(QStringLiteral("Temp"));
    // "Listedekileri Sil" is answered Yes.
    BenchContext bench(dmod, root.path(), MessageService::Answer::Yes);
    print("%lld entry/exit records, %lld timesheet rows\n",
          dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong(),
          dmod.readValue(QStringLiteral("select count(*) from PUANTAJ")).toLongLong());

    {
        Tgiriscikisf list(bench.context);
        list.DateTimePicker1->setDate(kFirst);
        list.DateTimePicker2->setDate(kLast);
        listFigures(
            "entry/exit list", *list.DBGrid1, [&] { list.show(); },
            [&](int order) {
                list.cbSiralama->setCurrentIndex(order);
                list.dxButton1Click();
            });
        list.MaskEdit1->setText(QStringLiteral("1001"));
        list.MaskEdit2->setText(QStringLiteral("1001"));
        print("entry/exit list, whole range, one card: first rows on screen %.3f s (goal %.1f s)\n",
              secondsToRowsOnScreen(*list.DBGrid1, [&] { list.dxButton1Click(); }), kFirstRowsGoal);
        list.MaskEdit1->clear();
        list.MaskEdit2->clear();

        const auto deleteListed = [&](const char* what) {
            list.dxButton1Click();
            const qint64 before = dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong();
            QElapsedTimer timer;
            timer.start();
            list.btnListeSilClick();
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            const qint64 after = dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong();
            print("\"Listedekileri Sil\" of %lld listed records (%s): %.2f s (goal %.1f s)\n", before - after,
                  what, seconds, kDeleteGoal);
        };
        // The last days that hold 50,000 records, as a clerk clears a period.
        const QDate lastDay = dmod.readValue(QStringLiteral("select max(GTARIH) from GIRCIK")).toDate();
        QDate firstDay = lastDay;
        while (dmod.readValue(QStringLiteral("select count(*) from GIRCIK where GTARIH between ? and ?"),
                              {firstDay, lastDay})
                   .toLongLong() < 50000)
            firstDay = firstDay.addDays(-1);
        list.DateTimePicker1->setDate(firstDay);
        list.DateTimePicker2->setDate(lastDay);
        deleteListed("the last days");
        // Every record of 250 persons, spread over the whole table.
        list.DateTimePicker1->setDate(kFirst);
        list.DateTimePicker2->setDate(kLast);
        list.MaskEdit1->setText(QStringLiteral("1001"));
        list.MaskEdit2->setText(QStringLiteral("1250"));
        deleteListed("cards 1001 to 1250");
        list.hide();
    }
    {
        TPersonelF browser(bench.context);
        const double seconds = secondsToRowsOnScreen(*browser.DBGrid1, [&] { browser.show(); });
        print("personnel browser, %d persons: first rows on screen %.3f s (goal %.1f s)\n",
              browser.DBGrid1->rowCount(), seconds, kFirstRowsGoal);
        browser.hide();
    }
    {
        TDegeF browser(bench.context);
        browser.show();
        browser.Bastarih->setDate(kFirst);
        listFigures(
            "timesheet browser", *browser.DBGrid1, [&] { browser.Bittarih->setDate(kLast); },
            [&](int order) { browser.cbSiralama->setCurrentIndex(order); });
        print(
            "timesheet browser, whole range, one card: first rows on screen %.3f s (goal %.1f s)\n",
            secondsToRowsOnScreen(*browser.DBGrid1, [&] { browser.Kartno->setText(QStringLiteral("1001")); }),
            kFirstRowsGoal);
    }
    dmod.disconnect();
    return bench.messages.shown == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

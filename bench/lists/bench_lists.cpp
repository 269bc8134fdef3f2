// The long lists in their real windows, on the offscreen platform, over a large database such
// as bench_database makes:
//
//   bench_lists --database FILE [--root DIR] [--in-place] [--no-scroll] [--server] [--delete-all]
//
// works on a copy of FILE made beside it (unless --in-place) and prints, each beside its goal:
// the first press of each order of the entry/exit list and of the timesheet browser over the
// whole range, each in a fresh process of this program (nothing warm: the engine's caches, its
// metadata, the statements); then in one process the time until the first rows are on the
// screen in each order, the time and the peak resident memory of scrolling to the end of the
// list and the time of scrolling back to its top a list page at a time (not with --no-scroll);
// and the time of "Listedekileri Sil" over 50,000 listed records (the records of the cards 1001
// to 1250 that bench_database writes), with the longest time the window's event loop waited;
// with --delete-all, also over the whole range, stopped at its half and then to its end. With
// --server every connection goes through the Firebird server on 127.0.0.1 that
// scripts/firebird_server.sh runs (its port and SYSDBA password from TULVANEX_FB_PORT and
// TULVANEX_FB_SERVER_PASSWORD):
//
//   scripts/firebird_server.sh run build-bench/bench/lists/bench_lists --database FILE --server
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>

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
#include "core/data/list_rows.h"
#include "core/data/schema_upgrade.h"
#include "core/db/firebird_client.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/long_run_progress.h"
#include "core/ui/row_grid.h"
#include "payroll/reports/timesheet_browser.h"
#include "personnel/register/personnel_browser.h"

namespace {

const QDate kFirst(2000, 1, 1);
const QDate kLast(2099, 12, 31);
constexpr double kFirstRowsGoal = 0.5;
constexpr double kMemoryGoal = 300;
constexpr double kDeleteGoal = 3.0;
const char* const kEntryExit = "entry/exit list";
const char* const kTimesheet = "timesheet browser";

void print(const char* format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// How the benchmark reaches the database: the embedded engine on the file, or with --server
// the Firebird server of scripts/firebird_server.sh on 127.0.0.1 as its SYSDBA.
struct Connection {
    Connection(const QStringList& args, const QString& path, const EngineRoot& root)
        : server(args.contains(QStringLiteral("--server")))
    {
        if (!server) {
            string = path;
            login = root.login();
            return;
        }
        const QString port = qEnvironmentVariable("TULVANEX_FB_PORT", QStringLiteral("3050"));
        string = QStringLiteral("127.0.0.1/") + port + u':' + path;
        login = ConnectOptions()
                    .user(QStringLiteral("SYSDBA"))
                    .password(qEnvironmentVariable("TULVANEX_FB_SERVER_PASSWORD"));
    }
    // "embedded" or "server".
    const char* name() const { return server ? "server" : "embedded"; }

    bool server;
    QString string;
    ConnectOptions login;
};

// The server's peak resident memory (VmHWM of the process scripts/firebird_server.sh records).
double serverPeakMegabytes()
{
    QFile state(qEnvironmentVariable("TULVANEX_FB_STATE"));
    if (!state.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pids = state.readAll().simplified().split(' ');
    QFile status(QStringLiteral("/proc/") + QString::fromLatin1(pids.value(1)) + QStringLiteral("/status"));
    if (pids.size() < 2 || !status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// The longest time in seconds the event loop had no turn while the action ran: what a clerk sees
// of the window not painting.
double longestWithoutEvents(const std::function<void()>& action)
{
    QElapsedTimer since;
    qint64 longest = 0;
    QTimer turn;
    turn.setInterval(5);
    QObject::connect(&turn, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
    turn.start();
    since.start();
    action();
    return double(std::max(longest, since.elapsed())) / 1000.0;
}

// Seconds until the grid, after the action, has painted its rows.
double secondsToRowsOnScreen(QTableView& grid, const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    grid.viewport()->grab();
    return seconds(timer);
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

// Scrolls the grid from its end back to its top a list page at a time, painting each: every
// page but the last few kept is read again from the list's snapshot. Answers the pages.
int scrollBackToTheTop(QTableView& grid)
{
    int pages = 0;
    for (int row = grid.model()->rowCount() - 1; row >= 0; row -= ListRows::kPageRows, ++pages) {
        grid.scrollTo(grid.model()->index(row, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        grid.viewport()->grab();
    }
    grid.scrollToTop();
    QApplication::processEvents();
    grid.viewport()->grab();
    return pages;
}

bool g_scroll = true;

void listFigures(const char* name, const Connection& connection, QTableView& grid,
                 const std::function<void()>& show, const std::function<void(int)>& order)
{
    resetPeak();
    const double first = secondsToRowsOnScreen(grid, show);
    print("%s, whole range, order 1: first rows on screen %.3f s (goal %.1f s)\n", name, first,
          kFirstRowsGoal);
    if (g_scroll) {
        QElapsedTimer timer;
        timer.start();
        const int rows = scrollToTheEnd(grid);
        print("%s: %d rows scrolled through in %.1f s; peak resident memory %.0f MB (goal %.0f MB), now %.0f "
              "MB\n",
              name, rows, seconds(timer), peakMegabytes(), kMemoryGoal, residentMegabytes());
        if (connection.server)
            print("%s: the server's peak resident memory %.0f MB\n", name, serverPeakMegabytes());
        timer.restart();
        const int pages = scrollBackToTheTop(grid);
        const double back = seconds(timer);
        print("%s: scrolled back to the top a page at a time in %.1f s (%d pages, %.1f ms a page)\n", name,
              back, pages, pages > 0 ? back * 1000 / pages : 0.0);
    }
    for (int o : {1, 2}) {
        const double later = secondsToRowsOnScreen(grid, [&] { order(o); });
        print("%s, whole range, order %d: first rows on screen %.3f s (goal %.1f s)\n", name, o + 1, later,
              kFirstRowsGoal);
    }
    order(0);
}

// The program's connection as a login makes it: a database made before the lists' indexes
// first gets them.
void connectAsTheProgram(TDmod& dmod, const Connection& connection)
{
    dmod.connect(connection.string, connection.login);
    QElapsedTimer indexTime;
    indexTime.start();
    const QStringList made = addMissingSchemaObjects(dmod);
    if (!made.isEmpty())
        print("made %s in %.1f s\n", qPrintable(made.join(QStringLiteral(", "))), seconds(indexTime));
}

// --first-press LIST --order N, in a process of its own: the window opened as a clerk opens it
// (today's list), then the whole range in the order, and the time of that first press until the
// first rows are on the screen.
int firstPress(const QStringList& args, const Connection& connection, const EngineRoot& root)
{
    const QString list = textOption(args, "--first-press");
    const int order = intOption(args, "--order", 0);
    TDmod dmod;
    connectAsTheProgram(dmod, connection);
    BenchContext bench(dmod, root.path());
    Timing first;
    const auto pressTimed = [](QTableView& grid, const std::function<void()>& press) {
        return timed([&] { secondsToRowsOnScreen(grid, press); });
    };
    const bool entryExit = list == QLatin1String("entryexit");
    if (entryExit) {
        Tgiriscikisf window(bench.context);
        showOnScreen(window);
        window.DateTimePicker1->setDate(kFirst);
        window.DateTimePicker2->setDate(kLast);
        window.cbSiralama->setCurrentIndex(order);
        first = pressTimed(*window.DBGrid1, [&] { window.dxButton1Click(); });
    } else {
        TDegeF window(bench.context);
        showOnScreen(window);
        {
            const QSignalBlocker blockStart(window.Bastarih);
            const QSignalBlocker blockEnd(window.Bittarih);
            const QSignalBlocker blockOrder(window.cbSiralama);
            window.Bastarih->setDate(kFirst);
            window.Bittarih->setDate(kLast);
            window.cbSiralama->setCurrentIndex(order);
        }
        first = pressTimed(*window.DBGrid1, [&] { window.KartnoChange(); });
    }
    print(
        "%s, whole range, order %d: first press in a fresh process %.3f s, processor %.3f s (goal %.1f s)\n",
        entryExit ? kEntryExit : kTimesheet, order + 1, first.wall, first.cpu, kFirstRowsGoal);
    dmod.disconnect();
    return bench.messages.shown == 0 ? 0 : 1;
}

// Each list's first press in each order, each in a fresh process of this program on the same
// database, none attached meanwhile (a server drops its caches of a database no one attaches).
bool firstPresses(const QStringList& args, const QString& path, const EngineRoot& root)
{
    bool ok = true;
    for (const char* list : {"entryexit", "timesheet"})
        for (int order = 0; order < 3; ++order) {
            QStringList child{QStringLiteral("--database"), path,
                              QStringLiteral("--in-place"), QStringLiteral("--first-press"),
                              QString::fromLatin1(list),    QStringLiteral("--order"),
                              QString::number(order)};
            // The same engine lock folder: the children and this process share the file.
            child << QStringLiteral("--root") << root.path();
            if (args.contains(QStringLiteral("--server")))
                child << QStringLiteral("--server");
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.start(QCoreApplication::applicationFilePath(), child);
            ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
                 process.exitCode() == 0 && ok;
        }
    return ok;
}

int run(const QStringList& args)
{
    const QString source = textOption(args, "--database");
    if (source.isEmpty()) {
        std::fprintf(stderr, "bench_lists --database FILE [--root DIR] [--in-place] [--no-scroll] [--server] "
                             "[--delete-all]\n");
        return 2;
    }
    const DatabaseCopy database(args);
    const QString& path = database.path();
    g_scroll = !args.contains(QStringLiteral("--no-scroll"));
    const EngineRoot root(args);
    const Connection connection(args, path, root);
    if (args.contains(QStringLiteral("--first-press")))
        return firstPress(args, connection, root);
    print("over the %s engine\n", connection.name());
    const bool pressed = firstPresses(args, path, root);
    TDmod dmod;
    connectAsTheProgram(dmod, connection);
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
            kEntryExit, connection, *list.DBGrid1, [&] { list.show(); },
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
            double stall = 0;
            // When each stage of the progress began: its text, and whether it could be stopped.
            QStringList stages;
            QString stage;
            QElapsedTimer since;
            since.start();
            const QMetaObject::Connection seen =
                QObject::connect(list.DeleteProgress, &LongRunProgress::advanced, [&](int) {
                    const LongRunProgress& progress = *list.DeleteProgress;
                    const QString now =
                        progress.label->text().section(u':', 0, 0) +
                        (progress.stoppable() ? QString() : QStringLiteral(" (not stoppable)"));
                    if (now != stage)
                        stages
                            << QStringLiteral("%1 from %2 s").arg(now).arg(double(since.elapsed()) / 1000.0);
                    stage = now;
                });
            const Timing took =
                timed([&] { stall = longestWithoutEvents([&] { list.btnListeSilClick(); }); });
            QObject::disconnect(seen);
            const qint64 after = dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong();
            print(
                "\"Listedekileri Sil\" of %lld listed records (%s): %.2f s, processor %.2f s (goal %.1f s); "
                "longest without the event loop %.3f s\n  %s\n",
                before - after, what, took.wall, took.cpu, kDeleteGoal, stall,
                qPrintable(stages.join(QStringLiteral("; "))));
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
        if (args.contains(QStringLiteral("--delete-all"))) {
            // The whole range: stopped at the half, then to its end.
            list.MaskEdit1->clear();
            list.MaskEdit2->clear();
            list.dxButton1Click();
            const qint64 before = dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong();
            QElapsedTimer sinceStop;
            const QMetaObject::Connection half =
                QObject::connect(list.DeleteProgress, &LongRunProgress::advanced, [&](int done) {
                    LongRunProgress& progress = *list.DeleteProgress;
                    if (progress.stoppable() && progress.total() > 0 && done >= progress.total() / 2 &&
                        !progress.stopped()) {
                        progress.stop();
                        sinceStop.start();
                    }
                });
            double stall = longestWithoutEvents([&] { list.btnListeSilClick(); });
            QObject::disconnect(half);
            print(
                "\"Listedekileri Sil\" of the whole range stopped at the half: %lld of %lld records deleted, "
                "%.2f s from the stop to the window's own; longest without the event loop %.3f s\n",
                before - dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong(), before,
                double(sinceStop.nsecsElapsed()) / 1e9, stall);
            deleteListed("the whole range");
        }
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
            kTimesheet, connection, *browser.DBGrid1, [&] { browser.Bittarih->setDate(kLast); },
            [&](int order) { browser.cbSiralama->setCurrentIndex(order); });
        print(
            "timesheet browser, whole range, one card: first rows on screen %.3f s (goal %.1f s)\n",
            secondsToRowsOnScreen(*browser.DBGrid1, [&] { browser.Kartno->setText(QStringLiteral("1001")); }),
            kFirstRowsGoal);
    }
    dmod.disconnect();
    return bench.messages.shown == 0 && pressed ? 0 : 1;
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

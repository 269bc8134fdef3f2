// The daily timesheet run, two ways:
//
//   bench_timesheet [--persons N] [--repeat N]
//       builds a scratch database (1,000 persons over March 2026 unless told otherwise) and
//       times the run against the bare insert of as many rows with one prepared statement in
//       one transaction;
//   bench_timesheet --database FILE --from dd.mm.yyyy --to dd.mm.yyyy [--cards FIRST-LAST]
//                   [--recount] [--root DIR]
//       runs the daily run on that database as the window does, printing the lines of its log;
//   bench_timesheet --window [--persons N] [--repeat N]
//   bench_timesheet --window --database FILE --from dd.mm.yyyy --to dd.mm.yyyy [--cards FIRST-LAST]
//                   [--recount] [--root DIR] [--repeat N]
//       times the run in its window ("Hesapla" of "Günlük") against the same run without a
//       screen, on a scratch database or on the given one.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "bench/support/bench_options.h"
#include "bench/support/bench_timing.h"
#include "bench/support/sample_definitions.h"
#include "bench/support/scratch_suite.h"
#include "bench/support/timesheet_window_bench.h"
#include "bench/support/window_bench.h"
#include "core/data/data_module.h"
#include "core/data/database_creation.h"
#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/turkish_format.h"
#include "core/text/time_text.h"
#include "core/ui/date_field.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/timesheet/person_step.h"
#include "payroll/timesheet/timesheet_reader.h"
#include "payroll/timesheet/timesheet_run.h"
#include "payroll/timesheet/timesheet_run_window.h"

namespace {

void print(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// --- the run on a given database ---

// The request that --database and --from, --to, --cards, --recount give; none, with the
// usage printed, when they are wrong.
std::optional<TimesheetRunRequest> requestOf(const QStringList& args)
{
    std::optional<TimesheetRunRequest> request = runRequestOf<TimesheetRunRequest>(
        args, "bench_timesheet [--window] --database FILE --from dd.mm.yyyy --to dd.mm.yyyy "
              "[--cards FIRST-LAST] [--recount] [--root DIR]");
    if (request)
        request->recount = args.contains(QStringLiteral("--recount"));
    return request;
}

// The daily run as the window runs it, without its log.
void runTimesheet(Database& db, const TimesheetRunRequest& request)
{
    TimesheetRun run(db, request, {});
    while (run.advance() == TimesheetRun::State::Running) {
    }
}

int runOnDatabase(const QStringList& args)
{
    const std::optional<TimesheetRunRequest> request = requestOf(args);
    if (!request)
        return 2;
    if (const TimesheetRunProblem problem = checkTimesheetRun(*request);
        problem != TimesheetRunProblem::None) {
        std::fprintf(stderr, "%s\n", timesheetRunProblemText(problem).toLocal8Bit().constData());
        return 1;
    }

    const EngineRoot root(args);
    Database db(textOption(args, "--database"), root.login());
    TimesheetRunListener listener;
    listener.logLine = print;
    TimesheetRun run(db, *request, listener);
    while (run.advance() == TimesheetRun::State::Running) {
    }
    return 0;
}

// --- the run in its window ---

// The run by "Hesapla" of the window's daily tab against the same run without a screen.
// windowRoot is the window's program folder: EksikHesaplama is read from its Data/Settings.ini.
void compareWithWindow(TDmod& dmod, const TimesheetRunRequest& request, int repeat, const QString& windowRoot)
{
    QDir(windowRoot).mkpath(QStringLiteral("Data"));
    if (request.recount) {
        QFile settings(QDir(windowRoot).filePath(QStringLiteral("Data/Settings.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Options]\r\nEksikHesaplama=1\r\n");
    }
    compareRunWithWindow("daily run", dailyTab, dmod, request, repeat, windowRoot,
                         [&] { runTimesheet(dmod.database(), request); });
}

int windowOnDatabase(const QStringList& args)
{
    return compareOnGivenDatabase(args, requestOf(args), compareWithWindow);
}

// --- the benchmark ---

constexpr int kDays = 31;
const QDate kFirstDay(2026, 3, 1);

// Payroll fields as an installation has them (normal, overtime, weekend and holiday work,
// leaves, a deduction); two day tables and a night table; two work groups, the second
// with a day and a night shift; a holiday; persons with a month of records, some lone
// punches, hourly and whole-day leaves.
void fillScratch(TDmod& dmod, int persons)
{
    addPayrollFields(dmod);
    dmod.runAction([&](Transaction& t) {
        addWorkingHourTables(t);
        Sql::execute(t, QStringLiteral("insert into GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, TSAAT, GSAAT) "
                                       "values (1, 'Merkez', 'Gündüz', 300, 1200, 10800, 510)"));
        Sql::execute(
            t, QStringLiteral("insert into GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, VAD2, BASSAAT2, "
                              "BITSAAT2, TSAAT, GSAAT) values (2, 'Fabrika', 'Gündüz', 300, 1200, 'Gece', "
                              "1201, 1739, 10800, 510)"));
        addHolidayKinds(t);
        for (int d = -3; d < kDays + 3; ++d) {
            const QDate day = kFirstDay.addDays(d);
            const bool saturday = day.dayOfWeek() == 6;
            for (int group : {1, 2}) {
                Sql::execute(
                    t, QStringLiteral("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, ?, 1, ?)"),
                    {day, group, saturday ? 3 : 1});
                if (day.dayOfWeek() == 7)
                    Sql::execute(t, QStringLiteral("insert into PLANG (TARIH, GKOD, TTKOD) values (?, ?, 2)"),
                                 {day, group});
                else if (day == QDate(2026, 3, 20))
                    Sql::execute(t, QStringLiteral("insert into PLANG (TARIH, GKOD, TTKOD) values (?, ?, 1)"),
                                 {day, group});
            }
            Sql::execute(t,
                         QStringLiteral("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, 2, 2, 2)"),
                         {day});
        }

        Statement person(
            t, QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP, BOLUM, IGTARIH) "
                              "values (?, ?, 'Ad', 'Soyad', 0, ?, ?, ?)"));
        Statement record(
            t, QStringLiteral("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, "
                              "CDAKIKA, BOLUM) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Statement leave(
            t, QStringLiteral("insert into OZELIZIN (SIRA, PKNO, TARIH, BASDAKIKA, BITDAKIKA, SURESAAT, "
                              "SUREDAKIKA, EBALAN, MAZERET, OTOCIK) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int sira = 0;
        for (int p = 0; p < persons; ++p) {
            const QString card = QStringLiteral("%1").arg(1000 + p);
            const int group = p < persons * 6 / 10 ? 1 : 2;
            const bool night = group == 2 && p % 2 == 0;
            person.bindAll({p + 1, card, group, 1 + p % 7, QDate(2015, 1, 1)});
            person.execute();
            for (int d = -2; d < kDays + 2; ++d) {
                const QDate day = kFirstDay.addDays(d);
                const int seed = p * 37 + d * 11;
                if (day.dayOfWeek() == 7 || seed % 23 == 0)
                    continue; // Sunday, or absent
                if (seed % 29 == 0) {
                    leave.bindAll(
                        {++sira, card, day, QVariant(), QVariant(), "08:30", 510, 5, "Yıllık İzin", "0"});
                    leave.execute();
                    continue;
                }
                if (seed % 13 == 0) {
                    leave.bindAll({++sira, card, day, 840, 960, QVariant(), QVariant(), 6, "Mazeret", "0"});
                    leave.execute();
                }
                const bool saturday = day.dayOfWeek() == 6;
                int in = (night ? 1320 : 480) - 15 + seed % 40;
                int out = (night ? 1800 : (saturday ? 780 : 1020)) - 20 + (seed * 7) % 90;
                const QDate outDay = out >= 1440 ? day.addDays(1) : day;
                const bool lone = seed % 31 == 0;
                record.bindAll({++sira, card, day, MinutesToClockText(in), in % 1440,
                                lone ? QVariant() : QVariant(outDay),
                                lone ? QVariant() : QVariant(MinutesToClockText(out)),
                                lone ? QVariant() : QVariant(out % 1440), QVariant()});
                record.execute();
            }
        }
    });
}

// The rows of the benchmark's size written bare: one statement prepared once, one
// transaction, every column as the run binds it.
Timing rawInsert(Database& db, const PayrollFieldSet& fields, int persons)
{
    const QStringList columns = TimesheetRow::columns(fields);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    TimesheetRow row;
    row.entry = QStringLiteral("08:02");
    row.exit = QStringLiteral("17:05");
    row.department = 3;
    row.entryExit = 1;
    row.presence = MinutesValuePairOf(503);
    row.required = MinutesValuePairOf(510);
    for (int i = 0; i < fields.size(); ++i)
        row.fields.append({MinutesValuePairOf(i == 0 ? 510 : 0),
                           fields.isOvertimeAt(i) ? std::nullopt : std::optional<int>(0)});
    return timed([&] {
        Transaction t(db, TransactionOptions::snapshot());
        Statement insert(
            t,
            QStringLiteral("insert into PUANTAJ (%1) values (%2)").arg(columns.join(u','), marks.join(u',')));
        for (int p = 0; p < persons; ++p) {
            row.card = QStringLiteral("%1").arg(1000 + p);
            for (int d = 0; d < kDays; ++d) {
                row.date = kFirstDay.addDays(d);
                insert.bindAll(row.values());
                insert.execute();
            }
        }
        t.commit();
    });
}

Timing timesheetRun(Database& db, int* rows)
{
    TimesheetRunRequest request{kFirstDay, kFirstDay.addDays(kDays - 1), {}, false};
    Timing timing = timed([&] { runTimesheet(db, request); });
    Transaction t(db, TransactionOptions::readOnly());
    *rows = int(Sql::scalar(t, QStringLiteral("select count(*) from PUANTAJ")).toLongLong());
    return timing;
}

int benchmark(const QStringList& args)
{
    const int persons = intOption(args, "--persons", 1000);
    const int repeat = repeatOption(args);
    ScratchSuite scratch(QStringLiteral("bench_timesheet"));
    TDmod& dmod = scratch.dmod;
    std::printf("filling %d persons x %d days ...\n", persons, kDays);
    std::fflush(stdout);
    fillScratch(dmod, persons);
    Database& db = dmod.database();
    const PayrollFieldSet fields = dmod.runAction(
        [](Transaction& t) { return readTimesheetRunData(t, kFirstDay, kFirstDay, false).fields; });

    std::vector<double> rawWall, rawCpu, runWall, runCpu;
    int rows = 0;
    for (int i = 0; i < repeat; ++i) {
        emptyTable(db, QStringLiteral("PUANTAJ"));
        const Timing raw = rawInsert(db, fields, persons);
        rawWall.push_back(raw.wall);
        rawCpu.push_back(raw.cpu);
        emptyTable(db, QStringLiteral("PUANTAJ"));
        const Timing run = timesheetRun(db, &rows);
        runWall.push_back(run.wall);
        runCpu.push_back(run.cpu);
    }
    const double personDays = double(persons) * kDays;
    std::printf("%d persons x %d days, %d payroll fields, %d rows written by the run; median of %d\n",
                persons, kDays, fields.size(), rows, repeat);
    std::printf("raw insert of %.0f rows: %8.3f s wall %8.3f s cpu  %10.0f rows/s (cpu)\n", personDays,
                median(rawWall), median(rawCpu), personDays / median(rawCpu));
    std::printf("daily run:              %8.3f s wall %8.3f s cpu  %10.0f person-days/s (cpu)\n",
                median(runWall), median(runCpu), personDays / median(runCpu));
    std::printf("run / raw: %.2f (wall %.2f); goal 3.00 or less\n", median(runCpu) / median(rawCpu),
                median(runWall) / median(rawWall));
    return 0;
}

int windowBenchmark(const QStringList& args)
{
    const int persons = intOption(args, "--persons", 1000);
    ScratchSuite scratch(QStringLiteral("bench_timesheet"));
    std::printf("filling %d persons x %d days ...\n", persons, kDays);
    std::fflush(stdout);
    fillScratch(scratch.dmod, persons);
    const TimesheetRunRequest request{kFirstDay, kFirstDay.addDays(kDays - 1), {}, false};
    compareWithWindow(scratch.dmod, request, repeatOption(args), scratch.folder.path());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool window = args.contains(QStringLiteral("--window"));
    try {
        if (args.contains(QStringLiteral("--database")))
            return window ? windowOnDatabase(args) : runOnDatabase(args);
        return window ? windowBenchmark(args) : benchmark(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

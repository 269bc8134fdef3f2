// The period wage run, two ways:
//
//   bench_wages [--persons N] [--repeat N]
//       builds a scratch database (1,000 persons with a month of timesheet rows of March 2026
//       unless told otherwise) and times the run against the bare insert of as many wage rows
//       with one prepared statement in one transaction;
//   bench_wages --wages --database FILE --from dd.mm.yyyy --to dd.mm.yyyy [--cards FIRST-LAST]
//               [--root DIR]
//       runs the wage run on that database as the window's monthly tab does;
//   bench_wages --window [--persons N] [--repeat N]
//   bench_wages --window --database FILE --from dd.mm.yyyy --to dd.mm.yyyy [--cards FIRST-LAST]
//               [--root DIR] [--repeat N]
//       times the run in its window ("Hesapla" of "Aylık") against the same run without a
//       screen, on a scratch database or on the given one.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <exception>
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
#include "core/db/firebird_client.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/turkish_format.h"
#include "core/ui/date_field.h"
#include "masterdata/organisation/extra_kind.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/timesheet/timesheet_run.h"
#include "payroll/timesheet/timesheet_run_window.h"
#include "payroll/wages/wage_reader.h"
#include "payroll/wages/wage_row.h"
#include "payroll/wages/wage_run.h"
#include "personnel/filters/sql_condition.h"

namespace {

// --- the run on a given database ---

// The request that --database and --from, --to, --cards give; none, with the usage printed,
// when they are wrong.
std::optional<WageRunRequest> requestOf(const QStringList& args)
{
    return runRequestOf<WageRunRequest>(args,
                                        "bench_wages [--wages|--window] --database FILE --from dd.mm.yyyy "
                                        "--to dd.mm.yyyy [--cards FIRST-LAST] [--root DIR]");
}

// The wage run as the window's monthly tab runs it.
void runWages(Database& db, const WageRunRequest& request)
{
    WageRun run(db, request);
    while (run.advance() == WageRun::State::Running) {
    }
}

int runOnDatabase(const QStringList& args)
{
    const std::optional<WageRunRequest> given = requestOf(args);
    if (!given)
        return 2;
    const WageRunRequest& request = *given;
    if (const TimesheetRunProblem problem =
            checkTimesheetRun({request.startDate, request.endDate, request.persons});
        problem != TimesheetRunProblem::None) {
        std::fprintf(stderr, "%s\n", timesheetRunProblemText(problem).toLocal8Bit().constData());
        return 1;
    }

    const EngineRoot root(args);
    Database db(textOption(args, "--database"), root.login());
    QElapsedTimer wall;
    wall.start();
    WageRun run(db, request);
    while (run.advance() == WageRun::State::Running) {
    }
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    std::printf("%d persons, %lld wage rows written in %.3f s\n", run.personCount(),
                static_cast<long long>(run.personCount() - run.unratableCards().size()), seconds);
    if (!run.unratableCards().isEmpty())
        std::printf("%s\n", wageRunUnratableText(run.unratableCards()).toLocal8Bit().constData());
    return 0;
}

// --- the run in its window ---

// The run by "Hesapla" of the window's monthly tab against the same run without a screen.
void compareWithWindow(TDmod& dmod, const WageRunRequest& request, int repeat, const QString& windowRoot)
{
    compareRunWithWindow("wage run", monthlyTab, dmod, request, repeat, windowRoot,
                         [&] { runWages(dmod.database(), request); });
}

int windowOnDatabase(const QStringList& args)
{
    return compareOnGivenDatabase(args, requestOf(args), compareWithWindow);
}

// --- the benchmark ---

constexpr int kDays = 31;
const QDate kFirstDay(2026, 3, 1);
const QDate kLastDay(2026, 3, 31);

// Eight payroll fields as an installation has them, GCEZA, two work groups with a DONEM row
// each, four extra kinds; persons with a month of timesheet rows (a worked day with now and
// then overtime, lateness, an absence), a few extra items and a payment each.
// Returns the time of the timesheet rows' insert: the raw write of the persons' rows.
Timing fillScratch(TDmod& dmod, int persons)
{
    addPayrollFields(dmod);
    QList<qint64> kinds;
    for (const char* name : {"Avans", "Prim", "İkramiye", "Sendika"}) {
        ExtraKind kind;
        kind.name = QString::fromUtf8(name);
        kind.deduction = kinds.size() % 2 == 0;
        ExtraKinds::insert(dmod, kind);
        kinds.append(kind.id);
    }
    dmod.runAction([&](Transaction& t) {
        Sql::execute(t, QStringLiteral("insert into GCEZA (KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL) "
                                       "values (1, 2, 0, 1, 8)"));
        Sql::execute(t, QStringLiteral("insert into GRUP (KOD, AD, TSAAT) values (1, 'Merkez', 13500)"));
        Sql::execute(t, QStringLiteral("insert into GRUP (KOD, AD, TSAAT) values (2, 'Fabrika', 13500)"));
        Sql::execute(
            t,
            QStringLiteral("insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, "
                           "ACFSAAT, SSKACF, CBALAN, GRUP) values (?, 'Mart', ?, ?, ?, ?, 1, ?, ?, 1, ?)"),
            {1, kFirstDay, kLastDay, 480, 1, 0, 0, 1});
        Sql::execute(
            t,
            QStringLiteral("insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, "
                           "ACFSAAT, SSKACF, CBALAN, GRUP) values (?, 'Mart', ?, ?, ?, ?, 1, ?, ?, 1, ?)"),
            {2, kFirstDay, kLastDay, 0, 0, 240, 1, 2});

        Statement person(
            t, QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP, BOLUM, IGTARIH, "
                              "MAAS, MSUCRET, GYUCRET, GYEMUCRET) "
                              "values (?, ?, 'Ad', 'Soyad', 0, ?, ?, ?, ?, ?, 25, 40)"));
        Statement item(
            t, QStringLiteral("insert into EXUCRET (PERID, ISTAR, MIKTAR, EXTURID) values (?, ?, ?, ?)"));
        Statement payment(t, QStringLiteral("insert into ODEME (BASTAR, BITTAR, PKNO, NODENEN, FMODENEN) "
                                            "values (?, ?, ?, ?, ?)"));
        for (int p = 0; p < persons; ++p) {
            const int number = 1000 + p;
            const QString card = QString::number(number);
            person.bindAll({p + 1, card, p % 3 == 0 ? 2 : 1, 1 + p % 7,
                            p % 50 == 0 ? kFirstDay.addDays(9) : QDate(2015, 1, 1), 30000 + 17.1 * p,
                            120 + p % 40});
            person.execute();
            for (int i = 0; i < 3; ++i) {
                item.bindAll({number, kFirstDay.addDays(5 + 7 * i), (i % 2 ? 1 : -1) * (100.0 + p % 90),
                              kinds[(p + i) % kinds.size()]});
                item.execute();
            }
            payment.bindAll({kFirstDay, kLastDay, card, 10000, 500});
            payment.execute();
        }
    });
    return timed([&] {
        Transaction t(dmod.database(), TransactionOptions::snapshot());
        Statement day(t, QStringLiteral("insert into PUANTAJ (PKNO, TARIH, SSKD, GIRCIK, DEVAMSIZLIKD, "
                                        "DEVAMSIZLIKG, DEVCEZAD, GECD, GECG, GECCEZAD, CALSURDAK, TOPSURDAK, "
                                        "DAKIKA1, GUN1, DAKIKA2, DAKIKA3, GUN3) "
                                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int p = 0; p < persons; ++p) {
            const QString card = QString::number(1000 + p);
            for (int d = 0; d < kDays; ++d) {
                const QDate date = kFirstDay.addDays(d);
                const int seed = p * 37 + d * 11;
                const bool sunday = date.dayOfWeek() == 7;
                const bool absent = !sunday && seed % 23 == 0;
                const int late = !sunday && !absent && seed % 7 == 0 ? 10 + seed % 30 : 0;
                const int worked = sunday || absent ? 0 : 510 - late;
                day.bindAll({card, date, sunday || absent ? 0 : 1, worked > 0 ? 1 : 0, absent ? 510 : 0,
                             absent ? 1 : 0, absent ? 60 : 0, late, late > 0 ? 1 : 0, late / 2,
                             sunday ? 0 : 510, worked + (seed % 5 == 0 ? 60 : 0), worked, worked > 0 ? 1 : 0,
                             seed % 5 == 0 ? 60 : 0, sunday ? 510 : 0, sunday ? 1 : 0});
                day.execute();
            }
        }
        t.commit();
    });
}

// The wage rows of the benchmark's size written bare: one statement prepared once, one
// transaction, every column as the run binds it.
Timing rawInsert(Database& db, const WageRunData& run, int persons)
{
    const QStringList columns = WageRow::columns(run.fields, run.extraKinds);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    WageRow row;
    row.startDate = kFirstDay;
    row.endDate = kLastDay;
    row.period = 1;
    for (int i = 0; i < run.fields.size(); ++i)
        row.fields.append({i == 0 ? 10200 : 0, i == 0 ? 26 : 0, i == 0 ? 3020055 : 0});
    row.absence = {510, -1275};
    row.normal = {10200, 26, 3020055};
    for (int i = 0; i < run.extraKinds.size(); ++i)
        row.extras.append(i < 2 ? std::optional<qint64>(10000) : std::nullopt);
    row.extraEarnings = 20000;
    row.adjustmentText = QStringLiteral("08:00");
    row.adjustment = 99000;
    row.sskDays = 26;
    row.required = 13260;
    row.presence = 13300;
    return timed([&] {
        Transaction t(db, TransactionOptions::snapshot());
        Statement insert(t, QStringLiteral("insert into UCRETLER (%1) values (%2)")
                                .arg(columns.join(u','), marks.join(u',')));
        for (int p = 0; p < persons; ++p) {
            row.card = QString::number(1000 + p);
            insert.bindAll(row.values());
            insert.execute();
        }
        t.commit();
    });
}

Timing wageRun(Database& db, int* rows)
{
    Timing timing = timed([&] { runWages(db, {kFirstDay, kLastDay, {}}); });
    Transaction t(db, TransactionOptions::readOnly());
    *rows = int(Sql::scalar(t, QStringLiteral("select count(*) from UCRETLER")).toLongLong());
    return timing;
}

// The floor of the run: the least it must do to read the persons' month. One count over each
// person's timesheet rows of the period, read as the run's sums read them (the same rows, the
// same index plan), without summing anything.
Timing bareRead(Database& db)
{
    return timed([&] {
        Transaction t(db, TransactionOptions::snapshot());
        const QList<WagePerson> persons = readWagePersons(t, SqlCondition{});
        Statement count(t, QStringLiteral("select count(*)") + personTimesheetRowsText(t));
        for (const WagePerson& p : persons) {
            count.setText(0, p.person.card).setDay(1, kFirstDay).setDay(2, kLastDay);
            count.execute();
            while (count.fetch()) {
            }
        }
    });
}

int benchmark(const QStringList& args)
{
    const int persons = intOption(args, "--persons", 1000);
    const int repeat = repeatOption(args);
    ScratchSuite scratch(QStringLiteral("bench_wages"));
    TDmod& dmod = scratch.dmod;
    std::printf("filling %d persons x %d days ...\n", persons, kDays);
    std::fflush(stdout);
    const Timing timesheetRows = fillScratch(dmod, persons);
    Database& db = dmod.database();
    const WageRunData run =
        dmod.runAction([](Transaction& t) { return readWageRunData(t, kFirstDay, kLastDay); });

    std::vector<double> rawWall, rawCpu, runWall, runCpu, readCpu;
    int rows = 0;
    for (int i = 0; i < repeat; ++i) {
        emptyTable(db, QStringLiteral("UCRETLER"));
        const Timing raw = rawInsert(db, run, persons);
        rawWall.push_back(raw.wall);
        rawCpu.push_back(raw.cpu);
        emptyTable(db, QStringLiteral("UCRETLER"));
        const Timing timing = wageRun(db, &rows);
        runWall.push_back(timing.wall);
        runCpu.push_back(timing.cpu);
        readCpu.push_back(bareRead(db).cpu);
    }
    std::printf("%d persons x %d timesheet rows, %d payroll fields, %d extra kinds, %d wage rows written by "
                "the run; median of %d\n",
                persons, kDays, run.fields.size(), int(run.extraKinds.size()), rows, repeat);
    std::printf("raw insert of %d rows: %8.3f s wall %8.3f s cpu  %10.0f rows/s (cpu)\n", persons,
                median(rawWall), median(rawCpu), persons / median(rawCpu));
    std::printf("wage run:              %8.3f s wall %8.3f s cpu  %10.0f persons/s (cpu)\n", median(runWall),
                median(runCpu), persons / median(runCpu));
    std::printf("run / raw: %.2f (wall %.2f); goal 3.00 or less\n", median(runCpu) / median(rawCpu),
                median(runWall) / median(rawWall));
    std::printf("floor, the bare read of their timesheet rows (a count per person, as the run reads "
                "them): %8.3f s cpu; run / floor: %.2f; floor + raw insert / raw: %.2f\n",
                median(readCpu), median(runCpu) / median(readCpu),
                (median(readCpu) + median(rawCpu)) / median(rawCpu));
    std::printf("raw insert of their %d timesheet rows: %8.3f s wall %8.3f s cpu; run / that: %.2f\n",
                persons * kDays, timesheetRows.wall, timesheetRows.cpu, median(runCpu) / timesheetRows.cpu);
    return 0;
}

int windowBenchmark(const QStringList& args)
{
    const int persons = intOption(args, "--persons", 1000);
    ScratchSuite scratch(QStringLiteral("bench_wages"));
    std::printf("filling %d persons x %d days ...\n", persons, kDays);
    std::fflush(stdout);
    fillScratch(scratch.dmod, persons);
    compareWithWindow(scratch.dmod, {kFirstDay, kLastDay, {}}, repeatOption(args), scratch.folder.path());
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

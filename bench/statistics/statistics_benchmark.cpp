// The engine's plans of statements about one person's rows, before and after the statistics of
// the suite's indexes are recomputed, on a database such as the benchmark database:
//
//   bench_statistics --database FILE [--root DIR] [--in-place] [--persons N]
//                    [--from dd.mm.yyyy] [--to dd.mm.yyyy]
//
// works on a copy of FILE made beside it (unless --in-place). For two statements about one
// person that name no plan (the count of a person's timesheet rows as the wage run reads them,
// and of a person's entry/exit records as the timesheet run reads them) it prints the engine's
// plan and the time of one statement for each of the first N persons (100 unless told) over the
// period (March 2026 unless told); the same with the plan the runs name, for comparison. Then it
// recomputes the statistics as the main program does when it closes (recomputeIndexStatistics,
// on an attachment of its own), timed, and prints the plans and times again.
#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <exception>

#include "bench/support/bench_options.h"
#include "bench/support/bench_timing.h"
#include "bench/support/database_copy.h"
#include "bench/support/scratch_suite.h"
#include "core/data/data_module.h"
#include "core/data/schema_upgrade.h"
#include "core/db/index_plan.h"
#include "core/db/index_statistics.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/turkish_format.h"

namespace {

const char* const kUsage = "bench_statistics --database FILE [--root DIR] [--in-place] [--persons N] "
                           "[--from dd.mm.yyyy] [--to dd.mm.yyyy]";

void print(const char* format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

struct PersonStatement {
    const char* name;
    QString table;
    QString index; // the index the runs name in their plan
    QString sql;   // without a plan
};

const PersonStatement kStatements[] = {
    {"a person's timesheet rows (wage run)", QStringLiteral("PUANTAJ"), QStringLiteral("PUANTAJ_PKNO_TARIH"),
     QStringLiteral("select count(*) from PUANTAJ where PKNO = ? and TARIH between ? and ?")},
    {"a person's entry/exit records (timesheet run)", QStringLiteral("GIRCIK"),
     QStringLiteral("GIRCIK_PKNO_GTARIH"),
     QStringLiteral("select count(*) from GIRCIK where PKNO = ? and GTARIH between ? and ?")},
};

QStringList firstPersons(TDmod& dmod, int count)
{
    Transaction t(dmod.database(), TransactionOptions::readOnly());
    Statement select(t, QStringLiteral("select first ? PKNO from KIMLIK order by PKNO"));
    select.setInt(0, count);
    select.execute();
    QStringList cards;
    while (select.fetch())
        cards << select.getText(0).value_or(QString());
    return cards;
}

// One statement per person; prints the plan, the time and the rows counted.
void timeCounts(TDmod& dmod, const PersonStatement& statement, bool namedPlan, const QStringList& persons,
                const QDate& from, const QDate& to)
{
    Transaction t(dmod.database(), TransactionOptions::snapshot());
    const QString plan = namedPlan ? indexPlan(t, statement.table, {statement.index}) : QString();
    Statement count(t, statement.sql + plan);
    qint64 rows = 0;
    const Timing timing = timed([&] {
        for (const QString& card : persons) {
            count.setText(0, card).setDay(1, from).setDay(2, to);
            count.execute();
            while (count.fetch())
                rows += count.getInt(0).value_or(0);
        }
    });
    print("  %-16s %-48s %8.3f s wall %8.3f s cpu, %lld rows\n",
          namedPlan ? "plan named:" : "engine's plan:", qPrintable(count.plan()), timing.wall, timing.cpu,
          rows);
}

void timeAll(TDmod& dmod, const QStringList& persons, const QDate& from, const QDate& to)
{
    for (const PersonStatement& statement : kStatements) {
        print("%s, one statement for each of %lld persons:\n", statement.name, qlonglong(persons.size()));
        timeCounts(dmod, statement, false, persons, from, to);
        timeCounts(dmod, statement, true, persons, from, to);
    }
}

double indexStatistics(TDmod& dmod, const QString& index)
{
    return dmod
        .readValue(QStringLiteral("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = ?"), {index})
        .toDouble();
}

int run(const QStringList& args)
{
    const QDate from = args.contains(QStringLiteral("--from"))
                           ? TurkishFormat::parseShortDate(textOption(args, "--from"))
                           : QDate(2026, 3, 1);
    const QDate to = args.contains(QStringLiteral("--to"))
                         ? TurkishFormat::parseShortDate(textOption(args, "--to"))
                         : QDate(2026, 3, 31);
    if (textOption(args, "--database").isEmpty() || !from.isValid() || !to.isValid()) {
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    const DatabaseCopy database(args);
    const EngineRoot root(args);
    TDmod dmod;
    dmod.connect(database.path(), root.login());
    const QStringList made = addMissingSchemaObjects(dmod);
    if (!made.isEmpty())
        print("made %s, as the program's login does\n", qPrintable(made.join(QStringLiteral(", "))));
    const QStringList persons = firstPersons(dmod, intOption(args, "--persons", 100));
    print("%lld entry/exit records, %lld timesheet rows; %s to %s\n",
          dmod.readValue(QStringLiteral("select count(*) from GIRCIK")).toLongLong(),
          dmod.readValue(QStringLiteral("select count(*) from PUANTAJ")).toLongLong(),
          qPrintable(TurkishFormat::shortDate(from)), qPrintable(TurkishFormat::shortDate(to)));

    print("\nbefore (statistics of PUANTAJ_PKNO_TARIH %g, GIRCIK_PKNO_GTARIH %g):\n",
          indexStatistics(dmod, QStringLiteral("PUANTAJ_PKNO_TARIH")),
          indexStatistics(dmod, QStringLiteral("GIRCIK_PKNO_GTARIH")));
    timeAll(dmod, persons, from, to);

    int indexes = 0;
    const Timing recompute = timed([&] {
        auto other = dmod.attachAgain();
        {
            Transaction t(*other, TransactionOptions::readOnly());
            indexes = int(ownIndexNames(t).size());
        }
        recomputeIndexStatistics(*other);
    });
    print("\nstatistics of %d indexes recomputed: %.3f s wall, %.3f s cpu\n", indexes, recompute.wall,
          recompute.cpu);

    print("\nafter (statistics of PUANTAJ_PKNO_TARIH %g, GIRCIK_PKNO_GTARIH %g):\n",
          indexStatistics(dmod, QStringLiteral("PUANTAJ_PKNO_TARIH")),
          indexStatistics(dmod, QStringLiteral("GIRCIK_PKNO_GTARIH")));
    timeAll(dmod, persons, from, to);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// Inserts 100,000 GIRCIK rows in one transaction, once through the database layer
// (one prepared Statement re-executed per row) and once through the bare Firebird
// interfaces, and prints both rates and the layer's share of the bare rate. Rates are
// rows per second of the process's CPU time (the embedded engine runs in the process),
// so a busy machine slows both without bending the ratio; the scratch database lies
// in /dev/shm where there is one, so the disk is not what is measured.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/schema/schema_script.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCards = 500;
constexpr qint64 kEngineDayZero = 2400001;

const QString kInsert = QStringLiteral(
    "insert into GIRCIK (SIRA, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, CDAKIKA, CTUR, TUS2, MKOD, "
    "BOLUM, PKNO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// One GIRCIK row: an entry and an exit punch of a card on a day.
struct Punch {
    int sira;
    QDate entryDay;
    QString entryClock;
    int entryMinute;
    QString entryKind;
    QString key1;
    QDate exitDay;
    QString exitClock;
    int exitMinute;
    QString exitKind;
    QString key2;
    QString terminal;
    int unit;
    QString card;
};

QString clock(int minute)
{
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

QList<Punch> makePunches()
{
    QList<Punch> punches;
    punches.reserve(kRows);
    const QDate first(2026, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        const int card = i % kCards;
        const QDate day = first.addDays(i / kCards);
        const int in = 7 * 60 + 30 + (i * 7) % 60;
        const int out = 17 * 60 + (i * 11) % 90;
        punches.append({i + 1, day, clock(in), in, QStringLiteral("G"), QStringLiteral("1"), day, clock(out),
                        out, QStringLiteral("C"), QStringLiteral("2"), QStringLiteral("01"), 1 + card % 12,
                        QStringLiteral("%1").arg(card + 1, 8, 10, QLatin1Char('0'))});
    }
    return punches;
}

// A scratch database holding GIRCIK as the schema declares it, with its indexes.
QString scratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable())
        return QStringLiteral("/dev/shm/db_write-XXXXXX");
    return QDir::temp().filePath(QStringLiteral("db_write-XXXXXX"));
}

struct Scratch {
    QTemporaryDir folder{scratchTemplate()};
    std::unique_ptr<Database> db;
    QList<Punch> punches = makePunches();

    Scratch()
    {
        FirebirdClient::prepareEmbeddedEngine(folder.path());
        db = std::make_unique<Database>(
            Database::create(folder.filePath(QStringLiteral("bench.gdb")), ConnectOptions()));
    }

    // GIRCIK empty and as new, so each run starts from the same table.
    void recreateTable()
    {
        {
            Transaction tx(*db);
            Statement count(
                tx, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'GIRCIK'"));
            count.execute();
            const bool exists = count.fetch() && count.getInt(0).value_or(0) > 0;
            if (exists)
                Statement(tx, QStringLiteral("drop table GIRCIK")).execute();
            tx.commit();
        }
        static const QRegularExpression ofGircik(QStringLiteral("\\b(TABLE|ON)\\s+GIRCIK\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        Transaction tx(*db);
        for (const QString& statement : schemaStatements()) {
            if (ofGircik.match(statement).hasMatch())
                Statement(tx, statement).execute();
        }
        tx.commit();
    }
};

Scratch* g_scratch = nullptr;

void insertThroughLayer(Database& db, const QList<Punch>& punches)
{
    Transaction tx(db);
    Statement st(tx, kInsert);
    for (const Punch& p : punches) {
        st.setInt(0, p.sira)
            .setDay(1, p.entryDay)
            .setText(2, p.entryClock)
            .setInt(3, p.entryMinute)
            .setText(4, p.entryKind)
            .setText(5, p.key1)
            .setDay(6, p.exitDay)
            .setText(7, p.exitClock)
            .setInt(8, p.exitMinute)
            .setText(9, p.exitKind)
            .setText(10, p.key2)
            .setText(11, p.terminal)
            .setInt(12, p.unit)
            .setText(13, p.card);
        st.execute();
    }
    tx.commit();
}

// The same rows written straight into the statement's own input message.
void insertThroughBareApi(Database& db, const QList<Punch>& punches)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    IUtil* util = master->getUtilInterface();
    IStatus* rawStatus = master->getStatus();
    ThrowStatusWrapper status(rawStatus);
    Transaction tx(db);
    ITransaction* tra = tx.handle();
    const QByteArray sql = kInsert.toUtf8();
    IStatement* statement = nullptr;
    IMessageMetadata* meta = nullptr;
    try {
        statement = db.handle()->prepare(&status, tra, 0, sql.constData(), db.dialect(), 0);
        meta = statement->getInputMetadata(&status);
        const unsigned count = meta->getCount(&status);
        std::vector<unsigned> offsets(count);
        std::vector<unsigned> lengths(count);
        std::vector<unsigned char> buffer(meta->getMessageLength(&status), 0);
        for (unsigned i = 0; i < count; ++i) {
            offsets[i] = meta->getOffset(&status, i);
            lengths[i] = meta->getLength(&status, i);
            const short notNull = 0;
            std::memcpy(&buffer[meta->getNullOffset(&status, i)], &notNull, sizeof notNull);
        }
        // INTEGER columns take an int, dialect-1 DATEs a timestamp, VARCHARs a length and UTF-8 bytes.
        // A day is counted from the engine's day zero, Julian day 2400001: IUtil::encodeDate
        // would make this loop a fifth slower.
        auto putInt = [&](unsigned i, int v) { std::memcpy(&buffer[offsets[i]], &v, sizeof v); };
        auto putDay = [&](unsigned i, const QDate& d) {
            ISC_TIMESTAMP ts{ISC_DATE(d.toJulianDay() - kEngineDayZero), 0};
            std::memcpy(&buffer[offsets[i]], &ts, sizeof ts);
        };
        auto putText = [&](unsigned i, const QString& v) {
            const QByteArray bytes = v.toUtf8();
            const unsigned short length =
                static_cast<unsigned short>(std::min<qsizetype>(bytes.size(), lengths[i]));
            std::memcpy(&buffer[offsets[i]], &length, sizeof length);
            std::memcpy(&buffer[offsets[i] + sizeof length], bytes.constData(), length);
        };
        for (const Punch& p : punches) {
            putInt(0, p.sira);
            putDay(1, p.entryDay);
            putText(2, p.entryClock);
            putInt(3, p.entryMinute);
            putText(4, p.entryKind);
            putText(5, p.key1);
            putDay(6, p.exitDay);
            putText(7, p.exitClock);
            putInt(8, p.exitMinute);
            putText(9, p.exitKind);
            putText(10, p.key2);
            putText(11, p.terminal);
            putInt(12, p.unit);
            putText(13, p.card);
            statement->execute(&status, tra, meta, buffer.data(), nullptr, nullptr);
        }
        meta->release();
        statement->free(&status);
    } catch (const FbException& e) {
        char text[1024];
        util->formatStatus(text, sizeof text, e.getStatus());
        if (meta)
            meta->release();
        if (statement)
            statement->release();
        rawStatus->dispose();
        throw DbError(QString::fromUtf8(text));
    }
    rawStatus->dispose();
    tx.commit();
}

void runInserts(benchmark::State& state, void (*insert)(Database&, const QList<Punch>&))
{
    for (auto _ : state) {
        state.PauseTiming();
        g_scratch->recreateTable();
        state.ResumeTiming();
        try {
            insert(*g_scratch->db, g_scratch->punches);
        } catch (const DbError& e) {
            state.SkipWithError(e.message().toUtf8().constData());
            break;
        }
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Layer(benchmark::State& state)
{
    runInserts(state, insertThroughLayer);
}

void BareApi(benchmark::State& state)
{
    runInserts(state, insertThroughBareApi);
}

BENCHMARK(Layer)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly();
BENCHMARK(BareApi)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly();

// The console report, and the median rates kept for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                run.counters.count("rows/s"))
                m_medians[run.run_name.function_name] = run.counters.at("rows/s").value;
        }
    }

    void printRatio() const
    {
        const auto layer = m_medians.find("Layer");
        const auto bare = m_medians.find("BareApi");
        if (layer == m_medians.end() || bare == m_medians.end() || bare->second <= 0)
            return;
        std::printf("\nmedian rows/s: layer %.0f, bare API %.0f; layer at %.1f %% of the bare API\n",
                    layer->second, bare->second, 100.0 * layer->second / bare->second);
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    // Seven runs of each, alternating in random order so that drift of the machine
    // weighs on both alike; flags given on the command line come later and win.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=7"),
                            const_cast<char*>("--benchmark_enable_random_interleaving=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    Scratch scratch;
    g_scratch = &scratch;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    g_scratch = nullptr;
    benchmark::Shutdown();
    return 0;
}

// The transfer-file import, timed: 100,000 lines of 500 persons on 10 terminals imported into a
// database that already holds a year of entry/exit rows, beside the raw rate of inserting one row
// per line with one prepared statement in one transaction. Or, with --database, one given
// transfer file imported into a given database by the code of the import window's "Transfer".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include "attendance/import/transfer_run.h"
#include "attendance/import/transfer_settings.h"
#include "attendance/layouts/terminal_layout_store.h"
#include "bench/support/bench_timing.h"
#include "core/data/data_module.h"
#include "core/data/database_creation.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/statement.h"
#include "core/platform/message_service.h"
#include "core/text/time_text.h"

namespace {

constexpr int kPersons = 500;
constexpr int kTerminals = 10;
constexpr int kHistoryDays = 250; // working days of the year before
constexpr int kImportDays = 100;  // two punches a person a day: 100,000 lines

// Messages go to the standard error; questions answer No, dialogs are cancelled.
class ConsoleMessages : public MessageService {
public:
    void message(const QString& caption, const QString& text, Icon) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    Answer question(const QString& caption, const QString& text, Buttons, Icon icon) override
    {
        message(caption, text, icon);
        return Answer::No;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }
};

QString cardOf(int person)
{
    return QStringLiteral("%1").arg(person + 1, 10, 10, QLatin1Char('0'));
}

QString terminalOf(int person)
{
    return QStringLiteral("%1").arg(person % kTerminals + 1, 3, 10, QLatin1Char('0'));
}

// 500 persons of one unrestricted day-shift group, the drivers' terminal type, and two rows a
// day per person for the year before.
void populate(TDmod& dmod, const TerminalLayout& layout)
{
    dmod.runAction([&](Transaction& t) {
        Statement(t, QStringLiteral("insert into GRUP (KOD, AD, VAD1, BASSAAT1, BITSAAT1, GDSAAT1) "
                                    "values (1, 'Gündüz', 'V', 360, 1080, 0)"))
            .execute();
        Statement person(t, QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM, GRUP) "
                                           "values (?, ?, 'Ada', 'Kaya', 0, 1)"));
        for (int p = 0; p < kPersons; ++p) {
            person.setInt(0, p + 1).setText(1, cardOf(p));
            person.execute();
        }
        Statement row(t,
                      QStringLiteral("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, "
                                     "CDAKIKA, MKOD) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        qint64 sira = 0;
        const QDate first(2026, 1, 1);
        for (int d = 0; d < kHistoryDays; ++d) {
            const QDate day = first.addDays(d);
            for (int p = 0; p < kPersons; ++p) {
                for (const auto& [in, out] : {std::pair{480, 720}, std::pair{780, 1020}}) {
                    row.setInt(0, ++sira)
                        .setText(1, cardOf(p))
                        .setDay(2, day)
                        .setText(3, MinutesToClockText(in));
                    row.setInt(4, in).setDay(5, day).setText(6, MinutesToClockText(out)).setInt(7, out);
                    row.setText(8, terminalOf(p));
                    row.execute();
                }
            }
        }
    });
    TerminalLayouts::insert(dmod, layout);
}

struct Line {
    QString card;
    QDate day;
    int minute;
    QString terminal;
};

QList<Line> workload()
{
    QList<Line> lines;
    const QDate first(2027, 1, 4);
    for (int d = 0; d < kImportDays; ++d) {
        const QDate day = first.addDays(d);
        for (int side = 0; side < 2; ++side) {
            for (int p = 0; p < kPersons; ++p) {
                const int minute = side == 0 ? 450 + (p * 7 + d) % 60 : 1010 + (p * 11 + d) % 60;
                lines.append({cardOf(p), day, minute, terminalOf(p)});
            }
        }
    }
    return lines;
}

QByteArray transferFile(const QList<Line>& lines)
{
    QByteArray bytes;
    bytes.reserve(lines.size() * 38);
    for (const Line& l : lines) {
        bytes += (l.terminal + u',' + l.card + QStringLiteral(",1,") +
                  l.day.toString(QStringLiteral("yyyy/MM/dd")) + u',' + MinutesToClockText(l.minute) +
                  QStringLiteral(":00\r\n"))
                     .toLatin1();
    }
    return bytes;
}

// One row per line, as the import's first punch of a day inserts it.
void insertRaw(TDmod& dmod, const QList<Line>& lines)
{
    dmod.runAction([&](Transaction& t) {
        qint64 sira = NextKeyValue(t, QStringLiteral("GIRCIK"), QStringLiteral("SIRA"));
        Statement insert(t, QStringLiteral("insert into GIRCIK (SIRA, PKNO, GTARIH, GDAKIKA, GSAAT, MKOD) "
                                           "values (?, ?, ?, ?, ?, ?)"));
        for (const Line& l : lines) {
            insert.setInt(0, sira++).setText(1, l.card).setDay(2, l.day).setInt(3, l.minute);
            insert.setText(4, MinutesToClockText(l.minute)).setText(5, l.terminal);
            insert.execute();
        }
    });
}

void printCounters(const ImportCounters& c)
{
    std::printf("Aktarılan Kayıt Sayısı  %d\n", c.accepted);
    std::printf("Tanımsız Personel       %d\n", c.unknownCard);
    std::printf("Geçersiz Tarih Saat     %d\n", c.invalidDateTime);
    std::printf("Tekrar Eden Kart        %d\n", c.repeatedCard);
    std::printf("Geçersiz Terminal       %d\n", c.invalidTerminal);
    std::printf("Geçersiz Mazeret Kartı  %d\n", c.invalidSpecialCard);
}

ConnectOptions loginFor(const QString& programRoot)
{
    return ConnectOptions()
        .user(FirebirdClient::administratorUser())
        .password(FirebirdClient::administratorPassword(programRoot));
}

int generated()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    QTemporaryDir root(shm.isDir() && shm.isWritable()
                           ? QStringLiteral("/dev/shm/bench_import-XXXXXX")
                           : QDir::temp().filePath(QStringLiteral("bench_import-XXXXXX")));
    FirebirdClient::prepareEmbeddedEngine(root.path());
    const ConnectOptions login = loginFor(root.path());
    const QString base = root.filePath(QStringLiteral("base.gdb"));
    TerminalLayout layout = driverLineLayout();
    layout.name = QStringLiteral("PENDRAKE");
    layout.transferFile = root.filePath(QStringLiteral("AccessFile.txt"));

    std::printf("Preparing %d persons and %d rows of the year before...\n", kPersons,
                kPersons * kHistoryDays * 2);
    std::fflush(stdout);
    createSuiteDatabase(base, login, QStringLiteral("KEPLA"), QStringLiteral("bench"));
    {
        TDmod dmod;
        dmod.connect(base, login);
        populate(dmod, layout);
    }
    const QString importDb = root.filePath(QStringLiteral("import.gdb"));
    const QString rawDb = root.filePath(QStringLiteral("raw.gdb"));
    QFile::copy(base, importDb);
    QFile::copy(base, rawDb);
    const QList<Line> lines = workload();

    Timing raw;
    {
        TDmod dmod;
        dmod.connect(rawDb, login);
        raw = timed([&] { insertRaw(dmod, lines); });
    }

    Timing import;
    TransferOutcome outcome;
    {
        QFile file(layout.transferFile);
        file.open(QIODevice::WriteOnly);
        file.write(transferFile(lines));
        file.close();
        TDmod dmod;
        dmod.connect(importDb, login);
        ConsoleMessages messages;
        ImportObserver observer;
        const TransferRequest request{root.path(), layout, QStringLiteral("5"), QStringLiteral("BENCH")};
        import = timed([&] { outcome = runTransfer(dmod, messages, request, observer);
    });
}

const double n = lines.size();
printCounters(outcome.counters);
std::printf("%-28s %12s %12s\n", "", "lines/s cpu", "lines/s wall");
std::printf("%-28s %12.0f %12.0f\n", "import (Transfer)", n / import.cpu, n / import.wall);
std::printf("%-28s %12.0f %12.0f\n", "raw inserts, one statement", n / raw.cpu, n / raw.wall);
std::printf("import's share of the raw rate: %.1f %% (cpu), %.1f %% (wall)\n", 100 * raw.cpu / import.cpu,
            100 * raw.wall / import.wall);
return outcome.status == TransferOutcome::Status::Done && outcome.counters.accepted == n ? 0 : 1;
} // namespace

int given(const QString& database, const QString& typeName, const QString& file, QString programRoot,
          const QString& toleranceText)
{
    if (programRoot.isEmpty())
        programRoot = QFileInfo(database).absoluteDir().absoluteFilePath(QStringLiteral(".."));
    programRoot = QDir::cleanPath(programRoot);
    FirebirdClient::prepareEmbeddedEngine(programRoot);
    TDmod dmod;
    dmod.connect(database, loginFor(programRoot));
    std::optional<TerminalLayout> layout = TerminalLayouts::find(dmod, typeName);
    if (layout)
        layout->transferFile = QFileInfo(file).absoluteFilePath();
    const QString tolerance =
        toleranceText.isEmpty() ? TransferSettings(programRoot).toleranceText() : toleranceText;
    ConsoleMessages messages;
    ImportObserver observer;
    const TransferRequest request{programRoot, layout, tolerance, QStringLiteral("BENCH")};
    TransferOutcome outcome;
    const Timing t = timed([&] { outcome = runTransfer(dmod, messages, request, observer); });
    printCounters(outcome.counters);
    const int read = outcome.counters.accepted + outcome.counters.rejected();
    std::printf("%d lines in %.3f s (%.0f lines/s)\n", read, t.wall, t.wall > 0 ? read / t.wall : 0.0);
    return outcome.status == TransferOutcome::Status::Done ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the transfer-file import."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Database to import into."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("Terminal type (SAAT.TIP)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption file(QStringLiteral("file"), QStringLiteral("Transfer file."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption root(
        QStringLiteral("root"),
        QStringLiteral("Program root (Data/Settings.ini, Temp/); by default the folder "
                       "above the database's."),
        QStringLiteral("DIR"));
    const QCommandLineOption tolerance(
        QStringLiteral("tolerance"),
        QStringLiteral("Tolerance in minutes; by default Tolerans of Settings.ini."),
        QStringLiteral("MINUTES"));
    parser.addOptions({database, type, file, root, tolerance});
    parser.process(app);
    try {
        if (!parser.isSet(database))
            return generated();
        if (!parser.isSet(type) || !parser.isSet(file)) {
            std::fprintf(stderr, "--database needs --type and --file\n");
            return 2;
        }
        return given(parser.value(database), parser.value(type), parser.value(file), parser.value(root),
                     parser.value(tolerance));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

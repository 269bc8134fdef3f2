// The transfer-file import, timed: 100,000 lines of 500 persons on 10 terminals imported into a
// database that already holds a year of entry/exit rows, beside the raw rate of inserting one row
// per line with one prepared statement in one transaction. Or, with --database, one given
// transfer file imported into a given database by the code of the import window's "Transfer".
// With --window, the import by the window's "Transfer" against the same import without a screen,
// each into its own copy of the database.
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "attendance/import/import_window.h"
#include "attendance/import/transfer_run.h"
#include "attendance/import/transfer_settings.h"
#include "attendance/layouts/terminal_layout_store.h"
#include "bench/support/bench_timing.h"
#include "bench/support/scratch_suite.h"
#include "bench/support/window_bench.h"
#include "core/data/data_module.h"
#include "core/data/database_creation.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/statement.h"
#include "core/text/time_text.h"

namespace {

// Measures how fast a transfer file is imported, in one of four ways that main picks from the
// options. Without --database a scratch root is generated with a filled base database, and imports
// run on copies of it; with --database the caller's own database and file are used. Each way ends
// in runTransfer, in a click on the window's button, or in both compared round by round.
// Connecting, copying and writing the transfer file stay outside the timed calls. The exit code
// tells whether the import finished, or whether the counters of both ways agreed, and does not
// judge speed.
constexpr int kPersons = 500;
constexpr int kTerminals = 10;
constexpr int kHistoryDays = 250; // working days of the year before
constexpr int kImportDays = 100;  // two punches a person a day: 100,000 lines

// Cards are ten digits padded with zeros, so person 0 has 0000000001 and person 499 has
// 0000000500. populate() and workload() both take the card from here, which is what makes the
// generated lines match registered persons.
QString cardOf(int person)
{
    return QStringLiteral("%1").arg(person + 1, 10, 10, QLatin1Char('0'));
}

// Persons are dealt to the terminals in turn: person 0 gives 001, person 9 gives 010 and person 10
// gives 001 again.
QString terminalOf(int person)
{
    return QStringLiteral("%1").arg(person % kTerminals + 1, 3, 10, QLatin1Char('0'));
}

// 500 persons of one unrestricted day-shift group, the drivers' terminal type, and two rows a
// day per person for the year before.
void populate(TDmod& dmod, const TerminalLayout& layout)
{
    // The group, the persons and the history go through one action. The group row comes first
    // because each person refers to it by its number 1.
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
        // Keys are counted here from 1, which suits only a GIRCIK table that is still empty; the
        // last one is 250,000 (500 persons, 250 days, 2 rows).
        qint64 sira = 0;
        // The history covers consecutive dates from 2026-01-01 to 2026-09-07. It has to end before
        // the first day of workload(), so that no generated line falls on a day that already has
        // rows.
        const QDate first(2026, 1, 1);
        for (int d = 0; d < kHistoryDays; ++d) {
            const QDate day = first.addDays(d);
            for (int p = 0; p < kPersons; ++p) {
                // The two rows of a day are 08:00 to 12:00 and 13:00 to 17:00, in minutes since
                // midnight. Each time is stored twice, as clock text and as minutes, and both come
                // from the same number.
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

// One punch, before it is either written as a line of text or inserted directly. The minute counts
// from midnight.
struct Line {
    QString card;
    QDate day;
    int minute;
    QString terminal;
};

// Builds the punches that both the import and the raw inserts use, so their rates are about the
// same data. The list is ordered by day, then by side, then by person: all 500 entries of a day
// come before its 500 exits, as a terminal would record them over the day.
QList<Line> workload()
{
    QList<Line> lines;
    const QDate first(2027, 1, 4);
    for (int d = 0; d < kImportDays; ++d) {
        const QDate day = first.addDays(d);
        for (int side = 0; side < 2; ++side) {
            for (int p = 0; p < kPersons; ++p) {
                // Entries fall at 07:30 to 08:29 and exits at 16:50 to 17:49, spread by person and
                // day. Person 10 on day 3 enters at 450 + 73 % 60 = 463 (07:43) and leaves at 1010
                // + 113 % 60 = 1063 (17:43). The two punches of a person's day are at least 501
                // minutes apart, far more than the tolerance of 5 used with this data.
                const int minute = side == 0 ? 450 + (p * 7 + d) % 60 : 1010 + (p * 11 + d) % 60;
                lines.append({cardOf(p), day, minute, terminalOf(p)});
            }
        }
    }
    return lines;
}

// Writes the punches in the field order of the generated terminal type: terminal, card, a constant
// 1, date and time. The first line is 001,0000000001,1,2027/01/04,07:30:00 with a carriage return
// and line feed. A change to this format has to go together with the layout that GeneratedRoot
// stores.
QByteArray transferFile(const QList<Line>& lines)
{
    QByteArray bytes;
    // A line takes 38 bytes: 3 for the terminal, 10 for the card, 10 for the date, 8 for the time,
    // 1 for the constant, 4 commas and 2 for the line end. Reserving that much spares the buffer
    // from growing during the loop.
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
        // The first free key is asked for once and then counted up in memory, so the measured loop
        // holds nothing but inserts. This relies on nobody else adding rows to the copy meanwhile.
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

// Prints the counters of an import without a screen and those read back from the window alike. The
// spaces are typed into the labels because a printf width counts bytes, and letters such as "ş"
// take two in UTF-8.
void printCounters(const ImportCounters& c)
{
    std::printf("Aktarılan Kayıt Sayısı  %d\n", c.accepted);
    std::printf("Tanımsız Personel       %d\n", c.unknownCard);
    std::printf("Geçersiz Tarih Saat     %d\n", c.invalidDateTime);
    std::printf("Tekrar Eden Kart        %d\n", c.repeatedCard);
    std::printf("Geçersiz Terminal       %d\n", c.invalidTerminal);
    std::printf("Geçersiz Mazeret Kartı  %d\n", c.invalidSpecialCard);
}

// A scratch program root (in /dev/shm when it can) with the base database of the benchmark:
// the persons, the type and the year before.
struct GeneratedRoot {
    GeneratedRoot() : root(scratchFolderTemplate(QStringLiteral("bench_import"))), layout(driverLineLayout())
    {
        // The engine is prepared before the first database is created or opened, and with the same
        // root that the imports later use as their program root.
        FirebirdClient::prepareEmbeddedEngine(root.path());
        login = administratorLogin(root.path());
        base = root.filePath(QStringLiteral("base.gdb"));
        // Name and transfer path must be set before populate(), which stores this layout in the
        // base database. The window comparison later finds the type there by this name.
        layout.name = QStringLiteral("PENDRAKE");
        layout.transferFile = root.filePath(QStringLiteral("AccessFile.txt"));
        std::printf("Preparing %d persons and %d rows of the year before...\n", kPersons,
                    kPersons * kHistoryDays * 2);
        std::fflush(stdout);
        createSuiteDatabase(base, login, QStringLiteral("KEPLA"), QStringLiteral("bench"));
        // This object lives only until the end of the constructor, so it is gone before copy()
        // duplicates the database file.
        TDmod dmod;
        dmod.connect(base, login);
        populate(dmod, layout);
    }

    // A copy of the base database under the name.
    QString copy(const QString& name) const
    {
        const QString path = root.filePath(name);
        QFile::copy(base, path);
        return path;
    }

    // Replaces the whole content of the file the layout names. The file is closed when the
    // function returns, so its bytes are on disk before an import opens it.
    void writeTransferFile(const QByteArray& bytes) const
    {
        QFile file(layout.transferFile);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    // Removes the folder, with the base database and its copies, when the object is destroyed.
    // Whoever uses a path below it has to keep the GeneratedRoot alive.
    QTemporaryDir root;
    TerminalLayout layout;
    ConnectOptions login;
    QString base;
};

// Runs the raw inserts and the import on separate copies of the same base, so that both start with
// 250,000 rows and neither sees the rows of the other.
int generated()
{
    const GeneratedRoot g;
    const QString importDb = g.copy(QStringLiteral("import.gdb"));
    const QString rawDb = g.copy(QStringLiteral("raw.gdb"));
    const QList<Line> lines = workload();

    Timing raw;
    {
        TDmod dmod;
        dmod.connect(rawDb, g.login);
        raw = timed([&] { insertRaw(dmod, lines); });
    }

    Timing imported;
    TransferOutcome outcome;
    {
        // The file is written before the clock starts; reading and parsing it belong to the import
        // and are timed.
        g.writeTransferFile(transferFile(lines));
        TDmod dmod;
        dmod.connect(importDb, g.login);
        ConsoleMessages messages;
        ImportObserver observer;
        const TransferRequest request{
            g.root.path(), g.layout, QStringLiteral("5"), QStringLiteral("BENCH"), {}};
        imported = timed([&] { outcome = runTransfer(dmod, messages, request, observer); });
    }

    const double n = lines.size();
    printCounters(outcome.counters);
    std::printf("%-28s %12s %12s\n", "", "lines/s cpu", "lines/s wall");
    std::printf("%-28s %12.0f %12.0f\n", "import (Transfer)", n / imported.cpu, n / imported.wall);
    std::printf("%-28s %12.0f %12.0f\n", "raw inserts, one statement", n / raw.cpu, n / raw.wall);
    // The share is the quotient of the two rates, in which the line count cancels out. With 2 s
    // for the raw inserts and 5 s for the import it is 100 * 2 / 5 = 40 %.
    std::printf("import's share of the raw rate: %.1f %% (cpu), %.1f %% (wall)\n",
                100 * raw.cpu / imported.cpu, 100 * raw.wall / imported.wall);
    // Every generated line is meant to be accepted, so a single rejected one makes the run fail
    // even when the import itself reports Done.
    return outcome.status == TransferOutcome::Status::Done && outcome.counters.accepted == n ? 0 : 1;
}

// What the window's comparison needs: the program root of both imports (Data/Settings.ini,
// Temp/), the login, the terminal type's name and its transfer file.
struct ImportSetting {
    QString programRoot;
    ConnectOptions login;
    QString typeName;
    QString transferPath;
    QString tolerance;
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The transfer file's bytes imported into the database without a screen.
Timing importWithoutScreen(const QString& database, const ImportSetting& setting, const QByteArray& bytes,
                           ImportCounters* counters)
{
    // The file is written anew for each import, before the timing, so no run depends on what an
    // earlier one left of it.
    writeBytes(setting.transferPath, bytes);
    TDmod dmod;
    dmod.connect(database, setting.login);
    // The type is read from the database copy, and its transfer path is replaced in memory only.
    // An unknown name leaves the layout empty, and it is passed on that way.
    std::optional<TerminalLayout> layout = TerminalLayouts::find(dmod, setting.typeName);
    if (layout)
        layout->transferFile = setting.transferPath;
    ConsoleMessages messages;
    ImportObserver observer;
    const TransferRequest request{
        setting.programRoot, layout, setting.tolerance, QStringLiteral("BENCH"), {}};
    TransferOutcome outcome;
    const Timing timing = timed([&] { outcome = runTransfer(dmod, messages, request, observer); });
    *counters = outcome.counters;
    return timing;
}

// The same by "Transfer" of the window; the counters as the window shows them.
Timing importInWindow(const QString& database, const ImportSetting& setting, const QByteArray& bytes,
                      ImportCounters* shown)
{
    writeBytes(setting.transferPath, bytes);
    TDmod dmod;
    dmod.connect(database, setting.login);
    // The context must outlive the window that uses it; declared in this order, the window is
    // destroyed first, then the context, then the connection.
    BenchContext bench(dmod, setting.programRoot);
    Taktarf window(bench.context);
    showOnScreen(window);
    // The type is selected first and its click handler called explicitly. The tolerance is entered
    // after that, so whatever the handler puts into the field is replaced by the value the other
    // import gets.
    window.saatliste->setCurrentIndex(window.saatliste->findText(setting.typeName));
    window.saatlisteClick();
    window.MaskEdit1->setText(setting.tolerance);
    // click() runs directly connected handlers before it returns, so the timing covers the work of
    // the press but not the opening of the window. The counters are then read from the labels by
    // position: their order must be that of the fields of ImportCounters, and StaticText5 is not
    // among them. A label that holds no number counts as 0.
    const Timing timing = timed([&] { window.dxButton1->click(); });
    *shown = {window.StaticText1->text().toInt(), window.StaticText2->text().toInt(),
              window.StaticText3->text().toInt(), window.StaticText4->text().toInt(),
              window.StaticText6->text().toInt(), window.StaticText7->text().toInt()};
    return timing;
}

// repeat times, each into two fresh copies of the database, one without a screen and one by
// the window: the file, then the same file again (every line a duplicate, "Kart Tekrarı",
// and a row of the window's reject list). Prints the medians of both rounds.
int compareWithWindow(const QString& base, const ImportSetting& setting, const QByteArray& bytes, int repeat,
                      const QString& scratch)
{
    const char* rounds[] = {"the file", "the same file again"};
    std::vector<Timing> headless[2], inWindow[2];
    ImportCounters counters[2], shown[2];
    // Stays false once any round of any repeat has differed, while the counter arrays keep only
    // the last repeat.
    bool same = true;
    for (int i = 0; i < repeat; ++i) {
        const QString headlessDb = QDir(scratch).filePath(QStringLiteral("headless.gdb"));
        const QString windowDb = QDir(scratch).filePath(QStringLiteral("window.gdb"));
        for (const QString& copy : {headlessDb, windowDb}) {
            // QFile::copy does not overwrite an existing file, so without the removal the second
            // repeat would go on with the already filled copy of the first.
            QFile::remove(copy);
            QFile::copy(base, copy);
        }
        // Both rounds use the same two copies. The second one meets the rows of the first, which
        // is what turns its lines into duplicates.
        for (int round = 0; round < 2; ++round) {
            headless[round].push_back(importWithoutScreen(headlessDb, setting, bytes, &counters[round]));
            inWindow[round].push_back(importInWindow(windowDb, setting, bytes, &shown[round]));
            same = same && counters[round] == shown[round];
        }
    }
    for (int round = 0; round < 2; ++round) {
        std::printf("--- %s; median of %d\n", rounds[round], repeat);
        printCounters(shown[round]);
        printWindowRatio("import", medianTiming(headless[round]), medianTiming(inWindow[round]));
    }
    if (!same)
        std::printf("the window's counters differ from those of the import without a screen\n");
    return same ? 0 : 1;
}

int generatedInWindow(int repeat)
{
    // The generated folder serves as program root and as scratch folder. The base database in it
    // is only copied from, so every repeat starts from the same state.
    const GeneratedRoot g;
    const ImportSetting setting{g.root.path(), g.login, g.layout.name, g.layout.transferFile,
                                QStringLiteral("5")};
    return compareWithWindow(g.base, setting, transferFile(workload()), repeat, g.root.path());
}

// Imports straight into the named database, which keeps the new rows; only givenInWindow() works
// on copies.
int given(const QString& database, const QString& typeName, const QString& file, QString programRoot,
          const QString& toleranceText)
{
    // Without --root the folder above the database's is taken: /app/Data/x.gdb gives /app/Data/..,
    // which cleanPath shortens to /app.
    if (programRoot.isEmpty())
        programRoot = QFileInfo(database).absoluteDir().absoluteFilePath(QStringLiteral(".."));
    programRoot = QDir::cleanPath(programRoot);
    FirebirdClient::prepareEmbeddedEngine(programRoot);
    TDmod dmod;
    dmod.connect(database, administratorLogin(programRoot));
    std::optional<TerminalLayout> layout = TerminalLayouts::find(dmod, typeName);
    if (layout)
        layout->transferFile = QFileInfo(file).absoluteFilePath();
    // A tolerance from the command line wins over the one in the settings of the program root.
    const QString tolerance =
        toleranceText.isEmpty() ? TransferSettings(programRoot).toleranceText() : toleranceText;
    ConsoleMessages messages;
    ImportObserver observer;
    const TransferRequest request{programRoot, layout, tolerance, QStringLiteral("BENCH"), {}};
    TransferOutcome outcome;
    const Timing t = timed([&] { outcome = runTransfer(dmod, messages, request, observer); });
    printCounters(outcome.counters);
    // The lines are counted from the import's own counters, accepted plus rejected, not from the
    // file. The rate is printed as 0 when no wall time was measured.
    const int read = outcome.counters.accepted + outcome.counters.rejected();
    std::printf("%d lines in %.3f s (%.0f lines/s)\n", read, t.wall, t.wall > 0 ? read / t.wall : 0.0);
    return outcome.status == TransferOutcome::Status::Done ? 0 : 1;
}

// The given file into fresh copies of the given database in a scratch folder: the database and
// the file stay as they are.
int givenInWindow(const QString& database, const QString& typeName, const QString& file, QString programRoot,
                  const QString& toleranceText, int repeat)
{
    if (programRoot.isEmpty())
        programRoot = QFileInfo(database).absoluteDir().absoluteFilePath(QStringLiteral(".."));
    programRoot = QDir::cleanPath(programRoot);
    QTemporaryDir scratch(scratchFolderTemplate(QStringLiteral("bench_import")));
    // Both imports use the scratch folder as their program root, so it needs the two subfolders.
    // Data has to exist before the settings are copied, since QFile::copy creates no folders.
    QDir(scratch.path()).mkpath(QStringLiteral("Temp"));
    QDir(scratch.path()).mkpath(QStringLiteral("Data"));
    QFile::copy(QDir(programRoot).filePath(QStringLiteral("Data/Settings.ini")),
                scratch.filePath(QStringLiteral("Data/Settings.ini")));
    FirebirdClient::prepareEmbeddedEngine(scratch.path());
    const QString base = scratch.filePath(QStringLiteral("base.gdb"));
    QFile source(file);
    // The database is copied once to a base, from which each repeat takes its own copies. The run
    // stops with 1 if either the database cannot be copied or the transfer file cannot be opened.
    if (!QFile::copy(database, base) || !source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot copy %s or read %s\n", qPrintable(database), qPrintable(file));
        return 1;
    }
    const QString tolerance =
        toleranceText.isEmpty() ? TransferSettings(programRoot).toleranceText() : toleranceText;
    // Login and default tolerance come from the real program root, while the imports get the
    // scratch folder and a transfer path inside it.
    const ImportSetting setting{scratch.path(), administratorLogin(programRoot), typeName,
                                scratch.filePath(QStringLiteral("AccessFile.txt")), tolerance};
    return compareWithWindow(base, setting, source.readAll(), repeat, scratch.path());
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when it is constructed.
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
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
    const QCommandLineOption window(
        QStringLiteral("window"),
        QStringLiteral("Times the import by the window's \"Transfer\" against the import without a screen, "
                       "each into a copy of the database."));
    const QCommandLineOption repeat(QStringLiteral("repeat"),
                                    QStringLiteral("With --window: how many times, on fresh copies (3)."),
                                    QStringLiteral("N"), QStringLiteral("3"));
    parser.addOptions({database, type, file, root, tolerance, window, repeat});
    // Handles --help and unknown options by itself and then ends the program, so the code below
    // sees only options that were parsed.
    parser.process(app);
    // A database error from any of the four ways ends up in the handler below, which prints its
    // message and returns 1. Exit code 2 is kept for missing options.
    try {
        // Without a database the data is generated, and --type, --file, --root and --tolerance
        // have no effect. A repeat count that is zero, negative or not a number becomes 1, so
        // there is at least one timing for the median.
        if (!parser.isSet(database))
            return parser.isSet(window) ? generatedInWindow(std::max(1, parser.value(repeat).toInt()))
                                        : generated();
        if (!parser.isSet(type) || !parser.isSet(file)) {
            std::fprintf(stderr, "--database needs --type and --file\n");
            return 2;
        }
        if (parser.isSet(window))
            return givenInWindow(parser.value(database), parser.value(type), parser.value(file),
                                 parser.value(root), parser.value(tolerance),
                                 std::max(1, parser.value(repeat).toInt()));
        return given(parser.value(database), parser.value(type), parser.value(file), parser.value(root),
                     parser.value(tolerance));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

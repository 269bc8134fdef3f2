/*
 * Runs the terminal simulator as a separate program and lets both drivers download from it, so
 * that its command line, its printed output and its exit codes are tested together with its
 * service. SimulatorProgram starts it, waits until it serves and reads from its output the port
 * each terminal was given. DriverFolder then sets up a driver's folder and device entry for such a
 * port and does one download. What the program printed while serving can be checked only after
 * stop(), which collects the rest of the output.
 */
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "drivers/frame/device_record.h"
#include "drivers/orvicel/zkem_control.h"
#include "drivers/orvicel/zkem_download.h"
#include "drivers/pendrake/tc400_download.h"
#include "drivers/pendrake/tc400_library.h"
#include "tests/drivers/driver_test_support.h"
#include "tests/support/fixture_database.h"
#include "tests/support/temp_folder.h"

namespace {

// The program tools/tulvanex-terminal-simulator, started with its arguments and serving
// until it is stopped as Ctrl+C stops it.
class SimulatorProgram {
public:
    // Returns once the program serves, has ended or has been silent for 60 seconds. It reports no
    // failure itself: a terminal that did not come up has port 0, so tests assert port() first and
    // show the output if that fails.
    explicit SimulatorProgram(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(TERMINAL_SIMULATOR_PROGRAM), arguments);
        // Output arrives in pieces, so it is gathered until the closing line appears; the lines
        // that name the ports are then complete.
        while (!m_output.contains(QLatin1String("Ctrl+C ends the simulator.")) &&
               m_process.state() != QProcess::NotRunning && m_process.waitForReadyRead(60000))
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        // The multiline option lets ^ match at the start of each line and not just at the start of
        // the whole output.
        static const QRegularExpression serving(
            QStringLiteral("^(Pendrake|Orvicel) (\\d+) terminal on [\\d.]+:(\\d+) holds (\\d+) punches"),
            QRegularExpression::MultilineOption);
        for (auto it = serving.globalMatch(m_output); it.hasNext();) {
            const auto match = it.next();
            m_ports[match.captured(2).toInt()] = quint16(match.captured(3).toUInt());
        }
    }
    // Covers a test that leaves early through a failed ASSERT. The state has to be checked first:
    // for a process that has ended processId() is 0, and kill() with 0 signals the caller's whole
    // process group.
    ~SimulatorProgram()
    {
        if (m_process.state() != QProcess::NotRunning)
            stop();
    }

    quint16 port(int terminal) const { return m_ports.count(terminal) ? m_ports.at(terminal) : 0; }
    const QString& output() const { return m_output; }

    // Ends the program by SIGINT; its exit code.
    int stop()
    {
        ::kill(pid_t(m_process.processId()), SIGINT);
        EXPECT_TRUE(m_process.waitForFinished(60000));
        // Reads what was printed since the constructor stopped reading, such as the requests
        // served and the count of punches still held.
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        // A program killed by the signal instead of handling it has no exit code of its own; -1
        // keeps that apart from an orderly 0.
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QProcess m_process;
    QString m_output;
    std::map<int, quint16> m_ports;
};

// A driver's folder with its library and the device entry of a terminal on loopback.
struct DriverFolder {
    // The two drivers find the terminal differently: Pendrake's address text includes the port,
    // while Orvicel's is the bare address and its port comes from TCPPort.
    DriverFolder(DriverKind kind, int32_t id, quint16 port) : kind(kind)
    {
        installLibrary(folder.path(), kind == DriverKind::Pendrake ? QStringLiteral("libtc400.so")
                                                                   : QStringLiteral("libzkemkeeper.so"));
        device.Active = 1;
        device.ID = id;
        device.ConType = 1;
        device.TCPPort = port;
        setIpText(device,
                  kind == DriverKind::Pendrake ? QStringLiteral("127.0.0.1:%1").arg(port)
                                               : QStringLiteral("127.0.0.1"),
                  kind);
    }

    // One click on "Geçiş Verilerini Al" for this terminal, with "Aldıktan Sonra Belleği Sil" checked.
    void download(DownloadTimeLimit::Clock clock = {})
    {
        // The clock matters to the Pendrake branch alone; a download by Orvicel keeps its own time
        // limit whatever is passed.
        if (kind == DriverKind::Pendrake) {
            Tc400Library library(folder.path());
            Tc400Download download(library, folder.path());
            if (clock)
                download.setTimeLimit(DownloadTimeLimit(60, clock));
            download.download(1, device, view);
        } else {
            // The driver's objects last for one download, while folder and view stay for the
            // checks that follow.
            ZkemControl control(folder.path());
            ZkemDownload(control, folder.path()).download(1, device, view);
        }
    }

    QStringList lines() const { return accessLines(folder.path()); }

    DriverKind kind;
    TempFolder folder;
    DeviceRecord device;
    RecordingView view;
};

} // namespace

TEST(TerminalSimulatorProgram, ServesAFilesPunchesToBothDriversAndIsCleared)
{
    TempFolder folder;
    const QString punches =
        folder.write(QStringLiteral("punches.txt"), "001,0000001234,1,2025/03/03,07:55:12\r\n"
                                                    "002,0000000077,1,2025/03/03,08:01:00\r\n"
                                                    "001,0000001234,2,2025/03/03,17:04:40\r\n"
                                                    "009,0000000055,2,2025/03/03,17:30:00\r\n");
    // The four lines name terminals 1, 2 and 9, but only 1 and 2 are served. Orvicel hands out one
    // record per batch here.
    SimulatorProgram program(
        {"--terminal", "pendrake:1:0", "--terminal", "orvicel:2:0,batch=1", "--punches", punches});
    ASSERT_NE(program.port(1), 0) << program.output().toStdString();
    ASSERT_NE(program.port(2), 0);
    EXPECT_TRUE(program.output().contains(QStringLiteral("\"IP Adres\" 127.0.0.1:%1").arg(program.port(1))));
    EXPECT_TRUE(program.output().contains(QStringLiteral("\"TCP Port\" %1").arg(program.port(2))));

    // A line of a terminal not served goes to the first one, under its own terminal code.
    DriverFolder pendrake(DriverKind::Pendrake, 1, program.port(1));
    pendrake.download();
    EXPECT_EQ(pendrake.lines(),
              (QStringList{"001,0000001234,1,2025/03/03,07:55:12", "001,0000001234,2,2025/03/03,17:04:40",
                           "009,0000000055,2,2025/03/03,17:30:00"}));
    EXPECT_EQ(pendrake.view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silindi"));

    DriverFolder orvicel(DriverKind::Orvicel, 2, program.port(2));
    orvicel.download();
    EXPECT_EQ(orvicel.lines(), QStringList{"002,0000000077,1,2025/03/03,08:01:00"});
    EXPECT_EQ(orvicel.view.message(), QStringLiteral("2 nolu cihazın geçiş kayıtları silindi"));

    // Stopping comes before the checks on the output, since the lines they look for are collected
    // by stop().
    EXPECT_EQ(program.stop(), 0);
    EXPECT_TRUE(program.output().contains(QStringLiteral("Pendrake 1: CLEAR -> OK")));
    // Over the network Orvicel greets with 0 and not with the terminal's number, 2.
    EXPECT_TRUE(program.output().contains(QStringLiteral("Orvicel 2: HELLO 0 -> OK")));
    EXPECT_TRUE(program.output().contains(QStringLiteral("Pendrake 1 still holds 0 punches.")));
    EXPECT_TRUE(program.output().contains(QStringLiteral("Orvicel 2 still holds 0 punches.")));
}

TEST(TerminalSimulatorProgram, AFaultAskedForIsWhatTheDriverMeets)
{
    TempFolder folder;
    QByteArray five;
    // The number is padded to ten digits, so i = 1 gives 0000000001.
    for (int i = 1; i <= 5; ++i)
        five +=
            QStringLiteral("001,%1,1,2025/03/03,08:00:00\r\n").arg(i, 10, 10, QLatin1Char('0')).toLatin1();
    const QString punches = folder.write(QStringLiteral("punches.txt"), five);
    const QString notCleared = QStringLiteral("1 nolu cihazın geçiş kayıtları silinemedi, hata oluştu");
    const struct {
        const char* faults;
        int lines;
        QString message;
        // What the terminal must still hold at the end: 0 only where the clearing succeeded,
        // otherwise all 5, even when some have already been written to the file.
        int held;
    } cases[] = {
        {"", 5, QStringLiteral("1 nolu cihazın geçiş kayıtları silindi"), 0},
        {",cut=1,batch=2", 2, notCleared, 5},
        {",stall=1,batch=2", 2, notCleared, 5},
        {",clear-fails", 5, notCleared, 5},
        {",refuse", 0, QStringLiteral("1 nolu cihaz bağlantı hatası"), 5},
        {",drop", 0, QStringLiteral("1 nolu cihaz bağlantı hatası (TCP socket hata)"), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults);
        // Each case starts its own program, because the faults are part of the command line and a
        // cleared terminal would have nothing left for the next case.
        SimulatorProgram program(
            {"--terminal", QStringLiteral("pendrake:1:0") + QLatin1String(c.faults), "--punches", punches});
        ASSERT_NE(program.port(1), 0) << program.output().toStdString();
        DriverFolder pendrake(DriverKind::Pendrake, 1, program.port(1));
        // A clock that moves a second each time it is read, so a stalled terminal is cut off at once.
        auto reads = std::make_shared<int>(0);
        pendrake.download([reads] { return QDateTime(QDate(2025, 3, 3), QTime(9, 0)).addSecs((*reads)++); });
        EXPECT_EQ(pendrake.lines().size(), c.lines);
        EXPECT_EQ(pendrake.view.message(), c.message);
        EXPECT_EQ(program.stop(), 0);
        EXPECT_TRUE(
            program.output().contains(QStringLiteral("Pendrake 1 still holds %1 punches.").arg(c.held)));
    }
}

TEST(TerminalSimulatorProgram, GeneratesPunchesForThePersonsOfADatabase)
{
    TempFolder folder;
    const QString path = FixtureDatabase::copyInto(folder);
    {
        // The block ends the transaction and the connection before the simulator is started on the
        // same file.
        Database database(path, FixtureDatabase::login());
        Transaction transaction(database);
        for (int card : {1, 2})
            Sql::execute(transaction, QStringLiteral("insert into KIMLIK (PS, PKNO, ESDRM) values (?, ?, 0)"),
                         {card, QString::number(card)});
        transaction.commit();
    }
    SimulatorProgram program({"--terminal", "orvicel:1:0", "--terminal", "pendrake:2:0", "--from",
                              "03.03.2025", "--to", "14.03.2025", "--database", path});
    // The number of persons is part of the pattern, so there is no match unless exactly the two
    // inserted cards were used. The number of punches is captured and not fixed, to be compared
    // with what the drivers fetch.
    static const QRegularExpression generated(QStringLiteral("Generated (\\d+) punches for 2 persons"));
    const auto match = generated.match(program.output());
    ASSERT_TRUE(match.hasMatch()) << program.output().toStdString();
    // Neither has a group, so neither has a plan.
    EXPECT_TRUE(program.output().contains(QStringLiteral(
        "No working-hour table is planned for these cards; they work Monday to Friday 08:00-17:00: 1, 2")));

    // The persons are shared out among the terminals.
    DriverFolder orvicel(DriverKind::Orvicel, 1, program.port(1));
    orvicel.download();
    DriverFolder pendrake(DriverKind::Pendrake, 2, program.port(2));
    pendrake.download();
    const QStringList lines = orvicel.lines() + pendrake.lines();
    // Taken together, the two files must hold as many lines as the program said it generated, so
    // no punch is lost or handed out twice unnoticed.
    EXPECT_EQ(lines.size(), match.captured(1).toInt());
    // Card 1 falls to the first terminal named and card 2 to the second, each line carrying the
    // code of its terminal.
    for (const QString& line : orvicel.lines())
        EXPECT_TRUE(line.startsWith(QLatin1String("001,0000000001,"))) << line.toStdString();
    for (const QString& line : pendrake.lines())
        EXPECT_TRUE(line.startsWith(QLatin1String("002,0000000002,"))) << line.toStdString();
    EXPECT_EQ(program.stop(), 0);
}

TEST(TerminalSimulatorProgram, SaysWhatItCannotDo)
{
    TempFolder folder;
    // Holds its port until the test ends, so the program in the last case is asked for a port that
    // is already in use.
    TerminalSimulator taken;
    ASSERT_TRUE(taken.listen());
    const struct {
        QStringList arguments;
        // 2 is for an argument the program does not understand, 1 for one it understands but
        // cannot carry out.
        int exitCode;
        const char* says;
    } cases[] = {
        {{"--terminal", "tc400:1"}, 2, "unknown terminal family"},
        {{"--punches", folder.file("none.txt")}, 1, "cannot be read"},
        {{"--from", "03.03.2025", "--to", "04.03.2025", "--database", folder.file("none.gdb")},
         1,
         "the persons cannot be read"},
        {{"--terminal", QStringLiteral("orvicel:1:%1").arg(taken.port())}, 1, "Orvicel 1 cannot listen on"},
    };
    for (const auto& c : cases) {
        // A plain QProcess is used here because the program should end by itself, with no signal
        // sent. The reason is expected on standard error.
        QProcess process;
        process.start(QStringLiteral(TERMINAL_SIMULATOR_PROGRAM), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.says;
        EXPECT_TRUE(process.readAllStandardError().contains(c.says)) << c.says;
    }
    QProcess help;
    help.start(QStringLiteral(TERMINAL_SIMULATOR_PROGRAM), {"--help"});
    ASSERT_TRUE(help.waitForFinished(60000));
    EXPECT_EQ(help.exitCode(), 0);
    // Help was asked for, so it goes to standard output with exit code 0.
    EXPECT_TRUE(help.readAllStandardOutput().startsWith("Usage: tulvanex-terminal-simulator"));
}

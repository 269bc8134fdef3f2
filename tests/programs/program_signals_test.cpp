/*
 * Runs programs of the suite one after another, sends each a SIGTERM or SIGINT, and checks that it
 * exits normally with code 0 and leaves the expected files behind. Each case names a file whose
 * appearance shows that the program is up, and the signal goes out after that. A case has a
 * TempFolder of its own, so files from one run cannot satisfy the wait or the check of the next.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace {

// A program of the build placed into a scratch program folder, as an installation lays it out.
QString place(const TempFolder& root, const QString& relative)
{
    const QString from = qEnvironmentVariable("TULVANEX_BUILD") + "/dist/" + relative;
    const QString to = root.file(relative);
    QDir().mkpath(QFileInfo(to).absolutePath());
    // A hard link needs no copy of the data but cannot cross file systems; when linking fails the
    // program is copied instead.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        QFile::copy(from, to);
    return to;
}

struct Case {
    QString program;
    int signalNumber;
    // A file the program writes once it runs (after it has blocked the signals).
    QString running;
    // Called once the process has ended, on the folder it left. An empty lambda leaves the exit
    // status and code as the whole test.
    std::function<void(const TempFolder&)> check;
};

} // namespace

// Every program of the suite ends on SIGTERM and SIGINT the way its close box ends it.
TEST(ProgramSignals, EveryProgramEndsAsItsWindowCloses)
{
    // The returned check captures by copy because it runs long after configSize has returned and
    // its parameters are gone.
    const auto configSize = [](const char* file, qint64 size) {
        return [=](const TempFolder& root) { EXPECT_EQ(QFileInfo(root.file(file)).size(), size); };
    };
    const Case cases[] = {
        {"Tulvanex", SIGTERM, "Temp/Wisket.ctl",
         [](const TempFolder& root) { EXPECT_EQ(root.read("Temp/Wisket.ctl"), "C\r\n"); }},
        {"Tulvanex", SIGINT, "Temp/Wisket.ctl",
         [](const TempFolder& root) { EXPECT_EQ(root.read("Temp/Wisket.ctl"), "C\r\n"); }},
        {"Data/Dorsil", SIGTERM, "firebird/firebird.conf", [](const TempFolder&) {}},
        {"yedek/yedekle", SIGTERM, "firebird/firebird.conf",
         [](const TempFolder& root) {
             EXPECT_TRUE(root.read("Data/Settings.ini").contains("LoadDateTime="));
         }},
        {"yedek/Yukle", SIGINT, "firebird/firebird.conf", [](const TempFolder&) {}},
        {"Pendrake/Pendrake", SIGTERM, "Pendrake/Config.cfg", configSize("Pendrake/Config.cfg", 6885)},
        {"Orvicel/Orvicel", SIGINT, "Orvicel/Config.cfg", configSize("Orvicel/Config.cfg", 11220)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString() + " " + std::to_string(c.signalNumber));
        TempFolder root;
        QDir(root.path()).mkpath("Data");
        QDir(root.path()).mkpath("Temp");
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(place(root, c.program));
        ASSERT_TRUE(process.waitForStarted());
        // A signal sent before the program has blocked it would kill it by the default action, and
        // exitStatus would then be CrashExit instead of NormalExit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(root.file(c.running)); }, 60000));
        ASSERT_EQ(::kill(pid_t(process.processId()), c.signalNumber), 0);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        c.check(root);
    }
}

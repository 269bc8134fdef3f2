#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

// scripts/firebird_server.sh run against a stand-in guard on a port of its own, so that
// the Firebird server other tests use on 3050 is never touched.
namespace {

struct ScriptRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Process pid runs (not a zombie) under the name.
bool processRuns(qint64 pid, const QByteArray& name)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name &&
           status.open(QIODevice::ReadOnly) && !status.readAll().contains("State:\tZ");
}

bool answers(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    return probe.waitForConnected(2000);
}

// A hard link (or a copy) of a program under another name: its process carries that name.
QString linkAs(const QString& program, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::copy(program, path);
    return path;
}

class FirebirdServerScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        QTcpServer free;
        ASSERT_TRUE(free.listen(QHostAddress::LocalHost));
        port = free.serverPort();
        free.close();
        tmp.write("conf/SYSDBA.password",
                  "# written by the package\nISC_USER=SYSDBA\nISC_PASSWORD=\"c9a1e\"\n");
        guard = linkAs(QStringLiteral(FAKE_FBGUARD), tmp.file("bin/fbguard"));
        // Processes that merely carry the server's names.
        for (const char* name : {"fbguard", "firebird"}) {
            auto* decoy = new QProcess;
            decoy->start(linkAs(QStringLiteral("/bin/sleep"), tmp.file(QStringLiteral("decoy/") + name)),
                         {"600"});
            ASSERT_TRUE(decoy->waitForStarted());
            decoys.append(decoy);
        }
    }
    void TearDown() override
    {
        run("stop");
        for (QProcess* decoy : decoys) {
            decoy->kill();
            decoy->waitForFinished();
            delete decoy;
        }
    }
    ScriptRun run(const QString& command)
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FIREBIRD_GUARD", guard);
        env.insert("FIREBIRD_CONF_DIR", tmp.file("conf"));
        env.insert("TULVANEX_FB_PORT", QString::number(port));
        env.insert("TULVANEX_FB_STATE", tmp.file("server.pid"));
        script.setProcessEnvironment(env);
        script.start(qEnvironmentVariable("TULVANEX_SOURCE") + "/scripts/firebird_server.sh", {command});
        script.waitForFinished(120000);
        return {script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1,
                script.readAllStandardOutput(), script.readAllStandardError()};
    }
    QList<qint64> recorded() const
    {
        QList<qint64> pids;
        for (const QByteArray& p : tmp.read("server.pid").simplified().split(' '))
            pids << p.toLongLong();
        return pids;
    }
    bool decoysRun() const
    {
        for (const QProcess* decoy : decoys)
            if (decoy->state() != QProcess::Running)
                return false;
        return true;
    }

    TempFolder tmp;
    quint16 port = 0;
    QString guard;
    QList<QProcess*> decoys;
};

TEST_F(FirebirdServerScript, StopsTheServerItStartedByItsNumberAndNothingElse)
{
    const bool sharedServer = answers(3050);
    const ScriptRun start = run("start");
    ASSERT_EQ(start.exitCode, 0) << start.err.toStdString();
    EXPECT_EQ(start.out, "c9a1e\n");
    EXPECT_TRUE(answers(port));
    const QList<qint64> pids = recorded();
    ASSERT_EQ(pids.size(), 2);
    EXPECT_TRUE(processRuns(pids[0], "fbguard"));

    // A second start finds the server answering and records nothing new.
    EXPECT_EQ(run("start").exitCode, 0);
    EXPECT_EQ(recorded(), pids);

    const ScriptRun stop = run("stop");
    EXPECT_EQ(stop.exitCode, 0) << stop.err.toStdString();
    EXPECT_FALSE(processRuns(pids[0], "fbguard"));
    EXPECT_FALSE(answers(port));
    EXPECT_FALSE(QFile::exists(tmp.file("server.pid")));
    EXPECT_TRUE(decoysRun());
    EXPECT_EQ(answers(3050), sharedServer);
}

TEST_F(FirebirdServerScript, AServerItDidNotStartIsLeftRunning)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, port));
    const ScriptRun start = run("start");
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_FALSE(QFile::exists(tmp.file("server.pid")));
    EXPECT_EQ(run("stop").exitCode, 0);
    EXPECT_TRUE(other.isListening());
    EXPECT_TRUE(decoysRun());
}

// The tests that need the server then fail instead of skipping: the password is set.
TEST_F(FirebirdServerScript, StartFailsLoudlyWhenNoServerAnswers)
{
    guard = tmp.file("bin/missing");
    const ScriptRun start = run("start");
    EXPECT_EQ(start.exitCode, 1);
    EXPECT_EQ(start.out, "c9a1e\n");
    EXPECT_TRUE(start.err.contains("no Firebird server answers")) << start.err.toStdString();
}

} // namespace

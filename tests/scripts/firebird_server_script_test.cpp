/*
 * Runs the server script as a real process and judges it from outside: by exit status and output,
 * the state file, /proc entries and TCP connects. The fixture gives each test a temporary folder
 * with a password file, a security database and a guard program, and points the script at them
 * through environment variables. Some tests drive separate "start" and "stop" calls that share one
 * state file; others use "run", which wraps a command and takes its server down afterwards.
 * TearDown calls "stop" in each case.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <memory>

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
    // The kernel ends comm with a newline, hence the trimming. A process that has ended but was
    // not yet reaped keeps its /proc entry, so state Z has to count as not running.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name &&
           status.open(QIODevice::ReadOnly) && !status.readAll().contains("State:\tZ");
}

bool answers(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A refused connection returns false at once; the 2 seconds matter when nothing responds at
    // all.
    return probe.waitForConnected(2000);
}

// A hard link (or a copy) of a program under another name: its process carries that name.
QString linkAs(const QString& program, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Hard links cannot cross file systems, for instance from /bin to a temporary folder on
    // another mount; the copy covers that case.
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::copy(program, path);
    return path;
}

quint16 freePort()
{
    QTcpServer free;
    // Listening without a port number lets the system choose a free one. The listener closes on
    // return, which leaves the port for the script's server. 0 means failure, and SetUp stops on
    // it.
    if (!free.listen(QHostAddress::LocalHost))
        return 0;
    return free.serverPort();
}

class FirebirdServerScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = freePort();
        ASSERT_NE(port, 0);
        // The value is in quotes here, while the tests expect it without them in the script's
        // output, so the quoting is part of what is tested.
        tmp.write("conf/SYSDBA.password",
                  "# written by the package\nISC_USER=SYSDBA\nISC_PASSWORD=\"c9a1e\"\n");
        tmp.write("system/security3.fdb", "kullanıcılar");
        // The link has to be called fbguard, because processRuns compares the process name with
        // that.
        guard = linkAs(QStringLiteral(FAKE_FBGUARD), tmp.file("bin/fbguard"));
        // Processes that merely carry the server's names.
        for (const char* name : {"fbguard", "firebird"}) {
            // Each decoy is /bin/sleep under one of the server's names, so a stop that chose
            // processes by name would hit it. The 600 seconds bound how long one can linger if the
            // test program dies.
            auto* decoy = new QProcess;
            decoy->start(linkAs(QStringLiteral("/bin/sleep"), tmp.file(QStringLiteral("decoy/") + name)),
                         {"600"});
            ASSERT_TRUE(decoy->waitForStarted());
            decoys.append(decoy);
        }
    }
    void TearDown() override
    {
        // googletest calls TearDown after a failed assertion too, so a server left by a broken
        // test is stopped here. It must happen while tmp still exists, since the state file lies
        // in it.
        run("stop");
        for (QProcess* decoy : decoys) {
            decoy->kill();
            decoy->waitForFinished();
            delete decoy;
        }
    }
    static QString script()
    {
        return qEnvironmentVariable("TULVANEX_SOURCE") + "/scripts/firebird_server.sh";
    }
    // The stand-in guard and the package's files; the server on the test's port, its state
    // in the test's folder.
    QProcessEnvironment scriptEnvironment() const
    {
        // Built anew for every call, so a test that changes a member such as guard affects its
        // next run.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FIREBIRD_GUARD", guard);
        env.insert("FIREBIRD_CONF_DIR", tmp.file("conf"));
        env.insert("FIREBIRD_SECURITY_DB", tmp.file("system/security3.fdb"));
        env.insert("TULVANEX_FB_PORT", QString::number(port));
        env.insert("TULVANEX_FB_STATE", tmp.file("server.pid"));
        return env;
    }
    ScriptRun run(const QString& command)
    {
        QProcess script;
        script.setProcessEnvironment(scriptEnvironment());
        script.start(this->script(), {command});
        script.waitForFinished(120000);
        // A script ended by a signal gives -1, which no real exit status equals, so it cannot pass
        // for a success or an expected failure.
        return {script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1,
                script.readAllStandardOutput(), script.readAllStandardError()};
    }
    QList<qint64> recorded() const
    {
        // Numbers may be separated by spaces or line breaks, as simplified() turns both into
        // single spaces. Empty text still gives one entry, 0, so a check for two numbers fails on
        // it.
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
    // Remembered rather than assumed, so the test works whether or not a server runs on 3050; the
    // last line checks that this has not changed.
    const bool sharedServer = answers(3050);
    const ScriptRun start = run("start");
    ASSERT_EQ(start.exitCode, 0) << start.err.toStdString();
    EXPECT_EQ(start.out, "c9a1e\n");
    EXPECT_TRUE(answers(port));
    const QList<qint64> pids = recorded();
    // Asserted before indexing: the guard's number comes first, and pids[0] is used from here on.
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

// "run": each run has a server of its own, on its own port, from its own root (that port on
// loopback, its own security database), and ends only its own server.
TEST_F(FirebirdServerScript, TwoRunsEachHaveTheirOwnServerAndStopOnlyIt)
{
    struct Run {
        std::unique_ptr<QProcess> script;
        quint16 port = 0;
        QString state;
        QString password;
    };
    const auto startRun = [&](const QString& endFile) {
        Run r;
        r.script = std::make_unique<QProcess>();
        QProcessEnvironment env = scriptEnvironment();
        // Without a given port and state file the script has to choose its own for each run.
        // TMPDIR puts what it creates into the test's folder.
        env.remove("TULVANEX_FB_PORT");
        env.remove("TULVANEX_FB_STATE");
        env.insert("TMPDIR", tmp.path());
        r.script->setProcessEnvironment(env);
        // The argument after the text of sh -c becomes $0, here the path of the end file. The
        // command prints port, state file and password on one line, then waits until that file
        // exists, which keeps the run's server alive for as long as the test needs it.
        r.script->start(script(),
                        {"run", "sh", "-c",
                         "echo \"$TULVANEX_FB_PORT $TULVANEX_FB_STATE $TULVANEX_FB_SERVER_PASSWORD\"; "
                         "while [ ! -e \"$0\" ]; do sleep 0.05; done",
                         endFile});
        // If no output comes within 60 seconds, port stays 0 and the assertions below report the
        // script's error output. value() gives an empty word for a missing one, so a short line is
        // harmless here.
        if (r.script->waitForReadyRead(60000)) {
            const QList<QByteArray> words = r.script->readLine().trimmed().split(' ');
            r.port = quint16(words.value(0).toUInt());
            r.state = QString::fromUtf8(words.value(1));
            r.password = QString::fromUtf8(words.value(2));
        }
        return r;
    };
    Run first = startRun(tmp.file("end-first"));
    Run second = startRun(tmp.file("end-second"));
    ASSERT_NE(first.port, 0) << first.script->readAllStandardError().toStdString();
    ASSERT_NE(second.port, 0) << second.script->readAllStandardError().toStdString();
    EXPECT_NE(first.port, second.port);
    EXPECT_NE(first.state, second.state);
    EXPECT_EQ(first.password, "c9a1e");
    EXPECT_TRUE(answers(first.port));
    EXPECT_TRUE(answers(second.port));
    // Each run's Firebird root lies beside its state file, under the same name with ".root" added.
    QFile conf(second.state + ".root/firebird.conf");
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(conf.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("RemoteServicePort = %1\n").arg(second.port)))
        << text.toStdString();
    EXPECT_TRUE(text.contains("RemoteBindAddress = 127.0.0.1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("SecurityDatabase = " + second.state + ".root/security3.fdb\n"))
        << text.toStdString();
    QFile security(second.state + ".root/security3.fdb");
    ASSERT_TRUE(security.open(QIODevice::ReadOnly));
    // The same bytes as the file written in SetUp: the run works on a copy of the security
    // database.
    EXPECT_EQ(security.readAll(), "kullanıcılar");

    // Creating the file ends the first command alone. The second run must still answer after the
    // first one's server, state file and root are gone.
    tmp.write("end-first", "");
    ASSERT_TRUE(first.script->waitForFinished(60000));
    EXPECT_EQ(first.script->exitCode(), 0) << first.script->readAllStandardError().toStdString();
    EXPECT_FALSE(answers(first.port));
    EXPECT_FALSE(QFileInfo::exists(first.state));
    EXPECT_FALSE(QFileInfo::exists(first.state + ".root"));
    EXPECT_TRUE(answers(second.port));

    tmp.write("end-second", "");
    ASSERT_TRUE(second.script->waitForFinished(60000));
    EXPECT_FALSE(answers(second.port));
    EXPECT_TRUE(decoysRun());
}

TEST_F(FirebirdServerScript, RunEndsWithTheCommandsStatus)
{
    QProcess script;
    QProcessEnvironment env = scriptEnvironment();
    env.insert("TMPDIR", tmp.path());
    script.setProcessEnvironment(env);
    // 3 is neither success nor the 1 of a failed start, so it can come only from the wrapped
    // command.
    script.start(this->script(), {"run", "sh", "-c", "exit 3"});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 3);
    EXPECT_FALSE(answers(port));
    // Expects an empty list: the run must remove its state file and root from TMPDIR also when the
    // command fails.
    EXPECT_EQ(QDir(tmp.path()).entryList({"tulvanex-firebird.*"}, QDir::AllEntries), QStringList());
}

TEST_F(FirebirdServerScript, AServerItDidNotStartIsLeftRunning)
{
    QTcpServer other;
    // Takes the port before the script runs, so "start" finds it answering. It must then succeed
    // without writing a state file, which leaves "stop" nothing to end.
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
    // No file exists at this path, so no server can come up.
    guard = tmp.file("bin/missing");
    const ScriptRun start = run("start");
    EXPECT_EQ(start.exitCode, 1);
    EXPECT_EQ(start.out, "c9a1e\n");
    EXPECT_TRUE(start.err.contains("no Firebird server answers")) << start.err.toStdString();
}

} // namespace

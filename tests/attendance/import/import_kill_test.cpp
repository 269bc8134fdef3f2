/*
 * Checks that an import cut off or overlapped by another one still stores and logs its punches
 * exactly once. Imports run in a child program that either kills itself at a named step or prints
 * "holding" and waits for its standard input to end; a later import, in this process or in another
 * child, then has to finish the work. The tests compare the rows, the counters and the logs and
 * look for files left behind. A child logs under today's date and an import in this process under
 * kMoment, so the log checks add up both.
 */
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "attendance/import/import_logs.h"
#include "tests/attendance/import/import_child_run.h"
#include "tests/attendance/import/import_fixture.h"
#include "tests/attendance/import/transfer_writers.h"

namespace {

using Status = TransferOutcome::Status;

// Cards 101 and 102 have a person here. Card 999 has none, which is how the tests get a rejected
// line.
class ImportKillTest : public ImportTest {
protected:
    ImportKillTest()
    {
        addGroup(1, 6 * 60, 18 * 60, 0);
        addPerson(1, QStringLiteral("0000000101"), 1);
        addPerson(2, QStringLiteral("0000000102"), 1);
    }

    QStringList childArguments(const QStringList& more) const
    {
        // The child takes the root and the database by position, followed by the mode, the step
        // and, for "stop", the count.
        return QStringList{root(), db.path()} + more;
    }

    // One import in a program of its own, killed where the arguments say.
    ChildRun runChild(const QStringList& more) { return ChildRun::run(root(), db.path(), more); }

    // How often each line stands in the file.
    static int timesIn(const QByteArray& file, const QByteArray& line)
    {
        // The line end is part of the match, so a line that was cut off in the middle of writing
        // does not count.
        return int(file.count(line + "\r\n"));
    }
    QByteArray log(const QString& path) const { return readFile(path); }
    // What a run leaves beside the files it writes until it is done: log blocks, temporary copies.
    QStringList blockFiles() const
    {
        // Matches a ".blok" with a number, a ".tmp" ending, and a dot with six letters or digits
        // at the end, the form of Qt's temporary file names. An ending such as ".txt" is too short
        // to match.
        static const QRegularExpression leftBehind(QStringLiteral(R"(\.blok\d+|\.tmp$|\.[A-Za-z0-9]{6}$)"));
        QStringList found;
        QDirIterator files(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (leftBehind.match(QFileInfo(path).fileName()).hasMatch() &&
                !path.endsWith(QLatin1String(".gdb")))
                found << path;
        }
        return found;
    }
};

// One place to die. The log steps come round several times in an import, so the suite kills at the
// first and at the third time.
struct KillPoint {
    const char* step;
    int time;       // the n-th time the step is done
    bool committed; // the punches were committed when it died
};

class KilledAtAStep : public ImportKillTest, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(KilledAtAStep, TheNextImportStoresAndLogsEachLineOnce)
{
    const KillPoint point = GetParam();
    const QList<QByteArray> accepted = {line("101", "08:00"), line("102", "08:10"), line("101", "17:00")};
    const QByteArray rejected = line("999", "08:20");
    writeFile(transferFile(), lines({accepted[0], accepted[1], rejected, accepted[2]}));

    const ChildRun killed =
        runChild({QStringLiteral("stop"), QString::fromLatin1(point.step), QString::number(point.time)});
    // A child that never got to the step would end normally and leave nothing to recover, and the
    // checks below would then prove nothing.
    ASSERT_TRUE(killed.killed) << killed.messages.toStdString();
    // The run's own row is in the same transaction as the punches, so it is there only if the
    // commit was reached.
    EXPECT_EQ(count(QStringLiteral("select count(*) from AKTARIM")), point.committed ? 1 : 0);

    const TransferOutcome next = transferAgain();
    EXPECT_EQ(next.status, Status::Done);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // After a commit the next import has only the dead one's logs and files to finish and counts
    // nothing. Before it, all four lines are read again: 3 accepted and 1 unknown card.
    ImportCounters expected;
    if (!point.committed) {
        expected.accepted = 3;
        expected.unknownCard = 1;
    }
    EXPECT_EQ(next.counters, expected);
    // One more import finds nothing: neither the punches nor the reject come back.
    EXPECT_EQ(transferAgain().counters, ImportCounters{});

    EXPECT_EQ(stays(),
              (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001", "102 02.03 08:10/490 > - 001"}));
    const QDate today = QDate::currentDate();
    for (const QString& rejects :
         {ImportLogs::monthlyRejectLog(root(), today), ImportLogs::yearlyRejectLog(root(), today),
          ImportLogs::monthlyRejectLog(root(), kMoment.date())}) {
        const QByteArray bytes = log(rejects);
        for (const QByteArray& l : accepted)
            EXPECT_EQ(timesIn(bytes, l), 0) << rejects.toStdString();
    }
    // The killed import's logs are of today, the next one's of its fixed moment.
    int rejectTimes = 0;
    int acceptedTimes[3] = {};
    // A set, because both dates can name the same file: if today is in the year of kMoment, the
    // yearly logs are one, and a list would count its lines twice.
    for (const QString& rejects : QSet<QString>{ImportLogs::yearlyRejectLog(root(), today),
                                                ImportLogs::yearlyRejectLog(root(), kMoment.date())})
        rejectTimes += timesIn(log(rejects), rejected);
    for (const QString& transfers : QSet<QString>{ImportLogs::transferLog(root(), today),
                                                  ImportLogs::transferLog(root(), kMoment.date())}) {
        for (int i = 0; i < 3; ++i)
            acceptedTimes[i] += timesIn(log(transfers), accepted[i]);
    }
    // Each line is in one of the logs and not in both: whichever import wrote it, the other one
    // must not write it again.
    EXPECT_EQ(rejectTimes, 1);
    EXPECT_EQ(acceptedTimes[0], 1);
    EXPECT_EQ(acceptedTimes[1], 1);
    EXPECT_EQ(acceptedTimes[2], 1);
    EXPECT_EQ(blockFiles(), QStringList{});
    EXPECT_EQ(workingFiles(), QStringList{});
}

// The commit divides the table. The log blocks are written before it and the logs themselves
// filled after it, so a death up to BlocksWritten loses the punches to a rollback, and a later one
// leaves only the logs or the files to finish.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, KilledAtAStep,
    ::testing::Values(KillPoint{"Locked", 1, false}, KillPoint{"LeftDone", 1, false},
                      KillPoint{"Taken", 1, false}, KillPoint{"BlocksWritten", 1, false},
                      KillPoint{"Committed", 1, true}, KillPoint{"LogSizeNamed", 1, true},
                      KillPoint{"LogAppended", 1, true}, KillPoint{"LogCompleted", 1, true},
                      KillPoint{"LogSizeNamed", 3, true}, KillPoint{"LogAppended", 3, true},
                      KillPoint{"LogCompleted", 3, true}, KillPoint{"FileReleased", 1, true},
                      KillPoint{"Done", 1, true}),
    [](const ::testing::TestParamInfo<KillPoint>& info) {
        // The count is part of the name, since test names must differ and the log steps stand here
        // twice.
        return std::string(info.param.step) + std::to_string(info.param.time);
    });

TEST_F(ImportKillTest, KilledAgainWhileCompletingADeadImportsLogsEachLineStillGoesInOnce)
{
    const QList<QByteArray> accepted = {line("101", "08:00"), line("102", "08:10")};
    writeFile(transferFile(), lines(accepted));
    // Dies with the punches committed and the logs not yet filled, so the next import has to
    // complete them from the blocks.
    ASSERT_TRUE(runChild({QStringLiteral("stop"), QStringLiteral("Committed"), QStringLiteral("1")}).killed);
    // The next one dies too, once the block is in the log and before its file goes.
    ASSERT_TRUE(
        runChild({QStringLiteral("stop"), QStringLiteral("LogAppended"), QStringLiteral("1")}).killed);
    appendFile(transferFile(), lines({line("101", "17:00")}));
    // Only the new line counts. The two punches of the dead import are in the database already,
    // and completing their logs is not accepting them again.
    EXPECT_EQ(transferAgain().counters.accepted, 1);

    QByteArray transfers;
    for (const QString& path : QSet<QString>{ImportLogs::transferLog(root(), QDate::currentDate()),
                                             ImportLogs::transferLog(root(), kMoment.date())})
        transfers += log(path);
    for (const QByteArray& l : accepted + QList<QByteArray>{line("101", "17:00")})
        EXPECT_EQ(timesIn(transfers, l), 1) << l.constData();
    EXPECT_EQ(blockFiles(), QStringList{});
}

TEST_F(ImportKillTest, TwoImportsOfOneProgramRootTakeTheirTurns)
{
    QList<QByteArray> punches;
    // 100 days with an entry and an exit each: 200 accepted lines that make 100 rows.
    for (int d = 0; d < 100; ++d)
        punches << line("101", "08:00", kDay.addDays(d)) << line("101", "17:00", kDay.addDays(d));
    writeFile(transferFile(), lines(punches));

    // The first holds its transaction open, its blocks written; the second starts meanwhile.
    QProcess first;
    first.start(QStringLiteral(TULVANEX_IMPORT_CHILD),
                childArguments({QStringLiteral("hold"), QStringLiteral("BlocksWritten")}));
    ASSERT_TRUE(first.waitForStarted());
    QByteArray said;
    // The word may arrive in pieces, so the output is collected. The wait returns false after 60
    // seconds or when the child ends, which keeps a broken child from blocking the test.
    while (!said.contains("holding") && first.waitForReadyRead(60000))
        said += first.readAllStandardOutput();
    ASSERT_TRUE(said.contains("holding")) << first.readAllStandardError().constData();
    QProcess second;
    second.start(QStringLiteral(TULVANEX_IMPORT_CHILD), childArguments({}));
    ASSERT_TRUE(second.waitForStarted());
    second.closeWriteChannel();
    QByteArray secondSaid;
    // The second child is known to wait for the lock before the first one is let go; otherwise the
    // two might just run one after the other.
    while (!secondSaid.contains("waiting") && second.waitForReadyRead(60000))
        secondSaid += second.readAllStandardOutput();
    ASSERT_TRUE(secondSaid.contains("waiting")) << second.readAllStandardError().constData();

    // The end of its standard input is what the held child waits for, so this lets it go on to its
    // commit.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    const ChildRun firstRun = ChildRun::of(first);
    const ChildRun secondRun = ChildRun::of(second);
    EXPECT_EQ(firstRun.messages, QString());
    EXPECT_EQ(secondRun.messages, QString());
    EXPECT_EQ(firstRun.counters.accepted, 200);

    EXPECT_EQ(count(QStringLiteral("select count(*) from GIRCIK")), 100);
    EXPECT_EQ(secondRun.counters, ImportCounters{});
    const QDate today = QDate::currentDate();
    // Had the second import read the same punches again, they would have been rejected as repeats
    // and this log would exist.
    EXPECT_FALSE(QFileInfo::exists(ImportLogs::yearlyRejectLog(root(), today)));
    const QByteArray transfers = log(ImportLogs::transferLog(root(), today));
    for (const QByteArray& l : punches)
        ASSERT_EQ(timesIn(transfers, l), 1) << l.constData();
}

// The first import is held at a step while the second is started: from the same program root,
// or from another whose drivers' folder is a link to this one's.
struct Turn {
    const char* heldAt;
    bool fromAnotherRoot;
};

class TakingTurns : public ImportKillTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(TakingTurns, ASecondImportOfTheDriversFolderWaitsUntilTheFirstIsDoneAndStoresNothingTwice)
{
    const Turn turn = GetParam();
    TempFolder other;
    // The same transfer file is reached by a different path, and the second import must still wait
    // for the first.
    ASSERT_TRUE(
        QFile::link(root() + QStringLiteral("/Pendrake"), other.path() + QStringLiteral("/Pendrake")));
    const QString second = turn.fromAnotherRoot ? other.path() : root();
    // A terminal program holds the file: what the first stores stays for the second to go on from.
    HeldOpenWriter writer(transferFile(),
                          {lines({line("101", "08:00"), line("102", "08:10"), line("101", "17:00")}),
                           lines({line("102", "17:10"), line("101", "08:00", kDay.addDays(1))})});
    writer.write(1);

    QProcess first;
    first.start(QStringLiteral(TULVANEX_IMPORT_CHILD),
                childArguments({QStringLiteral("hold"), QString::fromLatin1(turn.heldAt)}));
    ASSERT_TRUE(first.waitForStarted());
    QByteArray said;
    while (!said.contains("holding") && first.waitForReadyRead(60000))
        said += first.readAllStandardOutput();
    ASSERT_TRUE(said.contains("holding")) << first.readAllStandardError().constData();
    QProcess next;
    next.start(QStringLiteral(TULVANEX_IMPORT_CHILD), {second, db.path()});
    ASSERT_TRUE(next.waitForStarted());
    next.closeWriteChannel();
    QByteArray nextSaid;
    // Also stops when the child has ended, as it does if it does not wait at all. The check below
    // then reports that, and the test goes on.
    while (!nextSaid.contains("waiting") && next.state() != QProcess::NotRunning &&
           next.waitForReadyRead(60000))
        nextSaid += next.readAllStandardOutput();
    EXPECT_TRUE(nextSaid.contains("waiting")) << nextSaid.constData();

    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(120000));
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first.
    ASSERT_TRUE(next.state() == QProcess::NotRunning || next.waitForFinished(120000));
    const ChildRun firstRun = ChildRun::of(first);
    const ChildRun nextRun = ChildRun::of(next);
    EXPECT_EQ(firstRun.messages, QString());
    EXPECT_EQ(nextRun.messages, QString());
    EXPECT_EQ(firstRun.counters.accepted, 3);
    // The writer still has the file open, so the first three lines may remain in it. The second
    // import must go on behind them and not read them again.
    EXPECT_EQ(nextRun.counters, ImportCounters{});

    // What the terminal program writes afterwards is all the second root's next import finds.
    writer.write(1);
    writer.letGo();
    const ChildRun last = ChildRun::run(second, db.path());
    EXPECT_EQ(last.messages, QString());
    // The 17:10 exit of 102, which completes the row the first import opened, and the entry of 101
    // on the next day.
    EXPECT_EQ(last.counters.accepted, 2);
    EXPECT_EQ(last.counters.rejected(), 0);
    EXPECT_EQ(stays(),
              (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001",
                           "102 02.03 08:10/490 > 02.03 17:10/1030 001", "101 03.03 08:00/480 > - 001"}));
    for (const QString& temp : {root() + QStringLiteral("/Temp"), other.path() + QStringLiteral("/Temp")})
        EXPECT_EQ(QDir(temp).entryList({QStringLiteral("ER*")}, QDir::Files), QStringList{})
            << temp.toStdString();
    EXPECT_EQ(workingFiles(), QStringList{});
}

// Held once before the commit, at Taken, and once after it, at LogAppended: the waiting import
// must not start either on uncommitted punches or on logs that are half done.
INSTANTIATE_TEST_SUITE_P(EveryWay, TakingTurns,
                         ::testing::Values(Turn{"Taken", false}, Turn{"Taken", true},
                                           Turn{"LogAppended", false}, Turn{"LogAppended", true}),
                         [](const ::testing::TestParamInfo<Turn>& info) {
                             return std::string(info.param.heldAt) +
                                    (info.param.fromAnotherRoot ? "FromAnotherRoot" : "FromTheSameRoot");
                         });

} // namespace

#include <latch>
#include <thread>

#include "tests/attendance/import/import_fixture.h"

namespace {

using Status = TransferOutcome::Status;

// A workstation of its own: a program folder with its transfer file, a connection of its own
// to the one database, and the window's view of its runs.
struct Workstation {
    Workstation(const QString& database, TerminalLayout type) : layout(std::move(type))
    {
        QDir().mkpath(folder.path() + QStringLiteral("/Pendrake"));
        layout.transferFile = folder.path() + QStringLiteral("/Pendrake/AccessFile.txt");
        dmod.connect(database, FixtureDatabase::login());
    }

    TransferOutcome transfer()
    {
        const TransferRequest request{folder.path(), layout, QStringLiteral("5"), QStringLiteral("TEST"), {}};
        return runTransfer(dmod, messages, request, observer, [] { return QDateTime::currentDateTime(); });
    }

    TempFolder folder;
    TerminalLayout layout;
    TDmod dmod;
    ScriptedMessageService messages;
    RecordingObserver observer;
};

class ConcurrentImportTest : public ImportTest {
protected:
    ConcurrentImportTest()
    {
        addGroup(1, 6 * 60, 18 * 60, 0);
        addPerson(1, QStringLiteral("0000000101"), 1);
        addPerson(2, QStringLiteral("0000000102"), 1);
    }
};

TEST_F(ConcurrentImportTest, TwoWorkstationsPressingTransferTogetherBothStoreTheirPunches)
{
    Workstation first(db.path(), layout);
    Workstation second(db.path(), layout);
    // The blank first line is read inside the run's transaction: both runs have begun, and have
    // taken the same next key, before either stores a punch.
    writeFile(first.layout.transferFile, lines({"", line("101", "08:00"), line("101", "17:00")}));
    writeFile(second.layout.transferFile, lines({"", line("102", "08:10"), line("102", "17:10")}));
    std::latch together(2);
    for (Workstation* w : {&first, &second}) {
        w->observer.onLineRead = [&together, w](int read) {
            if (read == 1 && w->observer.starts == 1)
                together.arrive_and_wait();
        };
    }

    TransferOutcome firstOutcome;
    TransferOutcome secondOutcome;
    std::thread other([&] { secondOutcome = second.transfer(); });
    firstOutcome = first.transfer();
    other.join();

    EXPECT_EQ(firstOutcome.status, Status::Done);
    EXPECT_EQ(secondOutcome.status, Status::Done);
    EXPECT_TRUE(first.messages.shown().isEmpty()) << first.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(second.messages.shown().isEmpty()) << second.messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(firstOutcome.counters.accepted + secondOutcome.counters.accepted, 4);
    // One of them met the other's keys and ran again by itself, after a pause the window waits
    // out without freezing.
    EXPECT_EQ(first.observer.starts + second.observer.starts, 3);
    EXPECT_EQ(first.observer.pauses + second.observer.pauses, 1);
    QStringList stored = stays();
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001",
                                   "102 02.03 08:10/490 > 02.03 17:10/1030 001"}));
}

TEST_F(ConcurrentImportTest, ARowAnotherWorkstationChangesMeanwhileRunsTheImportAgain)
{
    // An open entry the import will complete.
    EXPECT_EQ(transfer({line("101", "08:00")}).counters.accepted, 1);
    TDmod other;
    other.connect(db.path(), FixtureDatabase::login());
    // Once the import has begun, another workstation changes that row and commits: the import's
    // view of it is old, and its update conflicts.
    onLineRead = [&](int read) {
        if (read == 1 && observer.starts == 1)
            other.RunStatement(QStringLiteral("update GIRCIK set MKOD = '002' where PKNO = '0000000101'"));
    };
    const TransferOutcome outcome = transfer({"", line("101", "17:00")});
    EXPECT_EQ(outcome.status, Status::Done);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(observer.starts, 2);
    EXPECT_EQ(observer.pauses, 1);
    EXPECT_EQ(outcome.counters.accepted, 1);
    EXPECT_EQ(stays(), QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 002"});
}

} // namespace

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
    // One of them met the other's keys and ran again by itself.
    EXPECT_EQ(first.observer.starts + second.observer.starts, 3);
    QStringList stored = stays();
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"101 02.03 08:00/480 > 02.03 17:00/1020 001",
                                   "102 02.03 08:10/490 > 02.03 17:10/1030 001"}));
}

} // namespace

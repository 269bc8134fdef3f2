/*
 * Checks a download from a simulated Orvicel terminal by the requests it received, the punches it
 * still holds, the lines of AccessFile.txt and what the view was told. Tests with a single setting
 * go through the fixture's run(); those that try several cases build their own folder and view for
 * each, so that lines and messages do not mix. Through all of them runs one rule: a record that is
 * missing, unreadable or not safely on the disk keeps the whole log in the terminal.
 */
#include "drivers/orvicel/zkem_download.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "drivers/frame/device_record.h"
#include "drivers/orvicel/zkem_control.h"
#include "tests/drivers/driver_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Orvicel's step against the simulator through our libzkemkeeper.so, over loopback TCP.
class ZkemDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installLibrary(folder.path(), QStringLiteral("libzkemkeeper.so"));
        ASSERT_TRUE(terminal.listen());
        device.Active = 1;
        // Unlike the punches, which carry a terminal number of their own, this is the number that
        // lines and messages show, written as 007 in the file.
        device.ID = 7;
        device.ConType = 1;
        device.BaudRate = 115200;
        // The port is chosen when the simulator starts to listen, so it can be read only after
        // that; the address text for this driver leaves it out.
        device.TCPPort = terminal.port();
        setIpText(device, QStringLiteral("127.0.0.1"), DriverKind::Orvicel);
    }

    void run()
    {
        // A new control for each run lets a test take the library away between two runs and have
        // the next one notice.
        ZkemControl control(folder.path());
        ZkemDownload download(control, folder.path());
        download.download(1, device, view);
    }

    QStringList lines() const { return accessLines(folder.path()); }

    TempFolder folder;
    TerminalSimulator terminal;
    DeviceRecord device;
    RecordingView view;
};

} // namespace

TEST_F(ZkemDownloadTest, WritesEachRecordUnderTheConfiguredNumberAndClears)
{
    // The punches carry terminal 99, yet the lines must start with 007. The other changes show
    // that "00123" is padded to 0000000123 and that directions 1 and 5 are both written as 2.
    auto held = punches(3, 99);
    held[0].enrolNumber = "00123";
    held[1].inOut = 1;
    held[2].inOut = 5;
    terminal.setPunches(held);
    terminal.setBatchSize(2);
    run();
    EXPECT_EQ(lines(),
              (QStringList{"007,0000000123,1,2015/03/05,08:00:00", "007,0000000002,2,2015/03/05,08:00:01",
                           "007,0000000003,2,2015/03/05,08:00:02"}));
    // Progress is a bare count without a total. It runs from 1 to 3 just once, although the log is
    // read twice.
    EXPECT_EQ(view.progress, (QStringList{"", "1", "2", "3"}));
    EXPECT_EQ(view.messages, (QStringList{"7 nolu cihazdan geçiş verileri alındı",
                                          "7 nolu cihazın geçiş kayıtları silindi"}));
    EXPECT_TRUE(terminal.punches().empty());
    // The log is read twice; the second read is taken.
    EXPECT_EQ(requestCount(terminal, "OPEN"), 2);
    EXPECT_EQ(terminal.requests().back(), "BYE");
}

TEST_F(ZkemDownloadTest, WithoutClearingOnlySaysTheRecordsWereTaken)
{
    terminal.setPunches(punches(2));
    view.clear = false;
    run();
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(view.message(), QStringLiteral("7 nolu cihazdan geçiş verileri alındı"));
    EXPECT_EQ(requestCount(terminal, "CLEAR"), 0);
}

TEST_F(ZkemDownloadTest, AnEnrolmentNumberWithLettersIsCountedNotWrittenAndKeepsTheLog)
{
    auto held = punches(3);
    // The file has room for digits only, so this record gives no line. It still counts in the
    // progress, which reaches 3, and it keeps all three records in the terminal.
    held[1].enrolNumber = "12A4";
    terminal.setPunches(held);
    run();
    EXPECT_EQ(lines(),
              (QStringList{"007,0000000001,1,2015/03/05,08:00:00", "007,0000000003,1,2015/03/05,08:00:02"}));
    EXPECT_EQ(view.lastProgress(), QStringLiteral("3"));
    EXPECT_EQ(view.message(), QStringLiteral("7 nolu cihazın geçiş kayıtları silinemedi"));
    EXPECT_EQ(terminal.punches().size(), 3u);
    EXPECT_EQ(requestCount(terminal, "CLEAR"), 0);
}

TEST_F(ZkemDownloadTest, FailuresKeepTheLog)
{
    const struct {
        const char* what;
        // Each case departs from a good download in one point, and the last number is how many of
        // the two records still reach the file.
        bool clearFails;
        bool lineBlocked;
        int month;
        int cutAfter;
        int written;
    } cases[] = {
        {"clear refused", true, false, 3, -1, 2},
        {"line not appended", false, true, 3, -1, 0},
        {"no valid date", false, false, 2 /* 30 February */, -1, 1},
        {"connection cut after the first record", false, false, 3, 1, 1},
    };
    for (const auto& c : cases) {
        // A folder for each case keeps the line counts apart and confines the blocking directory
        // to the case that wants it.
        TempFolder own;
        installLibrary(own.path(), QStringLiteral("libzkemkeeper.so"));
        auto held = punches(2);
        // The day is 30 in all cases, so the month decides: 30 March is a date, 30 February is
        // not.
        held[1].month = c.month;
        held[1].day = 30;
        terminal.setPunches(held);
        // The simulator is shared by the cases, so each fault is set anew in every round, which
        // also switches off the one before.
        terminal.setClearFails(c.clearFails);
        terminal.setCut(c.cutAfter);
        terminal.setBatchSize(1);
        if (c.lineBlocked) {
            // A directory in the place of the file makes every append fail.
            ASSERT_TRUE(QDir(own.path()).mkdir(QStringLiteral("AccessFile.txt")));
        }
        RecordingView v;
        ZkemControl control(own.path());
        ZkemDownload(control, own.path()).download(1, device, v);
        EXPECT_EQ(v.message(), QStringLiteral("7 nolu cihazın geçiş kayıtları silinemedi")) << c.what;
        EXPECT_EQ(terminal.punches().size(), 2u) << c.what;
        EXPECT_EQ(accessLines(own.path()).size(), c.written) << c.what;
    }
}

TEST_F(ZkemDownloadTest, AnEmptyLogSaysSo)
{
    run();
    EXPECT_EQ(view.message(), QStringLiteral("7 nolu cihazda yeni geçiş kaydı yok"));
    // An empty log is opened once, while one with records is opened twice.
    EXPECT_EQ(requestCount(terminal, "OPEN"), 1);
    EXPECT_EQ(requestCount(terminal, "BYE"), 1);
}

TEST_F(ZkemDownloadTest, NoConnectionIsReported)
{
    terminal.setPunches(punches(2));
    terminal.setGreeting(TerminalSimulator::Greeting::Refuse);
    run();
    EXPECT_EQ(view.message(), QStringLiteral("7 nolu cihaz bağlantı hatası"));

    // All three causes give the same text, so the messages are emptied in between; otherwise an
    // old one could pass for the new.
    view.messages.clear();
    terminal.setGreeting(TerminalSimulator::Greeting::Drop);
    run();
    EXPECT_EQ(view.message(), QStringLiteral("7 nolu cihaz bağlantı hatası"));

    view.messages.clear();
    // This comes last because the two runs before it need the library to reach the terminal at
    // all.
    QFile::remove(folder.file(QStringLiteral("libzkemkeeper.so")));
    run();
    EXPECT_EQ(view.message(), QStringLiteral("7 nolu cihaz bağlantı hatası"));
    // Counted over all three runs: none of them came as far as reading the log.
    EXPECT_EQ(requestCount(terminal, "OPEN"), 0);
    EXPECT_EQ(terminal.punches().size(), 2u);
}

TEST_F(ZkemDownloadTest, DownloadsOverASerialLine)
{
    const std::string line = terminal.openSerial();
    ASSERT_FALSE(line.empty());
    qputenv("TULVANEX_COM3", QByteArray::fromStdString(line));
    // The greeting over a serial line carries the terminal's number, as the HELLO 1 below shows,
    // so the simulator and the device entry are both set to 1.
    terminal.setTerminalNumber(1);
    device.ID = 1;
    device.ConType = 0;
    device.ComPort = 3;
    // 28800 has no termios constant of its own.
    for (qint32 baudRate : {115200, 28800}) {
        // The first round clears the terminal, so the second needs new punches.
        terminal.setPunches(punches(3));
        device.BaudRate = baudRate;
        view.messages.clear();
        run();
        EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silindi")) << baudRate;
    }
    qunsetenv("TULVANEX_COM3");
    EXPECT_EQ(terminal.requests().front(), "HELLO 1");
    // Both rounds append to the same file, three lines each.
    EXPECT_EQ(lines().size(), 6);
}

TEST_F(ZkemDownloadTest, AStalledTerminalIsCutOffAtTheDeadlineAndNotCleared)
{
    const struct {
        const char* what;
        int stallAfter;
        bool clear;
        QStringList messages;
    } cases[] = {
        {"stalls after a batch",
         1,
         true,
         {"7 nolu cihazdan geçiş verileri alındı", "7 nolu cihazın geçiş kayıtları silinemedi"}},
        {"stalls after a batch, no clearing asked", 1, false, {"7 nolu cihazdan geçiş verileri alındı"}},
        // Nothing taken in time does not mean the terminal holds nothing.
        {"stalls at once", 0, true, {"7 nolu cihazın geçiş kayıtları silinemedi"}},
        {"stalls at once, no clearing asked", 0, false, {}},
    };
    for (const auto& c : cases) {
        TempFolder own;
        installLibrary(own.path(), QStringLiteral("libzkemkeeper.so"));
        // A new simulator for each case starts with no requests, so the counts below can be exact.
        // The fixture's device is pointed at its port.
        TerminalSimulator stalling;
        ASSERT_TRUE(stalling.listen());
        stalling.setPunches(punches(5));
        stalling.setBatchSize(2);
        stalling.setStall(c.stallAfter);
        device.TCPPort = stalling.port();
        // A clock that moves one second each time it is read.
        const QDateTime start(QDate(2015, 3, 5), QTime(9, 0));
        // Shared, because a copied clock with its own counter would not move on with the others.
        auto reads = std::make_shared<int>(0);
        RecordingView v;
        v.clear = c.clear;
        {
            ZkemControl control(own.path());
            ZkemDownload download(control, own.path());
            download.setTimeLimit(
                DownloadTimeLimit(60, [start, reads] { return start.addSecs((*reads)++); }));
            download.download(1, device, v);
        }
        EXPECT_EQ(v.messages, c.messages) << c.what;
        // Batches hold 2 records, so a stall after one batch leaves 2 lines and a stall at once
        // leaves none.
        EXPECT_EQ(accessLines(own.path()).size(), c.stallAfter * 2) << c.what;
        EXPECT_EQ(stalling.punches().size(), 5u) << c.what;
        EXPECT_EQ(requestCount(stalling, "CLEAR"), 0) << c.what;
        // Asked once a second for about a minute, with a pause after each empty batch.
        const int asked = requestCount(stalling, "NEXT");
        EXPECT_EQ(asked, 60 - c.stallAfter) << c.what;
        // Batches that brought records are not followed by a pause. A stall after one batch gives
        // 59 requests and 58 pauses, a stall at once 60 of both.
        EXPECT_EQ(v.pauses, QList<int>(asked - c.stallAfter, AskAgainPauseMs)) << c.what;
        EXPECT_EQ(requestCount(stalling, "BYE"), 1) << c.what;
    }
}

// The punches are on the disk before the terminal lets go of them: a power cut right after the
// clear finds them in the file. A sync that fails keeps them in the terminal, as a line that
// could not be written does.
TEST_F(ZkemDownloadTest, TheTerminalIsClearedOnlyOnceItsLinesAreOnTheDisk)
{
    for (const bool syncs : {true, false}) {
        SCOPED_TRACE(syncs ? "the sync works" : "the sync fails");
        // Without this the second round would append to the 400 lines of the first.
        QFile::remove(folder.file(QStringLiteral("AccessFile.txt")));
        terminal.setPunches(punches(400, 99));
        terminal.setBatchSize(100);
        // Requests pile up over both rounds, so each is measured from where it began.
        const int clearsBefore = requestCount(terminal, "CLEAR");
        SyncSpy sync(terminal, folder.path(), syncs);
        run();
        ASSERT_FALSE(sync.moments.empty());
        EXPECT_EQ(sync.moments.back().lines, 400);
        // When the last sync ran, all lines were in the file and this round's CLEAR had not yet
        // been sent.
        EXPECT_EQ(sync.moments.back().clears, clearsBefore);
        EXPECT_EQ(requestCount(terminal, "CLEAR"), clearsBefore + (syncs ? 1 : 0));
        // A failed sync leaves 400 lines in the file and the same 400 punches in the terminal: a
        // record may be fetched twice, but it is not lost.
        EXPECT_EQ(terminal.punches().size(), syncs ? 0u : 400u);
        EXPECT_EQ(view.message(), syncs ? QStringLiteral("7 nolu cihazın geçiş kayıtları silindi")
                                        : QStringLiteral("7 nolu cihazın geçiş kayıtları silinemedi"));
    }
}

/*
 * Checks a download from a simulated Pendrake terminal by what it leaves in four places: the
 * requests the terminal received, the punches it still holds, the lines of AccessFile.txt and the
 * messages and progress the view was given. A test loads the simulator with punches and perhaps a
 * fault, calls run() and compares these. The rule they circle round is that the terminal is
 * cleared only after its whole log has come, been written and been synced; a record that is late,
 * cut off, undated or not written leaves the full log in the terminal.
 */
#include "drivers/pendrake/tc400_download.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "drivers/frame/device_record.h"
#include "drivers/pendrake/tc400_library.h"
#include "tests/drivers/driver_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Pendrake's step against the simulator through our libtc400.so, over loopback TCP.
class Tc400DownloadTest : public ::testing::Test {
protected:
    // The simulator must listen before its address is taken, because the address text carries the
    // port as well; that is why no TCPPort is set here. A failed assertion in SetUp keeps the test
    // body from running.
    void SetUp() override
    {
        installLibrary(folder.path(), QStringLiteral("libtc400.so"));
        ASSERT_TRUE(terminal.listen());
        device.Active = 1;
        device.ID = 1;
        device.ConType = 1;
        setIpText(device, QString::fromStdString(terminal.address()), DriverKind::Pendrake);
    }

    // The library and the download are made anew each time, so the runs of one test share only the
    // folder, the terminal, the device and the view.
    void run()
    {
        Tc400Library library(folder.path());
        Tc400Download download(library, folder.path());
        // An empty std::function counts as false, so a test that sets no clock leaves the download
        // with its own time limit.
        if (clock)
            download.setTimeLimit(DownloadTimeLimit(60, clock));
        download.download(1, device, view);
    }

    QStringList lines() const { return accessLines(folder.path()); }

    TempFolder folder;
    TerminalSimulator terminal;
    DeviceRecord device;
    RecordingView view;
    std::function<QDateTime()> clock;
};

} // namespace

TEST_F(Tc400DownloadTest, WritesEveryBatchInOrderAndThenClears)
{
    terminal.setPunches(punches(250));
    terminal.setBatchSize(100);
    run();

    const QStringList written = lines();
    ASSERT_EQ(written.size(), 250);
    EXPECT_EQ(written[0], QStringLiteral("001,0000000001,1,2015/03/05,08:00:00"));
    // Punch n lies n - 1 seconds after 08:00:00, so the 250th is 249 seconds on, at 08:04:09.
    EXPECT_EQ(written[249], QStringLiteral("001,0000000250,1,2015/03/05,08:04:09"));
    EXPECT_EQ(view.progress.first(), QString());
    // Entry 0 is the blank one that empties the display, which puts the text of the hundredth
    // record at index 100.
    EXPECT_EQ(view.progress[100], QStringLiteral("100 /  250"));
    EXPECT_EQ(view.lastProgress(), QStringLiteral("250 /  250"));
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silindi"));
    EXPECT_TRUE(terminal.punches().empty());
    // Three batches and the answer that there is no further one; then clear and close.
    EXPECT_EQ(requestCount(terminal, "NEXT"), 4);
    EXPECT_EQ(terminal.requests().back(), "BYE");
    EXPECT_EQ(requestCount(terminal, "CLEAR"), 1);
}

TEST_F(Tc400DownloadTest, WithoutClearingWritesNoMessage)
{
    terminal.setPunches(punches(3));
    view.clear = false;
    run();
    EXPECT_EQ(lines().size(), 3);
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_EQ(view.lastProgress(), QStringLiteral("3 /  3"));
    EXPECT_EQ(terminal.punches().size(), 3u);
}

TEST_F(Tc400DownloadTest, ATerminalWithoutRecordsSaysSo)
{
    run();
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazda yeni geçiş kaydı bulunamadı"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("AccessFile.txt"))));
    // The download learns that there is nothing to fetch before it opens the log, yet it still
    // takes leave of the terminal.
    EXPECT_EQ(requestCount(terminal, "OPEN"), 0);
    EXPECT_EQ(requestCount(terminal, "BYE"), 1);
}

TEST_F(Tc400DownloadTest, ConnectionFailuresNameTheirCause)
{
    // The simulator listens just long enough to be given a port and is destroyed when the lambda
    // returns, which leaves an address with nobody behind it.
    const QString closedPort = [] {
        TerminalSimulator gone;
        gone.listen();
        return QString::fromStdString(gone.address());
    }();
    const struct {
        const char* what;
        TerminalSimulator::Greeting greeting;
        int terminalNumber;
        // An empty address stands for that of the running simulator, which is known only at run
        // time.
        QString address;
        const char* message;
    } cases[] = {
        {"another terminal number",
         TerminalSimulator::Greeting::Accept,
         9,
         {},
         "1 nolu cihaz bağlantı hatası (parametre yanlış)"},
        {"an address that is not one", TerminalSimulator::Greeting::Accept, 1, "127.0.0.1:99999",
         "1 nolu cihaz bağlantı hatası (parametre yanlış)"},
        {"dropped connection",
         TerminalSimulator::Greeting::Drop,
         1,
         {},
         "1 nolu cihaz bağlantı hatası (TCP socket hata)"},
        {"nothing listening", TerminalSimulator::Greeting::Accept, 1, closedPort,
         "1 nolu cihaz bağlantı hatası (TCP socket hata)"},
        {"refused", TerminalSimulator::Greeting::Refuse, 1, {}, "1 nolu cihaz bağlantı hatası"},
    };
    terminal.setPunches(punches(3));
    for (const auto& c : cases) {
        terminal.setGreeting(c.greeting);
        terminal.setTerminalNumber(c.terminalNumber);
        setIpText(device, c.address.isEmpty() ? QString::fromStdString(terminal.address()) : c.address,
                  DriverKind::Pendrake);
        // Neighbouring cases expect the same text, so a message left over from the one before
        // could hide a run that said nothing.
        view.messages.clear();
        run();
        EXPECT_EQ(view.message(), QString::fromUtf8(c.message)) << c.what;
    }
    // The requests add up over all five cases, so this shows that none of them got past the
    // connection.
    EXPECT_EQ(requestCount(terminal, "COUNT"), 0);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("AccessFile.txt"))));
}

TEST_F(Tc400DownloadTest, AMissingLibraryIsAConnectionFailure)
{
    // SetUp has put the library in place, so it is taken away again. The message names no cause,
    // and the terminal hears nothing at all.
    QFile::remove(folder.file(QStringLiteral("libtc400.so")));
    terminal.setPunches(punches(3));
    run();
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihaz bağlantı hatası"));
    EXPECT_TRUE(terminal.requests().empty());
}

TEST_F(Tc400DownloadTest, ADownloadCutOffAtTheDeadlineIsNotCleared)
{
    terminal.setPunches(punches(250));
    terminal.setBatchSize(100);
    terminal.setStall(1);
    // A clock that moves one second each time it is read.
    const QDateTime start(QDate(2015, 3, 5), QTime(9, 0));
    // The counter is shared because the clock is copied when it is handed on; with a counter of
    // its own, each copy would start again at 09:00:00.
    auto reads = std::make_shared<int>(0);
    clock = [start, reads] { return start.addSecs((*reads)++); };
    run();

    EXPECT_EQ(lines().size(), 100);
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silinemedi, hata oluştu"));
    EXPECT_EQ(terminal.punches().size(), 250u);
    EXPECT_EQ(requestCount(terminal, "CLEAR"), 0);
    // Asked for about a minute of batches: one each second after the first, with a
    // pause after each empty one.
    EXPECT_EQ(requestCount(terminal, "NEXT"), 60);
    // Of the 60 requests the first brought 100 punches and the other 59 came back empty, which
    // makes 59 pauses.
    EXPECT_EQ(view.pauses, QList<int>(59, AskAgainPauseMs));
    EXPECT_EQ(requestCount(terminal, "BYE"), 1);
}

TEST_F(Tc400DownloadTest, AConnectionCutInTheMiddleKeepsWhatCameAndTheTerminalUncleared)
{
    terminal.setPunches(punches(250));
    terminal.setBatchSize(100);
    terminal.setCut(1);
    run();
    // The batch that arrived before the cut stays in the file, although the terminal keeps all 250
    // punches and will offer these 100 again.
    EXPECT_EQ(lines().size(), 100);
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silinemedi, hata oluştu"));
    EXPECT_EQ(terminal.punches().size(), 250u);
    // The link is gone: no clear and no goodbye reach the terminal.
    EXPECT_EQ(requestCount(terminal, "CLEAR"), 0);
    EXPECT_EQ(terminal.requests().back(), "NEXT");
}

TEST_F(Tc400DownloadTest, AClearTheTerminalRefusesIsReported)
{
    terminal.setPunches(punches(3));
    terminal.setClearFails(true);
    run();
    EXPECT_EQ(lines().size(), 3);
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silinemedi, hata oluştu"));
    EXPECT_EQ(terminal.punches().size(), 3u);
}

TEST_F(Tc400DownloadTest, ALineThatCannotBeAppendedKeepsTheTerminalUncleared)
{
    terminal.setPunches(punches(3));
    // A directory of that name cannot be opened for appending, so each line fails to be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("AccessFile.txt")));
    run();
    // Progress counts the records received, not the lines written, and so reaches the total here
    // as well.
    EXPECT_EQ(view.lastProgress(), QStringLiteral("3 /  3"));
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silinemedi, hata oluştu"));
    EXPECT_EQ(requestCount(terminal, "CLEAR"), 0);
}

TEST_F(Tc400DownloadTest, WritesTheRecordsFieldsAndSkipsATimeThatIsNoTime)
{
    auto held = punches(4);
    // Each changed record tries one field: direction 5 is written as 2, terminal 1000 is cut to
    // its first three digits, 100, and month 13 gives no line. The terminal code comes from the
    // record and not from the device entry, whose ID is 1.
    held[1].inOut = 5;
    held[2].terminal = 1000;
    held[3].month = 13;
    terminal.setPunches(held);
    run();
    EXPECT_EQ(lines(),
              (QStringList{"001,0000000001,1,2015/03/05,08:00:00", "001,0000000002,2,2015/03/05,08:00:01",
                           "100,0000000003,1,2015/03/05,08:00:02"}));
    EXPECT_EQ(view.lastProgress(), QStringLiteral("4 /  4"));
    // One record without a valid time is enough to keep all four in the terminal.
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silinemedi, hata oluştu"));
    EXPECT_EQ(terminal.punches().size(), 4u);
}

TEST_F(Tc400DownloadTest, ATerminalNumberBeyond16BitsIsNotUnregistered)
{
    // 16 bits reach to 65535. With 70000 the download and the clearing work as usual, and only the
    // BYE at the end is left out.
    terminal.setTerminalNumber(70000);
    terminal.setPunches(punches(2, 70000));
    device.ID = 70000;
    run();
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(view.message(), QStringLiteral("70000 nolu cihazın geçiş kayıtları silindi"));
    EXPECT_EQ(requestCount(terminal, "BYE"), 0);
}

TEST_F(Tc400DownloadTest, DownloadsOverASerialLine)
{
    const std::string line = terminal.openSerial();
    ASSERT_FALSE(line.empty());
    // The variable stands in for COM port 3 and holds the path of the simulator's line; ConType 0
    // with ComPort 3 leads the driver to it. It belongs to the whole process, so it is unset after
    // the run, before a later test could pick it up.
    qputenv("TULVANEX_COM3", QByteArray::fromStdString(line));
    terminal.setPunches(punches(120));
    device.ConType = 0;
    device.ComPort = 3;
    run();
    qunsetenv("TULVANEX_COM3");
    EXPECT_EQ(lines().size(), 120);
    EXPECT_EQ(view.message(), QStringLiteral("1 nolu cihazın geçiş kayıtları silindi"));
    EXPECT_EQ(terminal.requests().front(), "HELLO 1");
}

// The punches are on the disk before the terminal lets go of them: a power cut right after the
// clear finds them in the file. A sync that fails keeps them in the terminal, as a line that
// could not be written does.
TEST_F(Tc400DownloadTest, TheTerminalIsClearedOnlyOnceItsLinesAreOnTheDisk)
{
    for (const bool syncs : {true, false}) {
        SCOPED_TRACE(syncs ? "the sync works" : "the sync fails");
        // Lines are appended, so without this the second round would count 800 instead of 400.
        QFile::remove(folder.file(QStringLiteral("AccessFile.txt")));
        terminal.setPunches(punches(400));
        terminal.setBatchSize(100);
        // The simulator keeps its requests from round to round, so the second round has to be
        // measured against the clear of the first.
        const int clearsBefore = requestCount(terminal, "CLEAR");
        SyncSpy sync(terminal, folder.path(), syncs);
        run();
        ASSERT_FALSE(sync.moments.empty());
        EXPECT_EQ(sync.moments.back().lines, 400);
        // At the last sync all 400 lines were in the file and no new CLEAR had arrived, which
        // proves the order of the two.
        EXPECT_EQ(sync.moments.back().clears, clearsBefore);
        EXPECT_EQ(requestCount(terminal, "CLEAR"), clearsBefore + (syncs ? 1 : 0));
        EXPECT_EQ(terminal.punches().size(), syncs ? 0u : 400u);
        EXPECT_EQ(view.message(),
                  syncs ? QStringLiteral("1 nolu cihazın geçiş kayıtları silindi")
                        : QStringLiteral("1 nolu cihazın geçiş kayıtları silinemedi, hata oluştu"));
    }
}

/*
 * Drives the drivers' main window through its public widgets and click methods and checks the
 * grid, the panel, Config.cfg, the messages and the download run. The window loads the table when
 * it is made, so a test that needs certain entries writes Config.cfg first; closing the window
 * writes the table back. Where only the window matters, NotingDownload takes the place of the
 * device part, while the end-to-end tests join InstalledDevicePart to a TerminalSimulator. The
 * device part and the message service are created before the window and so outlive it.
 */
#include "drivers/frame/driver_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "drivers/frame/config_file.h"
#include "tests/drivers/driver_test_support.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"

namespace {

const DriverKind Kinds[] = {DriverKind::Pendrake, DriverKind::Orvicel};

// A device part that only notes which entries it was asked to download.
class NotingDownload : public TerminalDownload {
public:
    explicit NotingDownload(const QString& folder) : TerminalDownload(folder) {}
    // Returns at once without touching the view, so whatever the window shows after a run is its
    // own doing.
    void downloadTerminal(int index, const DeviceRecord&, DownloadView&) override { downloaded << index; }
    QList<int> downloaded;
};

// An active TCP/IP entry reaching the simulator: Pendrake by "127.0.0.1:<port>", Orvicel
// by the address and its TCP port.
DeviceRecord simulatorEntry(DriverKind kind, qint32 active, qint32 id, const TerminalSimulator& terminal)
{
    // The fields are Active, ID, ConType, ComPort, BaudRate, TCPPort and IP. ConType 1 means
    // TCP/IP. The address is left empty because its width depends on the driver, and setIpText
    // fills it in.
    DeviceRecord r{active, id, 1, 1, 115200, terminal.port(), {}};
    setIpText(r,
              kind == DriverKind::Orvicel ? QStringLiteral("127.0.0.1")
                                          : QString::fromStdString(terminal.address()),
              kind);
    return r;
}

QString cell(const frmMain& w, int row, int column)
{
    // A cell without an item reads as empty text, so a comparison fails instead of following a
    // null pointer.
    const QTableWidgetItem* item = w.FlexDevice->item(row, column);
    return item ? item->text() : QString();
}

// The headers and cells of the grid whose text is wider than its column leaves room for
// (the item view would cut it with "…"), as "row,column: text; …".
std::string cutTexts(const frmMain& w)
{
    const QTableWidget* grid = w.FlexDevice;
    const QStyle* style = grid->style();
    // The margins come from the style, as they do when the item view draws, so the check does not
    // depend on one fixed look.
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid->horizontalHeader());
    const int cellMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    QStringList cut;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const int width = grid->columnWidth(c);
        const QString header = grid->horizontalHeaderItem(c)->text();
        if (QFontMetricsF(grid->horizontalHeader()->font()).horizontalAdvance(header) + 2 * headerMargin >
            width)
            cut << QStringLiteral("header,%1: %2").arg(c).arg(header);
        // Row 0 holds captions and entry n stands in row n, so the cells start at 1.
        for (int r = 1; r < grid->rowCount(); ++r) {
            const QTableWidgetItem* item = grid->item(r, c);
            // Active entries are bold and thus wider. The item's font may set no more than that;
            // resolve takes the rest from the grid.
            const QFontMetricsF metrics(item->font().resolve(grid->font()));
            // Text margins on both sides and the grid line.
            if (metrics.horizontalAdvance(item->text()) + 2 * cellMargin + 1 > width)
                cut << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(item->text());
        }
    }
    return cut.join(QStringLiteral("; ")).toStdString();
}

} // namespace

TEST(DriverWindow, AFirstStartShowsTheDefaultTable)
{
    for (DriverKind kind : Kinds) {
        TempFolder folder;
        ScriptedMessageService messages;
        NotingDownload device(folder.path());
        const bool orvicel = kind == DriverKind::Orvicel;
        {
            // The window lives in its own block, so that Config.cfg is read only after it has
            // closed and been destroyed.
            frmMain w(kind, device, messages, folder.path());
            EXPECT_EQ(w.windowTitle(), windowCaption(kind));
            ASSERT_EQ(w.FlexDevice->rowCount(), 101);
            ASSERT_EQ(w.FlexDevice->columnCount(), orvicel ? 8 : 6);
            EXPECT_EQ(cell(w, 0, 0), orvicel ? QStringLiteral("No") : QStringLiteral("Sıra No"));
            EXPECT_EQ(cell(w, 0, 5), orvicel ? QStringLiteral("Baud Rate") : QStringLiteral("IP Adres"));
            // Column 5 is the address for Pendrake but the baud rate for Orvicel, whose address
            // comes in column 6.
            EXPECT_GE(w.FlexDevice->columnWidth(5), orvicel ? 60 : 113);
            EXPECT_EQ(w.FlexDevice->item(0, 1)->textAlignment() == Qt::AlignCenter, !orvicel);

            const QStringList row100 =
                orvicel ? QStringList{"100", "100", "HAYIR", "TCP/IP", "1", "115200", "192.168.2.101", "5600"}
                        : QStringList{"100", "100", "HAYIR", "TCP/IP", "1", "192.168.2.101"};
            for (int c = 0; c < row100.size(); ++c) {
                EXPECT_EQ(cell(w, 100, c), row100[c]);
                EXPECT_FALSE(w.FlexDevice->item(100, c)->font().bold());
                EXPECT_EQ(w.FlexDevice->item(100, c)->textAlignment(), int(Qt::AlignCenter));
            }
            EXPECT_EQ(cell(w, 57, 1), QStringLiteral("57"));

            EXPECT_EQ(w.lblIndex->text(), QStringLiteral("1"));
            EXPECT_EQ(w.txtID->text(), QStringLiteral("1"));
            EXPECT_TRUE(w.opsConType[1]->isChecked());
            EXPECT_EQ(w.txtIP->text(), QStringLiteral("192.168.2.101"));
            ASSERT_EQ(w.cmbCOMPort->count(), 16);
            EXPECT_EQ(w.cmbCOMPort->itemText(0), QStringLiteral("1"));
            EXPECT_EQ(w.cmbCOMPort->itemText(15), QStringLiteral("16"));
            EXPECT_EQ(w.cmbCOMPort->currentIndex(), 0);
            EXPECT_TRUE(w.chkDelete->isChecked());
            if (orvicel) {
                EXPECT_EQ(w.cmbBaudRate->count(), 6);
                EXPECT_EQ(w.cmbBaudRate->currentText(), QStringLiteral("115200"));
                EXPECT_EQ(w.txtPort->text(), QStringLiteral("5600"));
            }
            w.cmdExit_Click();
        }
        const QByteArray saved = folder.read(QStringLiteral("Config.cfg"));
        const int size = configRecordSize(kind);
        // 255 records of 44 or 27 bytes: the save includes the 155 entries that the grid has no
        // rows for.
        EXPECT_EQ(saved.size(), orvicel ? 11220 : 6885);
        EXPECT_EQ(saved.mid(size * 100), QByteArray(size * 155, '\0'));
    }
}

TEST(DriverWindow, ClosingWritesTheTableAndKeepsEntriesAbove100)
{
    for (DriverKind kind : Kinds) {
        TempFolder folder;
        const int size = configRecordSize(kind);
        QByteArray bytes(size * 255, '\0');
        // Entries 101 to 255 have no row in the window, so random bytes stand in for values that
        // it must hand back unchanged.
        for (qsizetype i = size * 100; i < bytes.size(); ++i)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
        folder.write(QStringLiteral("Config.cfg"), bytes);
        ScriptedMessageService messages;
        NotingDownload device(folder.path());
        {
            frmMain w(kind, device, messages, folder.path());
            w.close();
        }
        const QByteArray saved = folder.read(QStringLiteral("Config.cfg"));
        ASSERT_EQ(saved.size(), kind == DriverKind::Orvicel ? 11220 : 6885);
        EXPECT_EQ(saved.mid(size * 100), bytes.mid(size * 100));
        // Entry 1 was written with its start defaults.
        EXPECT_EQ(LoadDeviceTable(folder.file(QStringLiteral("Config.cfg")), kind).entry(1).ID, 1);
    }
}

TEST(DriverWindow, KaydetStoresThePanelIntoTheSelectedEntry)
{
    for (DriverKind kind : Kinds) {
        TempFolder folder;
        ScriptedMessageService messages;
        NotingDownload device(folder.path());
        const bool orvicel = kind == DriverKind::Orvicel;
        frmMain w(kind, device, messages, folder.path());
        w.FlexDevice->setCurrentCell(100, 2);
        // The click handler takes no argument and goes by the grid's current cell, which must
        // therefore be set first.
        w.FlexDevice_Click();
        EXPECT_EQ(w.lblIndex->text(), QStringLiteral("100"));
        EXPECT_EQ(w.FlexDevice->item(100, 3)->background().color(), QColor(255, 128, 128));
        EXPECT_NE(w.FlexDevice->item(1, 3)->background().color(), QColor(255, 128, 128));

        w.chkActive->setChecked(true);
        w.txtID->setText(QStringLiteral("12ab")); // does not convert: the ID stays
        w.opsConType[0]->setChecked(true);
        // The list starts at port 1, so position 9 is port 10.
        w.cmbCOMPort->setCurrentIndex(9);
        // Spaces at both ends are dropped first, and the rest is then cut to the driver's width:
        // 17 characters for Pendrake, 20 for Orvicel. If the cut came first, two of those would be
        // spent on the leading spaces.
        w.txtIP->setText(QStringLiteral("  10.20.30.40:5005-abcdefghij  "));
        if (orvicel) {
            w.cmbBaudRate->setCurrentText(QStringLiteral("fast")); // does not convert either
            w.txtPort->setText(QStringLiteral(" 4370 "));
        }
        w.cmdSave_Click();

        const DeviceRecord& r = w.Devices().entry(100);
        EXPECT_EQ(r.Active, 1);
        EXPECT_EQ(r.ID, 100);
        EXPECT_EQ(r.ConType, 0);
        EXPECT_EQ(r.ComPort, 10);
        EXPECT_EQ(r.IP, orvicel ? QByteArray("10.20.30.40:5005-abc") : QByteArray("10.20.30.40:5005-"));
        if (orvicel) {
            // Text that is no number leaves the earlier value, here the start default.
            EXPECT_EQ(r.BaudRate, 115200);
            EXPECT_EQ(r.TCPPort, 4370);
        }
        EXPECT_EQ(cell(w, 100, 2), QStringLiteral("EVET"));
        EXPECT_EQ(cell(w, 100, 3), QStringLiteral("RS232"));
        EXPECT_EQ(cell(w, 100, 4), QStringLiteral("10"));
        EXPECT_TRUE(w.FlexDevice->item(100, 0)->font().bold());
        EXPECT_FALSE(w.FlexDevice->item(99, 0)->font().bold());

        // A port stored as 0 shows position 0 in the list.
        w.cmbCOMPort->setCurrentIndex(-1);
        w.cmdSave_Click();
        EXPECT_EQ(w.Devices().entry(100).ComPort, 0);
        w.SelectDevice(100);
        EXPECT_EQ(w.cmbCOMPort->currentIndex(), 0);
    }
}

TEST(DriverWindow, DownloadRunTakesOnlyActiveEntriesAndEndsWithItsMessage)
{
    TempFolder folder;
    DeviceTable table(DriverKind::Pendrake);
    table.entry(2).Active = 1;
    // Only an Active of exactly 1 counts, so this entry is passed over in the run.
    table.entry(3).Active = 2;
    table.entry(5).Active = 1;
    table.entry(100).Active = 1;
    SaveDeviceTable(table, folder.file(QStringLiteral("Config.cfg")));
    ScriptedMessageService messages;
    NotingDownload device(folder.path());
    frmMain w(DriverKind::Pendrake, device, messages, folder.path());
    w.cmdReceiveLog_Click();
    EXPECT_EQ(device.downloaded, (QList<int>{2, 5, 100}));
    // The device part shows nothing, so it is the window that moves the panel along with the run;
    // the last entry remains.
    EXPECT_EQ(w.lblIndex->text(), QStringLiteral("100"));
    EXPECT_TRUE(w.isEnabled());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Pendrake"));
    EXPECT_EQ(messages.last()->text, QStringLiteral("İşlem tamamlandı"));
}

// The program is to end (SIGTERM) while terminal 5 is read: that terminal is finished,
// no later one is begun, and the window, which refuses to close meanwhile, closes after.
TEST(DriverWindow, AnEndDuringADownloadFinishesTheCurrentTerminalOnly)
{
    TempFolder folder;
    DeviceTable table(DriverKind::Orvicel);
    for (int n : {2, 5, 100})
        table.entry(n).Active = 1;
    SaveDeviceTable(table, folder.file(QStringLiteral("Config.cfg")));
    ScriptedMessageService messages;
    // Asks for the end from within the download of terminal 5, when the window is in the middle of
    // its run.
    struct EndingDownload : NotingDownload {
        using NotingDownload::NotingDownload;
        frmMain* window = nullptr;
        // Starts as true, so the check below also fails if terminal 5 is never reached.
        bool closedMeanwhile = true;
        void downloadTerminal(int index, const DeviceRecord& record, DownloadView& view) override
        {
            if (index == 5) {
                window->stopAfterCurrentTerminal();
                closedMeanwhile = window->close();
            }
            // Terminal 5 is noted after the request to end, so its place in the list shows that
            // its download still ran through.
            NotingDownload::downloadTerminal(index, record, view);
        }
    } device(folder.path());
    frmMain w(DriverKind::Orvicel, device, messages, folder.path());
    device.window = &w;
    // The table is already in memory. With the file gone, finding entry 100 active in it at the
    // end proves that the close wrote it.
    QFile::remove(folder.file(QStringLiteral("Config.cfg")));
    w.cmdReceiveLog_Click();
    EXPECT_EQ(device.downloaded, (QList<int>{2, 5}));
    EXPECT_FALSE(device.closedMeanwhile);
    // The message of a complete run is not shown when the run was cut short.
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(w.close());
    EXPECT_EQ(
        LoadDeviceTable(folder.file(QStringLiteral("Config.cfg")), DriverKind::Orvicel).entry(100).Active, 1);
}

TEST(DriverWindow, OpensTheTransferFileOrSaysItCouldNot)
{
    TempFolder folder;
    ScriptedMessageService messages;
    NotingDownload device(folder.path());
    frmMain w(DriverKind::Orvicel, device, messages, folder.path());
    w.cmdOpen_Click();
    EXPECT_EQ(messages.openedDocuments(), QStringList{folder.file(QStringLiteral("AccessFile.txt"))});
    EXPECT_TRUE(messages.shown().isEmpty());
    messages.setStartResult(false);
    w.cmdOpen_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, QStringLiteral("Orvicel"));
    EXPECT_EQ(messages.last()->text, QStringLiteral("NotePad.exe programı çalıştırılamadı"));
}

// Both drivers end to end: the window, the device part, our library and the simulator.
TEST(DriverWindow, DownloadsFromTheSimulatorThroughTheDeviceLibrary)
{
    for (DriverKind kind : Kinds) {
        TempFolder folder;
        const bool orvicel = kind == DriverKind::Orvicel;
        TerminalSimulator terminal;
        ASSERT_TRUE(terminal.listen());
        terminal.setTerminalNumber(2);
        terminal.setPunches(punches(3, 2));

        DeviceTable table(kind);
        // Entry 1 has Active 0, entry 2 has 1 and entry 3 has 2. All three lead to the same
        // simulator, so a second connection would show in the count of HELLO requests.
        for (int n : {1, 2, 3})
            table.entry(n) = simulatorEntry(kind, n == 2 ? 1 : n == 3 ? 2 : 0, n, terminal);
        SaveDeviceTable(table, folder.file(QStringLiteral("Config.cfg")));

        ScriptedMessageService messages;
        InstalledDevicePart device(kind, folder.path());
        frmMain w(kind, device.download(), messages, folder.path());
        w.cmdReceiveLog_Click();

        EXPECT_EQ(requestCount(terminal, "HELLO"), 1) << "only the active entry is connected";
        EXPECT_EQ(accessLines(folder.path()),
                  (QStringList{"002,0000000001,1,2015/03/05,08:00:00", "002,0000000002,1,2015/03/05,08:00:01",
                               "002,0000000003,1,2015/03/05,08:00:02"}));
        EXPECT_TRUE(terminal.punches().empty());
        EXPECT_EQ(w.lblMesg->text(), QStringLiteral("2 nolu cihazın geçiş kayıtları silindi"));
        // Orvicel shows the count alone, Pendrake the count and the total.
        EXPECT_EQ(w.lblPBar->text(), orvicel ? QStringLiteral("3") : QStringLiteral("3 /  3"));
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last()->text, QStringLiteral("İşlem tamamlandı"));
        EXPECT_EQ(messages.last()->caption, programTitle(kind));
    }
}

TEST(DriverWindow, IsCentredOnItsScreenAndShowsEveryTextWhole)
{
    for (DriverKind kind : Kinds) {
        TempFolder folder;
        DeviceTable table(kind);
        for (int n : {1, 2, 100}) {
            DeviceRecord& r = table.entry(n);
            // Long values in bold type: a five-digit ID, the last COM port of the list, the
            // highest TCP port and an address with its port.
            r = {1, 10000 + n, 1, 16, 115200, 65535, {}};
            setIpText(r, QStringLiteral("127.0.0.1:40123"), kind);
        }
        SaveDeviceTable(table, folder.file(QStringLiteral("Config.cfg")));
        ScriptedMessageService messages;
        NotingDownload device(folder.path());
        frmMain w(kind, device, messages, folder.path());
        w.show();
        // Centred as placed before it was shown, when its frame was not yet known.
        const QPoint off = w.geometry().center() - w.screen()->availableGeometry().center();
        // The thicker of the left and top frame edges. With a title bar of 30 pixels the centre
        // may be off by 31; the one extra pixel allows for rounding in center().
        const int frame = qMax(w.geometry().left() - w.frameGeometry().left(),
                               w.geometry().top() - w.frameGeometry().top());
        EXPECT_LE(qAbs(off.x()), frame + 1) << w.width() << 'x' << w.height();
        EXPECT_LE(qAbs(off.y()), frame + 1) << w.width() << 'x' << w.height();
        EXPECT_EQ(cutTexts(w), "");

        // A longer value stored later still shows whole.
        w.FlexDevice->setCurrentCell(3, 0);
        w.FlexDevice_Click();
        w.chkActive->setChecked(true);
        // The largest qint32 has ten digits, and the address below fills Orvicel's 20 characters,
        // while Pendrake keeps its first 17. Entry 3 was inactive before, so its row turns bold as
        // well.
        w.txtID->setText(QStringLiteral("2147483647"));
        w.txtIP->setText(QStringLiteral("192.168.200.200:5005"));
        w.cmdSave_Click();
        EXPECT_EQ(cutTexts(w), "");
        w.hide();
    }
}

// A terminal that answers every request with an empty batch marked "more to come" is cut
// off at the deadline without being cleared, the window keeps processing its messages, and
// the terminals after it are still read.
TEST(DriverWindow, AStalledTerminalIsCutOffAndTheNextOneIsRead)
{
    for (DriverKind kind : Kinds) {
        TempFolder folder;
        TerminalSimulator stalled;
        TerminalSimulator healthy;
        ASSERT_TRUE(stalled.listen());
        ASSERT_TRUE(healthy.listen());
        stalled.setPunches(punches(3, 1));
        stalled.setStall(0);
        // Its number differs from that in the stalled terminal's punches, so the lines in the file
        // show which one they came from.
        healthy.setTerminalNumber(2);
        healthy.setPunches(punches(2, 2));

        DeviceTable table(kind);
        table.entry(1) = simulatorEntry(kind, 1, 1, stalled);
        table.entry(2) = simulatorEntry(kind, 1, 2, healthy);
        SaveDeviceTable(table, folder.file(QStringLiteral("Config.cfg")));

        // A clock that moves one second each time it is read, and a limit of three seconds.
        const DownloadTimeLimit limit(3, [reads = std::make_shared<int>(0)] {
            return QDateTime(QDate(2015, 3, 5), QTime(9, 0)).addSecs((*reads)++);
        });
        ScriptedMessageService messages;
        InstalledDevicePart device(kind, folder.path(), limit);
        frmMain w(kind, device.download(), messages, folder.path());
        w.show();

        // Counts the window's timer events while the stalled terminal is being asked.
        int ticksWhileStalled = 0;
        QTimer ticker;
        // An interval of 0 fires whenever the event loop gets to run, so even a short round of
        // message processing can be counted.
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // From the first NEXT to the BYE the stalled terminal is the one being read.
            if (requestCount(stalled, "NEXT") > 0 && requestCount(stalled, "BYE") == 0)
                ++ticksWhileStalled;
        });
        // The click returns only when the run is over, so the ticker has to be started before it.
        ticker.start();
        w.cmdReceiveLog_Click();
        ticker.stop();

        EXPECT_GT(ticksWhileStalled, 0) << programTitle(kind).toStdString();
        EXPECT_GT(requestCount(stalled, "NEXT"), 1) << "asked again";
        // The records were never received, so the terminal must keep them.
        EXPECT_EQ(requestCount(stalled, "CLEAR"), 0);
        EXPECT_EQ(stalled.punches().size(), 3u);
        // Both lines carry terminal 2; nothing was written for the stalled one.
        EXPECT_EQ(accessLines(folder.path()), (QStringList{"002,0000000001,1,2015/03/05,08:00:00",
                                                           "002,0000000002,1,2015/03/05,08:00:01"}));
        EXPECT_TRUE(healthy.punches().empty());
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last()->text, QStringLiteral("İşlem tamamlandı"));
        EXPECT_TRUE(w.isEnabled());
        w.hide();
    }
}

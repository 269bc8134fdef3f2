// What every download of a terminal leaves behind, in both drivers: its lines on the disk and
// no file of them held open, whether the terminal was cleared or not.
#include "drivers/frame/download_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "drivers/frame/device_record.h"
#include "tests/drivers/driver_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// The descriptors of this process open on a file in the folder (by the file's name now, so
// also a file moved aside within it).
int descriptorsInto(const QString& folder)
{
    const QString prefix = QFileInfo(folder).canonicalFilePath() + u'/';
    int open = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(descriptors.filePath(fd)).symLinkTarget().startsWith(prefix))
            ++open;
    return open;
}

} // namespace

// A day of downloads with the import taking the file over between them: every download ends
// with its lines synced and its files closed. Before, a driver without "Aldıktan Sonra Belleği
// Sil" (or whose terminal could not be cleared) held each file it wrote open for good.
TEST(TerminalDownload, SyncsAndClosesWhatItWroteClearedOrNot)
{
    const struct {
        const char* what;
        bool clear;
        bool recordOfNoDate;
        int lines;
    } cases[] = {
        {"not cleared", false, false, 3},
        {"clearing asked for, a record of no date keeps the terminal uncleared", true, true, 2},
        {"cleared", true, false, 3},
    };
    for (DriverKind kind : {DriverKind::Pendrake, DriverKind::Orvicel}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(programTitle(kind).toStdString() + ": " + c.what);
            TempFolder folder;
            TerminalSimulator terminal;
            ASSERT_TRUE(terminal.listen());
            DeviceRecord device{1, 1, 1, 1, 115200, terminal.port(), {}};
            setIpText(device,
                      kind == DriverKind::Orvicel ? QStringLiteral("127.0.0.1")
                                                  : QString::fromStdString(terminal.address()),
                      kind);
            InstalledDevicePart part(kind, folder.path());
            RecordingView view;
            view.clear = c.clear;
            SyncSpy sync(terminal, folder.path(), true);
            const int before = descriptorsInto(folder.path());

            for (int run = 1; run <= 3; ++run) {
                SCOPED_TRACE(run);
                auto held = punches(3);
                if (c.recordOfNoDate)
                    held[1].month = 13;
                terminal.setPunches(held);
                const std::size_t syncsBefore = sync.moments.size();
                part.download().download(1, device, view);

                EXPECT_EQ(accessLines(folder.path()).size(), c.lines);
                EXPECT_EQ(descriptorsInto(folder.path()), before);
                ASSERT_GT(sync.moments.size(), syncsBefore) << "the lines were not synced";
                EXPECT_EQ(sync.moments.back().lines, c.lines);
                // The import takes the file over: the next lines go to a new one.
                ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("AccessFile.txt")),
                                          folder.file(QStringLiteral("Aktarilan%1.txt").arg(run))));
            }
            EXPECT_EQ(terminal.punches().empty(), c.clear && !c.recordOfNoDate);
        }
    }
}

/*
 * Checks how the bytes of a transfer file are cut into lines, and how much of a file is taken when
 * its last line has no end yet. The second part builds a file owned by another account, gives it a
 * chosen change time, takes it and compares the bytes handed over.
 */
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include "attendance/import/transfer_hand_over.h"
#include "tests/support/other_account.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(TransferLines, EveryLineEndTheProgramsWrite)
{
    // An end after the last line adds no empty line, but two ends in a row do. The pair \r\n is
    // one end while \n\r is two, so a\n\rb has an empty line in between.
    const struct {
        const char* bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\rb\n\nc", {"a", "", "b", "", "c"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transferLines(c.bytes), c.lines) << c.bytes;
}

TEST(TransferHandOver, AnUnendedLastLineOfAWriterNobodyCanSeeWaitsWhileItsFileMayChange)
{
    const std::optional<OtherAccount> driver = OtherAccount::nobody();
    if (!driver)
        GTEST_SKIP() << "needs root to act as another account";
    const QByteArray whole = "001,0000000101,1,2026/03/02,08:00:00\r\n";
    const QByteArray half = "001,0000000102,1,2026";
    // The half line is taken once the file has rested for a minute. A stamp in the future (-30
    // becomes 30 seconds ahead) counts as still changing.
    const struct {
        const char* what;
        qint64 changedSecsAgo;
        QByteArray taken;
    } cases[] = {
        {"changed a moment ago", 0, whole},
        {"stamped ahead of this computer's clock", -30, whole},
        {"unchanged for a minute", 60, whole + half},
    };
    for (const auto& c : cases) {
        // A driver of another account: without the right to lease its file, nobody can tell
        // who has it open.
        TempFolder folder;
        const QString path = folder.write(QStringLiteral("AccessFile.txt"), whole + half);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-c.changedSecsAgo),
                                     QFileDevice::FileModificationTime));
        file.close();
        // Changing the owner leaves the modification time alone, so the stamp set above survives.
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), driver->uid, driver->gid), 0);

        TransferHandOver handOver(path);
        qint64 number = 0;
        {
            FileRightsApply clerk;
            handOver.take([](const QString&) { return std::nullopt; }, [&] { return ++number; });
        }
        ASSERT_EQ(handOver.files().size(), 1) << c.what;
        EXPECT_EQ(handOver.files()[0].bytes, c.taken) << c.what;
    }
}

} // namespace

// A file without a name: bytes back as written, nothing named in the folder, failures thrown.
#include "core/platform/unnamed_temporary_file.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/platform/program_paths.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_path_watch.h"

namespace {

QByteArray readBack(const UnnamedTemporaryFile& file, qint64 offset, qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    file.read(offset, bytes.data(), length);
    return bytes;
}

QByteArray block(int seed, qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = char((i * 31 + seed) & 0xff);
    return bytes;
}

} // namespace

TEST(UnnamedTemporaryFile, BytesComeBackWhereTheyWereAppended)
{
    UnnamedTemporaryFile file;
    const QList<QByteArray> blocks = {block(1, 10), QByteArray(), block(2, 3 << 20), block(3, 1)};
    QList<qint64> starts;
    for (const QByteArray& b : blocks)
        starts << file.append(b.constData(), b.size());
    EXPECT_EQ(starts, (QList<qint64>{0, 10, 10, 10 + (3 << 20)}));
    EXPECT_EQ(file.size(), 11 + (3 << 20));
    for (qsizetype i = blocks.size() - 1; i >= 0; --i)
        EXPECT_EQ(readBack(file, starts[i], blocks[i].size()), blocks[i]) << i;
    EXPECT_EQ(readBack(file, 12, 5), blocks[2].mid(2, 5));

    EXPECT_THROW(readBack(file, file.size() - 1, 2), std::runtime_error);
    file.clear();
    EXPECT_EQ(file.size(), 0);
    EXPECT_THROW(readBack(file, 0, 1), std::runtime_error);
    EXPECT_EQ(file.append("ab", 2), 0);
    EXPECT_EQ(readBack(file, 0, 2), "ab");
}

// The file is in the temporary folder, readable by its owner only, with no name there.
TEST(UnnamedTemporaryFile, HasNoNameInTheTemporaryFolder)
{
    const TempPathWatch temp;
    {
        UnnamedTemporaryFile file;
        file.append("x", 1);
        EXPECT_EQ(temp.names(), QStringList());
        ASSERT_EQ(temp.openFiles().size(), 1);
        EXPECT_TRUE(temp.openFiles().value(0).endsWith(" (deleted)"))
            << temp.openFiles().value(0).toStdString();
        struct stat info {};
        ASSERT_EQ(::fstat(file.handle(), &info), 0);
        EXPECT_EQ(info.st_nlink, nlink_t(0));
        EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
    }
    EXPECT_EQ(temp.openFiles(), QStringList());
}

// Bytes spilled out of memory go to the program's own Temp folder, not to the system's /tmp
// that is often kept in memory itself; a TMPDIR the user set is taken as it stands.
TEST(UnnamedTemporaryFile, IsMadeInTheProgramsTempFolderOrTheUsersTmpdir)
{
    TempFolder root;
    ProgramPaths::setRoot(root.path());
    const QByteArray tmpdirBefore = qgetenv("TMPDIR");
    const bool hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    qunsetenv("TMPDIR");
    const auto folderOf = [](const UnnamedTemporaryFile& file) {
        return QFileInfo(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(file.handle())).symLinkTarget())
            .absolutePath();
    };
    {
        UnnamedTemporaryFile file;
        EXPECT_EQ(folderOf(file), root.file("Temp"));
    }
    {
        const TempPathWatch users;
        UnnamedTemporaryFile file;
        EXPECT_EQ(folderOf(file), users.path());
    }
    if (hadTmpdir)
        qputenv("TMPDIR", tmpdirBefore);
    EXPECT_EQ(QDir(root.file("Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A write that cannot be done whole throws the system's reason and counts for nothing: once
// there is room again, the next write goes where the failed one would have.
TEST(UnnamedTemporaryFile, AWriteThatFailsThrowsTheReasonAndCountsForNothing)
{
    const QByteArray first = block(1, 1000);
    const QByteArray big = block(2, 256 << 10);
    UnnamedTemporaryFile file;
    file.append(first.constData(), first.size());
    {
        const FileSizeLimit limit(64 << 10); // cut short at the limit, then refused
        try {
            file.append(big.constData(), big.size());
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Geçici dosyaya yazılamadı (" +
                                                 UnnamedTemporaryFile::defaultFolder().toStdString() +
                                                 "): " + std::strerror(EFBIG));
        }
    }
    EXPECT_EQ(file.size(), first.size());
    EXPECT_EQ(file.append("yz", 2), first.size());
    EXPECT_EQ(readBack(file, 0, first.size() + 2), first + "yz");
}

TEST(UnnamedTemporaryFile, AFullDiskIsSaidToBeFull)
{
    const FullDisk disk;
    if (!disk.isThere())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const TempPathWatch temp(disk.path());
    UnnamedTemporaryFile file;
    const QByteArray big = block(2, 256 << 10);
    try {
        file.append(big.constData(), big.size());
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Geçici dosyaya yazılamadı (" + disk.path().toStdString() + "): " + std::strerror(ENOSPC));
    }
    EXPECT_EQ(file.size(), 0);
}

TEST(UnnamedTemporaryFile, AFolderThatIsNotThereIsSaid)
{
    try {
        UnnamedTemporaryFile file(QStringLiteral("/yok/boyle/bir/klasor"));
        ADD_FAILURE() << "made";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("Geçici dosya açılamadı (/yok/boyle/bir/klasor): ") + std::strerror(ENOENT));
    }
}

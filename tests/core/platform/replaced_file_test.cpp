#include "core/platform/replaced_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace {

// This process's start, as the names carry it.
QString ownStart()
{
    const QString name = ReplacedFile::temporaryNameFor("x");
    return QRegularExpression("-(\\d+)\\.tmp$").match(name).captured(1);
}

mode_t modeOf(const QString& file)
{
    struct stat info {};
    ::stat(QFile::encodeName(file).constData(), &info);
    return info.st_mode & 07777;
}

// The path of an open handle.
QString pathOf(int handle)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(handle)).symLinkTarget();
}

class ReplacedFileTest : public ::testing::Test {
protected:
    ~ReplacedFileTest() override
    {
        ReplacedFile::syncToDisk = nullptr;
        ReplacedFile::beforeRename = nullptr;
    }
    QStringList files() const { return QDir(tmp.path()).entryList(QDir::Files, QDir::Name); }
    void writeWork(const ReplacedFile& work, const QByteArray& bytes) const
    {
        tmp.write(QFileInfo(work.workPath()).fileName(), bytes);
    }

    TempFolder tmp;
};

TEST_F(ReplacedFileTest, TheTemporaryNameLiesBesideTheTargetAndNamesItsWriter)
{
    const QString name = ReplacedFile::temporaryNameFor(tmp.file("a.gbk"));
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(tmp.file("a.gbk")) +
                                   QStringLiteral("\\.[a-z0-9]{6}\\.%1-\\d+\\.tmp$").arg(::getpid()))
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    EXPECT_NE(name, ReplacedFile::temporaryNameFor(tmp.file("a.gbk")));
    // A server's path stays as it was written.
    EXPECT_TRUE(ReplacedFile::temporaryNameFor("C:\\Veri\\T.gdb").startsWith("C:\\Veri\\T.gdb."));

    const ReplacedFile work(tmp.file("a.gbk"));
    EXPECT_EQ(QFileInfo(work.workPath()).absolutePath(), tmp.path());
    EXPECT_TRUE(work.workPath().startsWith(tmp.file("a.gbk.")));
    EXPECT_NE(work.workPath(), ReplacedFile(tmp.file("a.gbk")).workPath());
}

// Only the files of the target's kind whose writer has ended go.
TEST_F(ReplacedFileTest, AbandonedFilesOfTheKindGo)
{
    const qint64 parent = ::getppid();
    const struct {
        QString name;
        bool stays;
    } cases[] = {
        {QStringLiteral("eski.gbk.abc123.%1-%2.tmp").arg(::getpid()).arg(ownStart()),
         true}, // a run going here
        {QStringLiteral("Eski.GBK.abc123.%1-%2.tmp").arg(::getpid()).arg(ownStart()), true},
        {QStringLiteral("eski.gbk.abc123.%1-1.tmp").arg(::getpid()), false},  // its number taken again
        {QStringLiteral("_01012026.gbk.abc123.%1-1.tmp").arg(parent), false}, // another day's, writer gone
        {QStringLiteral("eski.Gbk.abc123.999999999-5.tmp"), false},           // no such process
        {QStringLiteral("eski.gdb.abc123.999999999-5.tmp"), true},            // another kind
        {QStringLiteral("eski.gbk.abc123.tmp"), true},                        // no writer named
        {QStringLiteral("eski.gbk"), true},
    };
    for (const auto& c : cases)
        tmp.write(c.name, "x");
    ReplacedFile::removeAbandoned(tmp.file("yedek.gbk"));
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(tmp.file(c.name)), c.stays) << c.name.toStdString();
}

TEST_F(ReplacedFileTest, CommitPutsTheFinishedFileInPlace)
{
    tmp.write("a.gbk", "old");
    QString seen;
    ReplacedFile::beforeRename = [&](const QString& target) { seen = target; };
    {
        ReplacedFile work(tmp.file("a.gbk"));
        writeWork(work, "new");
        EXPECT_EQ(tmp.read("a.gbk"), "old"); // untouched until the work is complete
        EXPECT_TRUE(work.commit());
    }
    EXPECT_EQ(tmp.read("a.gbk"), "new");
    EXPECT_EQ(seen, tmp.file("a.gbk"));
    EXPECT_EQ(files(), QStringList{"a.gbk"});
}

TEST_F(ReplacedFileTest, UnfinishedWorkLeavesTheTargetAndNoTrace)
{
    tmp.write("a.gbk", "old");
    {
        ReplacedFile work(tmp.file("a.gbk"));
        writeWork(work, "half");
    }
    EXPECT_EQ(tmp.read("a.gbk"), "old");
    EXPECT_EQ(files(), QStringList{"a.gbk"});
}

TEST_F(ReplacedFileTest, KeepRefusesAFileThatAppearedMeanwhile)
{
    ReplacedFile work(tmp.file("new.gdb"));
    writeWork(work, "made");
    tmp.write("new.gdb", "someone else's");
    QString reason;
    EXPECT_FALSE(work.commit(ReplacedFile::Existing::Keep, &reason));
    EXPECT_EQ(reason, qt_error_string(EEXIST));
    EXPECT_EQ(tmp.read("new.gdb"), "someone else's");
}

// The data is on the disk before the rename, and the rename after it: a power cut at any
// moment finds the old file or the whole new one.
TEST_F(ReplacedFileTest, TheDataAndThenTheRenameGoToTheDisk)
{
    QStringList steps;
    ReplacedFile::syncToDisk = [&](int handle) {
        steps << QStringLiteral("sync ") + pathOf(handle);
        return 0;
    };
    ReplacedFile::beforeRename = [&](const QString& target) { steps << QStringLiteral("rename ") + target; };
    ReplacedFile work(tmp.file("a.gbk"));
    writeWork(work, "new");
    ASSERT_TRUE(work.commit());
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("sync ") + work.workPath(),
                           QStringLiteral("rename ") + work.target(), QStringLiteral("sync ") + tmp.path()}));
}

// A sync that fails is never success: before the rename it leaves the old file in place,
// after it the failure is told.
TEST_F(ReplacedFileTest, AFailedSyncIsReported)
{
    const struct {
        const char* name;
        int failingSync; // 1: the data, 2: the folder
        QByteArray content;
    } cases[] = {
        {"data not on the disk", 1, "old"},
        {"rename not on the disk", 2, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tmp.write("a.gbk", "old");
        int syncs = 0;
        ReplacedFile::syncToDisk = [&](int) { return ++syncs == c.failingSync ? EIO : 0; };
        {
            ReplacedFile work(tmp.file("a.gbk"));
            writeWork(work, "new");
            QString reason;
            EXPECT_FALSE(work.commit(ReplacedFile::Existing::Replace, &reason));
            EXPECT_EQ(reason, qt_error_string(EIO));
        }
        EXPECT_EQ(tmp.read("a.gbk"), c.content);
        EXPECT_EQ(files(), QStringList{"a.gbk"});
    }
}

// The new file takes the old one's place with its mode, whatever the umask would give.
TEST_F(ReplacedFileTest, WriteWholeReplacesTheFileAndKeepsItsMode)
{
    const QString file = tmp.write("Data/Settings.ini", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    EXPECT_TRUE(ReplacedFile::writeWhole(file, "new"));
    EXPECT_EQ(tmp.read("Data/Settings.ini"), "new");
    EXPECT_EQ(modeOf(file), mode_t(0666));
    EXPECT_TRUE(ReplacedFile::writeWhole(tmp.file("Data/Options.ini"), "first"));
    EXPECT_EQ(tmp.read("Data/Options.ini"), "first");
    EXPECT_EQ(QDir(tmp.file("Data")).entryList(QDir::Files), (QStringList{"Options.ini", "Settings.ini"}));
}

// What cannot be replaced stays as it was, with the reason, and no work file is left.
TEST_F(ReplacedFileTest, WhatCannotBeReplacedStays)
{
    ASSERT_TRUE(QDir(tmp.path()).mkpath("Config.cfg"));
    QString error;
    EXPECT_FALSE(ReplacedFile::writeWhole(tmp.file("Config.cfg"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Config.cfg"});
    EXPECT_FALSE(ReplacedFile::writeWhole(tmp.file("missing/x.ini"), "new", &error));
}

} // namespace

#include "core/platform/file_replacement.h"

#include <QDir>
#include <QFile>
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
    const QString name = FileReplacement::temporaryNameFor("x");
    return QRegularExpression("-(\\d+)\\.tmp$").match(name).captured(1);
}

} // namespace

TEST(FileReplacement, TheTemporaryNameLiesBesideTheTargetAndNamesItsWriter)
{
    TempFolder tmp;
    const QString name = FileReplacement::temporaryNameFor(tmp.file("a.gbk"));
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(tmp.file("a.gbk")) +
                                   QStringLiteral("\\.[a-z0-9]{6}\\.%1-\\d+\\.tmp$").arg(::getpid()))
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    EXPECT_NE(name, FileReplacement::temporaryNameFor(tmp.file("a.gbk")));
    // A server's path stays as it was written.
    EXPECT_TRUE(FileReplacement::temporaryNameFor("C:\\Veri\\T.gdb").startsWith("C:\\Veri\\T.gdb."));
}

// Only the files of the target's kind whose writer has ended go.
TEST(FileReplacement, AbandonedFilesOfTheKindGo)
{
    TempFolder tmp;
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
    FileReplacement::removeAbandoned(tmp.file("yedek.gbk"));
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(tmp.file(c.name)), c.stays) << c.name.toStdString();
}

// The rename replaces the target in one step, or only a missing one when asked to keep.
TEST(FileReplacement, RenameOver)
{
    TempFolder tmp;
    tmp.write("a.ini", "old");
    tmp.write("work", "new");
    QString seen;
    FileReplacement::beforeRename = [&](const QString& target) { seen = target; };
    EXPECT_EQ(FileReplacement::renameOver(tmp.file("work"), tmp.file("a.ini"), true), EEXIST);
    EXPECT_EQ(tmp.read("a.ini"), "old");
    EXPECT_EQ(FileReplacement::renameOver(tmp.file("work"), tmp.file("a.ini")), 0);
    FileReplacement::beforeRename = nullptr;
    EXPECT_EQ(tmp.read("a.ini"), "new");
    EXPECT_EQ(seen, tmp.file("a.ini"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"a.ini"});
}

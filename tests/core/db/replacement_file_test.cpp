/*
 * Checks a file that is made under a temporary name beside its target and takes the target's name
 * only on commit(). If the object goes without a commit, the work file is removed and the target
 * stays as it was.
 */
#include "core/db/replacement_file.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "tests/support/temp_folder.h"

namespace {

class ReplacementFileTest : public ::testing::Test {
protected:
    QStringList files() const { return QDir(tmp.path()).entryList(QDir::Files, QDir::Name); }
    // TempFolder takes names relative to its folder, so only the file name of the work path is
    // passed on.
    void writeWork(const ReplacementFile& work, const QByteArray& bytes) const
    {
        tmp.write(QFileInfo(work.workPath()).fileName(), bytes);
    }

    TempFolder tmp;
};

TEST_F(ReplacementFileTest, TheWorkFileLiesBesideTheTarget)
{
    const ReplacementFile work(tmp.file("a.gbk"));
    EXPECT_EQ(QFileInfo(work.workPath()).absolutePath(), tmp.path());
    EXPECT_TRUE(work.workPath().startsWith(tmp.file("a.gbk.")));
    EXPECT_TRUE(work.workPath().endsWith(".tmp"));
    // Two jobs for the same target get different work files and cannot overwrite each other's.
    EXPECT_NE(work.workPath(), ReplacementFile(tmp.file("a.gbk")).workPath());
}

TEST_F(ReplacementFileTest, CommitPutsTheFinishedFileInPlace)
{
    tmp.write("a.gbk", "old");
    {
        ReplacementFile work(tmp.file("a.gbk"));
        writeWork(work, "new");
        EXPECT_EQ(tmp.read("a.gbk"), "old"); // untouched until the work is complete
        work.commit();
    }
    EXPECT_EQ(tmp.read("a.gbk"), "new");
    EXPECT_EQ(files(), QStringList{"a.gbk"});
}

TEST_F(ReplacementFileTest, UnfinishedWorkLeavesTheTargetAndNoTrace)
{
    tmp.write("a.gbk", "old");
    {
        // The inner block ends the object's life before the folder is listed.
        ReplacementFile work(tmp.file("a.gbk"));
        writeWork(work, "half");
    }
    EXPECT_EQ(tmp.read("a.gbk"), "old");
    EXPECT_EQ(files(), QStringList{"a.gbk"});
}

TEST_F(ReplacementFileTest, KeepRefusesAFileThatAppearedMeanwhile)
{
    ReplacementFile work(tmp.file("new.gdb"));
    writeWork(work, "made");
    tmp.write("new.gdb", "someone else's");
    // A plain commit() replaces an existing target; Keep makes it an error.
    EXPECT_THROW(work.commit(ReplacementFile::Existing::Keep), DbError);
    EXPECT_EQ(tmp.read("new.gdb"), "someone else's");
}

} // namespace

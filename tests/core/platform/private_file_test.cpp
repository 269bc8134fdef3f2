// Files that hold personal data are for their owner and group at most, whichever way they are
// written, also when an older run made them open to every account.
#include "core/platform/private_file.h"

#include <QFile>
#include <QSaveFile>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/platform/synced_file.h"
#include "tests/support/temp_folder.h"

namespace {

// The mask keeps the permission, set-ID and sticky bits and drops the file type. As info starts
// zeroed, a file that cannot be looked up gives 0.
mode_t modeOf(const QString& file)
{
    struct stat info {};
    ::stat(QFile::encodeName(file).constData(), &info);
    return info.st_mode & 07777;
}

// No umask narrows what is looked at.
class PrivateFileTest : public ::testing::Test {
protected:
    // With a usual umask such as 022, a new file would come out narrower by itself and hide a
    // writer that forgot to narrow. The mask belongs to the whole process, so the destructor puts
    // the old one back.
    PrivateFileTest() : m_umask(::umask(0)) {}
    ~PrivateFileTest() override { ::umask(m_umask); }

    TempFolder tmp;

private:
    mode_t m_umask;
};

TEST_F(PrivateFileTest, EveryWayOfWritingGivesOwnerAndGroupAtMost)
{
    // Each writer returns true only when every step worked. The two that call narrow themselves do
    // it between open and the first write, so no data lies in a file still open to others.
    const struct {
        const char* name;
        std::function<bool(const QString& path)> write;
    } writers[] = {
        {"synced write", [](const QString& path) { return SyncedFile::write(path, "x", nullptr); }},
        {"synced append", [](const QString& path) { return SyncedFile::appendAfter(path, 0, "x", nullptr); }},
        {"saved whole",
         [](const QString& path) {
             // The handle is that of the work file, which commit renames over the target, so the
             // mode must be right before commit.
             QSaveFile file(path);
             return file.open(QIODevice::WriteOnly) && PrivateFile::narrow(file) && file.write("x") == 1 &&
                    file.commit();
         }},
        {"appended in place",
         [](const QString& path) {
             // ReadWrite keeps the existing content, where WriteOnly alone would truncate it.
             QFile file(path);
             return file.open(QIODevice::ReadWrite) && PrivateFile::narrow(file) && file.write("x") == 1;
         }},
    };
    // An existing file keeps its mode less what 0660 lacks: 0644 becomes 0640, and 0600 is not
    // widened. Only a new file gets PrivateFile::Mode.
    const struct {
        const char* name;
        bool existing;
        mode_t before;
        mode_t after;
    } files[] = {
        {"new", false, 0, PrivateFile::Mode},
        {"open to all", true, 0666, 0660},
        {"readable by all", true, 0644, 0640},
        {"owner only", true, 0600, 0600},
    };
    for (const auto& writer : writers)
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(writer.name) + ", " + file.name);
            // A path for each pair of writer and file, so that no case starts from what another
            // left.
            const QString path = tmp.file(QStringLiteral("%1-%2.log").arg(writer.name, file.name));
            if (file.existing) {
                tmp.write(QFileInfo(path).fileName(), "old");
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), file.before), 0);
            }
            ASSERT_TRUE(writer.write(path));
            EXPECT_EQ(modeOf(path), file.after);
        }
}

TEST_F(PrivateFileTest, ABackupTakesTheModeOfItsDatabaseAtMostOwnerAndGroup)
{
    // The backup's mode is the database's masked with 0660: 0604 gives 0600, as the group had no
    // rights to pass on.
    const struct {
        mode_t database;
        mode_t backup;
    } cases[] = {{0660, 0660}, {0600, 0600}, {0644, 0640}, {0666, 0660}, {0604, 0600}};
    const QString database = tmp.write("T.gdb", "x");
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), c.database), 0);
        EXPECT_EQ(PrivateFile::modeLike(database), c.backup) << c.database;
    }
    // With no database to copy from, the default mode is used.
    EXPECT_EQ(PrivateFile::modeLike(tmp.file("missing.gdb")), PrivateFile::Mode);
}

} // namespace

/*
 * Checks that FileLock shares one lock file between accounts of a group. As root, the fixture
 * prepares the group's folder, then a scoped ActingAs switches the thread to one numbered account
 * at a time while FileLock objects compete for the same path. A refusal because the lock is held
 * leaves the error text empty, while a lock that cannot be made gives the path and the system's
 * error number.
 */
#include "core/platform/file_lock.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace {

// While it lives, this thread's files are made, opened and locked as the account (user and
// group numbers, umask 022) would; root's rights come back afterwards.
class ActingAs {
public:
    // umask returns the mask it replaces, kept for the destructor. Leaving file-system user 0 also
    // drops root's right to pass permission checks, though the effective user stays root.
    ActingAs(uid_t uid, gid_t gid) : m_umask(::umask(022))
    {
        ::setfsgid(gid);
        ::setfsuid(uid);
    }
    ~ActingAs()
    {
        ::setfsuid(0);
        ::setfsgid(0);
        ::umask(m_umask);
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;

private:
    mode_t m_umask;
};

constexpr gid_t kGroup = 64300;
constexpr uid_t kFirst = 64301;
constexpr uid_t kSecond = 64302;

// Two accounts of one group in a folder of that group, group-writable and set-group-ID.
class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as two accounts";
        folder = tmp.path() + QStringLiteral("/Pendrake");
        QDir().mkpath(folder);
        // The accounts must be able to pass through root's temporary folder to reach the one
        // inside.
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, kGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
        path = folder + QStringLiteral("/Aktarim.lock");
    }

    TempFolder tmp;
    QString folder;
    QString path;
};

TEST_F(FileLockTest, EveryAccountOfTheGroupTakesTheLockWhoeverMadeIt)
{
    QString error;
    FileLock first(path);
    {
        ActingAs as(kFirst, kGroup);
        ASSERT_TRUE(first.tryLock(&error)) << error.toStdString();
    }
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &made), 0);
    EXPECT_EQ(made.st_uid, kFirst);
    EXPECT_EQ(made.st_gid, kGroup);
    // A plain create with 0666 under umask 022 would give 0644, so tryLock has to widen the mode
    // for the group itself.
    EXPECT_EQ(made.st_mode & 07777, 0664u);

    ActingAs as(kSecond, kGroup);
    FileLock second(path);
    // Both locks live in one process, so a lock held per process would wrongly be granted here.
    EXPECT_FALSE(second.tryLock(&error));
    EXPECT_EQ(error, QString());
    first.unlock();
    EXPECT_TRUE(second.tryLock(&error)) << error.toStdString();
}

TEST_F(FileLockTest, ALockFileOfAnotherAccountThatThisOneMayOnlyReadIsLockedAllTheSame)
{
    {
        // As earlier versions left it: made under umask 022, the group may only read it.
        ActingAs as(kFirst, kGroup);
        // 0666 under umask 022 leaves 0644: the second account, only in the group, cannot open it
        // for writing.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    ActingAs as(kSecond, kGroup);
    QString error;
    FileLock second(path);
    EXPECT_TRUE(second.tryLock(&error)) << error.toStdString();
    // A refused third lock proves that the second one really holds the file.
    FileLock third(path);
    EXPECT_FALSE(third.tryLock(&error));
    EXPECT_EQ(error, QString());
}

TEST_F(FileLockTest, ALockThatCannotBeMadeSaysWhy)
{
    // Without the group's write bit the second account cannot create the lock file, hence EACCES.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02755), 0);
    ActingAs as(kSecond, kGroup);
    QString error;
    FileLock lock(path);
    EXPECT_FALSE(lock.tryLock(&error));
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
    EXPECT_EQ(lock.errorNumber(), EACCES);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

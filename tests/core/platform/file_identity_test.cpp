#include "core/platform/file_identity.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace {

// "<device>:<inode>[:<made>]", as earlier versions recorded a file's identity.
QString earlierForm(const QString& path, quint64 device)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0)
        return {};
    QString identity = QStringLiteral("%1:%2").arg(device).arg(quint64(st.stx_ino));
    if (st.stx_mask & STATX_BTIME)
        identity += QStringLiteral(":%1.%2").arg(st.stx_btime.tv_sec).arg(st.stx_btime.tv_nsec);
    return identity;
}

TEST(FileIdentity, AFileIsKnownByWhatSurvivesARestart)
{
    TempFolder tmp;
    const QString path = tmp.write(QStringLiteral("a.txt"), "a");
    const QString identity = fileIdentity(path);
    ASSERT_FALSE(identity.isEmpty());

    // Renamed, it keeps its identity; one made later under its name has another.
    const QString renamed = tmp.file(QStringLiteral("b.txt"));
    ASSERT_TRUE(QFile::rename(path, renamed));
    EXPECT_TRUE(sameFileIdentity(identity, fileIdentity(renamed)));
    tmp.write(QStringLiteral("a.txt"), "a");
    EXPECT_FALSE(sameFileIdentity(identity, fileIdentity(path)));
    EXPECT_TRUE(fileIdentity(tmp.file(QStringLiteral("none.txt"))).isEmpty());
    EXPECT_FALSE(sameFileIdentity(QString(), fileIdentity(tmp.file(QStringLiteral("none.txt")))));

    // As recorded before a restart gave the volume another device number.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(renamed).constData(), &st), 0);
    EXPECT_TRUE(sameFileIdentity(earlierForm(renamed, quint64(st.st_dev) + 7), fileIdentity(renamed)));
    EXPECT_FALSE(sameFileIdentity(earlierForm(path, quint64(st.st_dev)), fileIdentity(renamed)));
}

} // namespace

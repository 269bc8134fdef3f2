/*
 * Makes a text of a file's inode and birth time through statx and matches it against a recorded
 * one of either form.
 */
#include "core/platform/file_identity.h"

#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>

QString fileIdentity(const QString& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0)
        return {};
    QString identity = QString::number(quint64(st.stx_ino));
    if (st.stx_mask & STATX_BTIME)
        identity += QStringLiteral("@%1.%2").arg(st.stx_btime.tv_sec).arg(st.stx_btime.tv_nsec);
    return identity;
}

bool sameFileIdentity(const QString& recorded, const QString& now)
{
    // Two empty identities would otherwise compare equal and pass for the same file.
    if (recorded.isEmpty() || now.isEmpty())
        return false;
    const QStringList parts = recorded.split(u':');
    if (parts.size() == 1)
        return recorded == now;
    // "<device>:<inode>" or "<device>:<inode>:<made>"
    if (parts.size() > 3)
        return false;
    return parts.size() == 2 ? parts[1] == now : parts[1] + u'@' + parts[2] == now;
}

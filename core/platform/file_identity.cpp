#include "core/platform/file_identity.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

QString fileIdentity(const QString& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0)
        return {};
    QString identity = QStringLiteral("%1:%2")
                           .arg(quint64(st.stx_dev_major) << 32 | st.stx_dev_minor)
                           .arg(quint64(st.stx_ino));
    if (st.stx_mask & STATX_BTIME)
        identity += QStringLiteral(":%1.%2").arg(st.stx_btime.tv_sec).arg(st.stx_btime.tv_nsec);
    return identity;
}

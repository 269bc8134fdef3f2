/*
 * Finds out by really opening a file whether it can be read, and puts the obstacle into words.
 * refusal() makes the attempt and passes the error number to reason(), which looks the path up
 * again for owner, mode and type.
 */
#include "core/platform/unreadable_file.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UnreadableFile {

QString accountName(unsigned uid)
{
    const passwd* account = ::getpwuid(uid_t(uid));
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(uid);
}

QString reason(const QString& path, int error)
{
    struct stat info {};
    // stat needs no read permission on the file itself, so owner and mode can often be told even
    // when opening was refused.
    const bool known = ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (error == EACCES || error == EPERM) {
        QString why = QStringLiteral("bu programı çalıştıran hesabın (%1) okuma izni yok")
                          .arg(accountName(::geteuid()));
        if (known)
            why += QStringLiteral("; dosyanın sahibi %1, izinleri %2")
                       .arg(accountName(info.st_uid))
                       .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return why;
    }
    if (known && S_ISDIR(info.st_mode))
        return QStringLiteral("bu bir dosya değil, bir klasör");
    return qt_error_string(error);
}

std::optional<QString> refusal(const QString& path)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::nullopt;
        return reason(path, error);
    }
    struct stat opened {};
    // A folder opens for reading without an error, so its type is checked on the open handle and
    // turned into EISDIR.
    const int error = ::fstat(handle, &opened) == 0 ? (S_ISDIR(opened.st_mode) ? EISDIR : 0) : errno;
    ::close(handle);
    if (error != 0)
        return reason(path, error);
    return std::nullopt;
}

} // namespace UnreadableFile

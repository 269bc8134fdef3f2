/*
 * Opens files and strips permission bits outside Mode, working on the open descriptor so that the
 * change reaches the very file that was opened.
 */
#include "core/platform/private_file.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFile {

mode_t modeLike(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return Mode;
    return info.st_mode & Mode;
}

int open(const QString& path, int flags)
{
    const int handle = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, Mode);
    if (handle >= 0 && (flags & O_CREAT) != 0)
        narrow(handle);
    return handle;
}

bool narrow(int handle)
{
    struct stat info {};
    if (::fstat(handle, &info) != 0)
        return false;
    const mode_t mode = info.st_mode & 07777;
    // 0640 passes without a change; 0644 goes on and becomes 0640.
    if ((mode & ~Mode) == 0)
        return true;
    // Kept so that a failed fchmod does not replace the errno the caller had.
    const int reason = errno;
    const bool narrowed = ::fchmod(handle, mode & Mode) == 0;
    errno = reason;
    return narrowed;
}

bool narrow(const QFileDevice& file)
{
    return file.handle() >= 0 && narrow(file.handle());
}

} // namespace PrivateFile

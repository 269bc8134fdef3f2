#include "core/platform/file_holders.h"

#include <QFile>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

FileHolders fileHolders(const QString& path)
{
    // Non-blocking: a lease someone else holds refuses the open instead of making it wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EWOULDBLOCK ? FileHolders::Some : FileHolders::Unknown;
    // An open by another process while the lease stands would send SIGIO, which ends a process:
    // it sends SIGURG instead, which nothing here heeds.
    FileHolders holders = FileHolders::Unknown;
    if (::fcntl(fd, F_SETSIG, SIGURG) == 0) {
        if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
            holders = FileHolders::None;
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        } else if (errno == EAGAIN) {
            holders = FileHolders::Some;
        }
    }
    ::close(fd);
    return holders;
}

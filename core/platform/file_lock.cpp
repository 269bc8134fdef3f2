#include "core/platform/file_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock's file, made when missing; -1 with errno set when it cannot be opened.
int openLockFile(const QByteArray& name)
{
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // Made now: the group gets what the owner has, so that every account of it may lock.
        struct stat made {};
        if (::fstat(fd, &made) == 0)
            (void)!::fchmod(fd, (made.st_mode & 07777) | ((made.st_mode & 0600) >> 3));
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    // Another account's, that this one may only read: reading is all a lock needs.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

} // namespace

FileLock::FileLock(QString path) : m_path(std::move(path)) {}

FileLock::~FileLock()
{
    unlock();
}

bool FileLock::tryLock(QString* error)
{
    error->clear();
    m_errorNumber = 0;
    if (m_fd >= 0)
        return true;
    const int fd = openLockFile(QFile::encodeName(m_path));
    if (fd < 0) {
        m_errorNumber = errno;
        *error = m_path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(m_errorNumber));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason != EWOULDBLOCK && reason != EINTR) {
            m_errorNumber = reason;
            *error = m_path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(reason));
        }
        return false;
    }
    m_fd = fd;
    return true;
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

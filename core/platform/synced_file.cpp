/*
 * Writes bytes to a file and reports success only after the system has synced them. write() and
 * appendAfter() share writeAtEnd(), which opens, cuts, seeks to the end, writes and syncs in that
 * order. Failures are told through errno, so it has to survive until fail() turns it into text.
 */
#include "core/platform/synced_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/private_file.h"

namespace {

bool fail(const QString& path, QString* error)
{
    if (error)
        *error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Writes from the file's end after cutting it to `size` (none: as it is), then syncs.
bool writeAtEnd(const QString& path, int openFlags, std::optional<qint64> size, const QByteArray& bytes,
                QString* error)
{
    const int fd = PrivateFile::open(path, O_WRONLY | O_CREAT | openFlags);
    if (fd < 0)
        return fail(path, error);
    struct stat st {};
    bool done = ::fstat(fd, &st) == 0;
    // With size 100, a file of 130 bytes is cut to 100 and the bytes start there; one of 80 is
    // left alone, because ftruncate would fill the gap with zeros.
    if (done && size && st.st_size > *size)
        done = ::ftruncate(fd, *size) == 0;
    done = done && ::lseek(fd, 0, SEEK_END) >= 0 && SyncedFile::writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    if (!done) {
        // close() may change errno, so the reason of the first failed step is kept across it.
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return fail(path, error);
    }
    return ::close(fd) == 0 || fail(path, error);
}

} // namespace

namespace SyncedFile {

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeAtEnd(path, O_TRUNC, std::nullopt, bytes, error);
}

bool appendAfter(const QString& path, qint64 size, const QByteArray& bytes, QString* error)
{
    return writeAtEnd(path, 0, size, bytes, error);
}

bool writeAll(int handle, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(handle, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno; it ends the loop as EIO instead of being tried again
        // without end.
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool syncFolder(const QString& folder, QString* error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(folder, error);
    const bool synced = ::fsync(fd) == 0;
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return synced || fail(folder, error);
}

} // namespace SyncedFile

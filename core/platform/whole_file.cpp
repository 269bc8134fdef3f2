#include "core/platform/whole_file.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/file_replacement.h"

namespace {

bool failed(QString* error, int number)
{
    if (error)
        *error = qt_error_string(number);
    return false;
}

bool writeAll(int handle, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// The folder's entry of the renamed file goes to the disk too.
void syncFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace

bool replaceWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    FileReplacement::removeAbandoned(path);
    const QString work = FileReplacement::temporaryNameFor(path);
    const QByteArray workName = QFile::encodeName(work);
    const QByteArray targetName = QFile::encodeName(path);

    struct stat old {};
    const bool existed = ::stat(targetName.constData(), &old) == 0;
    const int handle = ::open(workName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              existed ? old.st_mode & 0777 : 0666);
    if (handle < 0)
        return failed(error, errno);
    if (existed) {
        // The umask does not narrow a kept mode. Only root may give the file back to another
        // owner; for anyone else it becomes theirs, as a file they write anew.
        ::fchmod(handle, old.st_mode & 0777);
        if (::fchown(handle, old.st_uid, old.st_gid) != 0) {
        }
    }
    if (!writeAll(handle, bytes) || ::fsync(handle) != 0) {
        const int number = errno;
        ::close(handle);
        ::unlink(workName.constData());
        return failed(error, number);
    }
    ::close(handle);
    if (const int number = FileReplacement::renameOver(work, path)) {
        ::unlink(workName.constData());
        return failed(error, number);
    }
    syncFolderOf(targetName);
    return true;
}

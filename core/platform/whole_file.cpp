/*
 * Replaces a file's content in one call: it writes and syncs a work file beside the target, then
 * renames it over the target. Up to the rename the target is untouched, and a failure after the
 * work file was made removes that file again.
 */
#include "core/platform/whole_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/file_replacement.h"
#include "core/platform/synced_file.h"

namespace {

bool failed(QString* error, int number)
{
    if (error)
        *error = qt_error_string(number);
    return false;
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
    // O_EXCL makes the open fail if another file has taken the work name since it was picked.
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
    // The sync must come before the rename, or a power cut could leave the target's name on
    // incomplete data.
    if (!SyncedFile::writeAll(handle, bytes) || ::fsync(handle) != 0) {
        // Saved first, because close() and unlink() may change errno.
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
    SyncedFile::syncFolder(QFileInfo(path).absolutePath());
    return true;
}

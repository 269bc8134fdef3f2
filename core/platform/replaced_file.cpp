/*
 * Swaps a file's content by way of a work file beside it, so the target's name changes hands in a
 * single rename. The constructor clears leftovers of ended processes and picks the work name; then
 * create() with an outside writer, or write() alone, fills the file, and commit() syncs it,
 * renames it and syncs the folder. System errors pass through failed(), which turns the number
 * into text and gives false. The destructor looks at m_committed to decide whether the work file
 * must go.
 */
#include "core/platform/replaced_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/synced_file.h"

std::function<int(int handle)> ReplacedFile::syncToDisk;
std::function<void(const QString& target)> ReplacedFile::beforeRename;

namespace {

// When the process started, in clock ticks after the machine's start; none when it has ended.
std::optional<qulonglong> processStart(qint64 pid)
{
    // /proc/<pid>/stat is there only as long as the process is, so a failed open is taken to mean
    // that it has ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The program's name, in parentheses, may hold spaces; the start time is the 20th field after it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return std::nullopt;
    return fields[19].toULongLong();
}

const QRegularExpression& temporaryName()
{
    // "a.gdb.x7k2p9.4711-98765.tmp" gives "a.gdb", "4711" and "98765". The pattern must stay in
    // step with temporaryNameFor(), or leftovers are no longer recognised.
    static const QRegularExpression name(QStringLiteral("^(.+)\\.[a-z0-9]{6}\\.(\\d+)-(\\d+)\\.tmp$"));
    return name;
}

QString extensionOf(const QString& fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

bool failed(QString* error, int number)
{
    if (error)
        *error = qt_error_string(number);
    return false;
}

// Opens the file or folder and puts it on the disk: 0 or the error number.
int syncPath(const QString& path, int flags)
{
    const int handle = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (handle < 0)
        return errno;
    const int number =
        ReplacedFile::syncToDisk ? ReplacedFile::syncToDisk(handle) : (::fsync(handle) == 0 ? 0 : errno);
    ::close(handle);
    return number;
}

} // namespace

ReplacedFile::ReplacedFile(QString target) : m_target(std::move(target))
{
    removeAbandoned(m_target);
    m_work = temporaryNameFor(m_target);
}

ReplacedFile::~ReplacedFile()
{
    if (!m_committed)
        QFile::remove(m_work);
}

bool ReplacedFile::create(mode_t mode, QString* error)
{
    const int handle =
        ::open(QFile::encodeName(m_work).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (handle < 0)
        return failed(error, errno);
    ::close(handle);
    return true;
}

bool ReplacedFile::write(const QByteArray& bytes, mode_t newMode, QString* error)
{
    const QByteArray workName = QFile::encodeName(m_work);
    struct stat old {};
    const bool existed = ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    // O_EXCL refuses a name that exists, so write() after create() on the same object fails with
    // EEXIST.
    const int handle = ::open(workName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              existed ? old.st_mode & 0777 : newMode);
    if (handle < 0)
        return failed(error, errno);
    if (existed) {
        // The umask does not narrow a kept mode. Only root may give the file back to another
        // owner; for anyone else it becomes theirs, as a file they write anew.
        ::fchmod(handle, old.st_mode & 0777);
        if (::fchown(handle, old.st_uid, old.st_gid) != 0) {
        }
    }
    if (!SyncedFile::writeAll(handle, bytes)) {
        const int number = errno;
        ::close(handle);
        return failed(error, number);
    }
    // A failing close() counts as a failed write, since some file systems report a late write
    // error only there.
    return ::close(handle) == 0 || failed(error, errno);
}

bool ReplacedFile::commit(Existing existing, QString* error)
{
    // The data goes to the disk before the rename; the other way round, a power cut could leave
    // the target's name on an incomplete file.
    if (const int number = syncPath(m_work, O_RDONLY))
        return failed(error, number);
    if (beforeRename)
        beforeRename(m_target);
    const QByteArray from = QFile::encodeName(m_work);
    const QByteArray to = QFile::encodeName(m_target);
    // With Keep the kernel checks and renames in one step and gives EEXIST when the target is
    // there, so no file can slip in between.
    const unsigned flags = existing == Existing::Keep ? RENAME_NOREPLACE : 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) != 0)
        return failed(error, errno);
    // Set before the folder is synced: if that sync fails, commit() returns false although the new
    // file already stands under the target's name.
    m_committed = true;
    if (const int number = syncPath(QFileInfo(m_target).absolutePath(), O_RDONLY | O_DIRECTORY))
        return failed(error, number);
    return true;
}

QString ReplacedFile::notReplacedText(const QString& reason) const
{
    return QStringLiteral("%1 dosyası yerine konamadı: %2").arg(m_target, reason);
}

bool ReplacedFile::writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    ReplacedFile work(path);
    return work.write(bytes, 0666, error) && work.commit(Existing::Replace, error);
}

QString ReplacedFile::temporaryNameFor(const QString& target)
{
    static const qint64 pid = ::getpid();
    static const qulonglong start = processStart(pid).value_or(0);
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString name;
    // The check does not reserve the name; O_EXCL in create() and write() catches a file that
    // appears afterwards.
    do {
        QString random;
        for (int i = 0; i < 6; ++i)
            random += letters[int(QRandomGenerator::global()->bounded(letters.size()))];
        name = QStringLiteral("%1.%2.%3-%4.tmp").arg(target, random).arg(pid).arg(start);
    } while (QFileInfo::exists(name));
    return name;
}

void ReplacedFile::removeAbandoned(const QString& target)
{
    // Without the system's process table no file can be told to be abandoned.
    if (!processStart(::getpid()))
        return;
    const QFileInfo targetInfo(target);
    const QString kind = extensionOf(targetInfo.fileName());
    QDir folder = targetInfo.absoluteDir();
    for (const QString& file : folder.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = temporaryName().match(file);
        // For the target a.gdb a leftover of b.GDB goes too, while one of a.ini stays.
        if (!match.hasMatch() || extensionOf(match.captured(1)) != kind)
            continue;
        // Process numbers are used again, so the start must match as well: a file marked
        // 4711-98765 goes when 4711 now belongs to a process started at 120000.
        const std::optional<qulonglong> start = processStart(match.captured(2).toLongLong());
        if (start && *start == match.captured(3).toULongLong())
            continue; // its writer is still at work
        folder.remove(file);
    }
}

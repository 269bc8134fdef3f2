#include "attendance/import/transfer_hand_over.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/file_holders.h"
#include "core/platform/file_identity.h"

namespace {

const QString kWorkingSuffix = QStringLiteral(".aktarim");
const QString kOldMarkSuffix = QStringLiteral(".okunan");

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// "sahibi x, grubu y, izinleri 0640": who may do what with a file or folder.
QString rightsOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return systemError(errno);
    const QFileInfo info(path);
    return QStringLiteral("sahibi %1, grubu %2, izinleri %3")
        .arg(info.owner(), info.group(), QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0'));
}

// Opens the file for reading; else why not (a missing right told by the file's owner and mode).
bool openForReading(const QString& path, QFile& file, QString* reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    const int error = errno;
    if (error == EACCES || error == EPERM)
        *reason = QStringLiteral("okuma izni yok (") + rightsOf(path) + u')';
    else
        *reason = fd >= 0 ? file.errorString() : systemError(error);
    if (fd >= 0 && !file.isOpen())
        ::close(fd);
    return false;
}

// Renames unless the new name is taken; 0, or the system's error number.
int moveWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse by itself; the imports of one root take their turns.
    if (QFileInfo::exists(to))
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// How many bytes an earlier version's mark says are stored; 0 without one.
qint64 oldStoredOf(const QString& workingFile)
{
    QFile mark(TransferHandOver::oldMarkName(workingFile));
    if (!mark.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 stored = mark.readAll().trimmed().toLongLong(&ok);
    return ok && stored > 0 ? stored : 0;
}

// Not changed for this long, by this computer's clock. A time ahead of it (a file server's clock
// ahead of ours) is a change just now.
bool unchangedFor(const QString& path, qint64 ms)
{
    const QDateTime changed = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    return changed.msecsTo(QDateTime::currentDateTimeUtc()) >= ms;
}

constexpr qint64 kMomentMs = 2000;
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

bool endsLine(const QByteArray& bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

// A fresh, empty transfer file for the drivers of the moved one: its mode, owner and group.
// Where this account cannot give it the old owner (it is not root), the group gets the owner's
// rights, so that the old owner appends through the group as it did through its ownership; where
// it cannot give it the old group either, and others may not write, no fresh file is made: the
// driver makes its own with its first line. It is made aside and put in place once it is so,
// never over one a driver made meanwhile.
void makeFresh(const QString& transferFile, const QString& moved)
{
    struct stat old {};
    if (::stat(QFile::encodeName(moved).constData(), &old) != 0)
        return;
    const QString made = transferFile + QStringLiteral(".yeni");
    const QByteArray name = QFile::encodeName(made);
    // One an import left when it died.
    ::unlink(name.constData());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, uid_t(-1), old.st_gid);
    struct stat fresh {};
    const bool known = ::fstat(fd, &fresh) == 0;
    mode_t mode = old.st_mode & 0777;
    if (fresh.st_uid != old.st_uid)
        mode |= (mode & 0700) >> 3;
    // The mode last, as a change of owner may clear some of its bits.
    const bool modeSet = ::fchmod(fd, mode) == 0;
    ::close(fd);
    const bool reached = fresh.st_uid == old.st_uid || fresh.st_gid == old.st_gid || (mode & S_IWOTH);
    if (!known || !modeSet || !reached || moveWithoutReplacing(made, transferFile) != 0)
        ::unlink(name.constData());
}

// The transfer file by its real path: a link to a file is the file it leads to, and the folder
// is the folder a link to it leads to.
QString realPath(const QString& transferFile)
{
    const QFileInfo info(transferFile);
    if (info.isSymLink() && info.isFile())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? transferFile : folder + u'/' + info.fileName();
}

// The folder of the working files as earlier versions named it.
QString writtenFolder(const QString& transferFile)
{
    const QFileInfo info(transferFile);
    return QFileInfo(info.isSymLink() && info.isFile() ? info.canonicalFilePath() : transferFile)
        .absolutePath();
}

} // namespace

TransferHandOver::TransferHandOver(const QString& transferFile)
    : m_transferFile(realPath(transferFile)), m_writtenFolder(writtenFolder(transferFile)),
      m_lock(QFileInfo(m_transferFile).absolutePath() + QStringLiteral("/Aktarim.lock"))
{
}

TransferHandOver::LockState TransferHandOver::tryLock(QString* error)
{
    if (m_lock.tryLock(error))
        return LockState::Locked;
    if (error->isEmpty())
        return LockState::Busy;
    const int number = m_lock.errorNumber();
    if (number == EACCES || number == EPERM || number == EROFS) {
        const QString folder = QFileInfo(m_transferFile).absolutePath();
        m_unreadable.append({folder, Unreadable::Why::FolderNotWritable,
                             number == EROFS ? systemError(number) : rightsOf(folder)});
    }
    return LockState::Refused;
}

QString TransferHandOver::endMark(const QByteArray& before)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(before.right(kEndBytes), QCryptographicHash::Sha256).toHex());
}

QString TransferHandOver::workingName(const QString& transferFile, qint64 number)
{
    return transferFile + kWorkingSuffix + QString::number(number);
}

QString TransferHandOver::oldMarkName(const QString& workingFile)
{
    return workingFile + kOldMarkSuffix;
}

TransferHandOver::Kind TransferHandOver::kind() const
{
    const QFileInfo info(m_transferFile);
    if (info.isFile())
        return Kind::File;
    if (info.isDir())
        return Kind::Folder;
    if (info.exists())
        return Kind::Special;
    return info.isSymLink() ? Kind::DanglingLink : Kind::Missing;
}

QList<TransferHandOver::Numbered> TransferHandOver::leftovers(QList<Numbered>* marks) const
{
    const QFileInfo transfer(m_transferFile);
    const QString prefix = transfer.fileName() + kWorkingSuffix;
    QList<Numbered> found;
    const QDir folder = transfer.absoluteDir();
    // Not by a name filter: the transfer file's name may hold a wildcard's characters.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix))
            continue;
        QString rest = name.mid(prefix.size());
        const bool isMark = rest.endsWith(kOldMarkSuffix);
        if (isMark)
            rest.chop(kOldMarkSuffix.size());
        bool isNumber = false;
        const qint64 number = rest.toLongLong(&isNumber);
        if (!isNumber || number <= 0)
            continue;
        if (!isMark)
            found.append({number, folder.filePath(name)});
        else if (marks)
            marks->append({number, folder.filePath(name)});
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool TransferHandOver::hasPunches() const
{
    return kind() == Kind::File || !leftovers().isEmpty();
}

void TransferHandOver::take(const MarkLookup& marks, const std::function<qint64()>& newNumber)
{
    m_files.clear();
    m_unreadable.clear();
    QList<Numbered> oldMarks;
    for (const Numbered& working : leftovers(&oldMarks))
        takeWorkingFile(working.path, marks);
    // An old mark whose file went (a removal cut short) says nothing any more.
    for (const Numbered& mark : oldMarks) {
        if (!QFileInfo::exists(workingName(m_transferFile, mark.number)))
            QFile::remove(mark.path);
    }
    takeTransferFile(marks, newNumber);
}

void TransferHandOver::takeWorkingFile(const QString& path, const MarkLookup& marks)
{
    // Asked before the file is read: when no process has it open, no byte comes after.
    const FileHolders holders = fileHolders(path);
    QFile file;
    QString reason;
    if (!openForReading(path, file, &reason)) {
        m_unreadable.append({path, Unreadable::Why::CannotRead, reason});
        return;
    }
    const qint64 size = file.size();
    Taken taken{path, ImportMarks::fileKey(path), fileIdentity(path), 0, {}, {}, false};
    std::optional<ImportMarks::FileMark> mark = marks(taken.key);
    const QString written = m_writtenFolder + u'/' + QFileInfo(path).fileName();
    if (!mark && written != path)
        mark = marks(ImportMarks::fileKey(written));
    QString end;
    if (mark) {
        // A mark of another file that had this name says nothing of this one.
        if (sameFileIdentity(mark->identity, taken.identity)) {
            taken.stored = mark->stored;
            end = mark->end;
        }
    } else {
        taken.stored = oldStoredOf(path);
    }
    // What is stored must still stand where it stood. A file cut shorter, or cut and written anew
    // under a writer's open handle, is read again from its start.
    QByteArray before;
    if (taken.stored > 0 && taken.stored <= size) {
        const qint64 length = std::min(taken.stored, kEndBytes);
        if (file.seek(taken.stored - length))
            before = file.read(length);
        if (!end.isEmpty() && endMark(before) != end)
            taken.again = true;
    } else if (taken.stored > size) {
        taken.again = true;
    }
    if (taken.again) {
        taken.stored = 0;
        before.clear();
    }
    if (file.error() == QFileDevice::NoError && file.seek(taken.stored))
        taken.bytes = file.read(size - taken.stored);
    if (file.error() != QFileDevice::NoError) {
        m_unreadable.append({path, Unreadable::Why::CannotRead, file.errorString()});
        return;
    }
    file.close();
    // A writer may be in the middle of a line: an unended last line waits while it may write.
    const bool mayGrow =
        holders == FileHolders::Some || (holders == FileHolders::Unknown &&
                                         (QFileInfo(path).size() != size || !unchangedFor(path, kMomentMs)));
    if (!endsLine(taken.bytes) && mayGrow) {
        const qsizetype last = std::max(taken.bytes.lastIndexOf('\n'), taken.bytes.lastIndexOf('\r'));
        taken.bytes.truncate(last + 1);
    }
    taken.end = endMark(before + taken.bytes.right(kEndBytes));
    m_files.append(taken);
}

void TransferHandOver::takeTransferFile(const MarkLookup& marks, const std::function<qint64()>& newNumber)
{
    switch (kind()) {
    case Kind::Missing:
        return;
    case Kind::Folder:
    case Kind::Special:
    case Kind::DanglingLink:
        m_unreadable.append({m_transferFile, Unreadable::Why::NotAFile, {}});
        return;
    case Kind::File:
        break;
    }
    if (QFileInfo(m_transferFile).size() == 0)
        return;
    QFile trial;
    QString reason;
    if (!openForReading(m_transferFile, trial, &reason)) {
        m_unreadable.append({m_transferFile, Unreadable::Why::CannotRead, reason});
        return;
    }
    trial.close();
    // Never over another file, even one of an earlier version that has the number.
    QString working;
    int error = 0;
    do
        working = workingName(m_transferFile, newNumber());
    while ((error = moveWithoutReplacing(m_transferFile, working)) == EEXIST);
    if (error == EACCES || error == EPERM || error == EROFS) {
        const QString folder = QFileInfo(m_transferFile).absolutePath();
        m_unreadable.append({folder, Unreadable::Why::FolderNotWritable,
                             error == EROFS ? systemError(error) : rightsOf(folder)});
        return;
    }
    if (error != 0) {
        m_unreadable.append({m_transferFile, Unreadable::Why::CannotRead, systemError(error)});
        return;
    }
    makeFresh(m_transferFile, working);
    takeWorkingFile(working, marks);
}

QByteArray TransferHandOver::bytes() const
{
    QByteArray all;
    for (const Taken& taken : m_files)
        all += taken.bytes;
    return all;
}

bool TransferHandOver::release(QString* error, const ImportStepHook& atStep)
{
    bool released = true;
    for (const Taken& taken : std::as_const(m_files)) {
        // The database holds the mark now.
        QFile::remove(oldMarkName(taken.path));
        const FileHolders holders = fileHolders(taken.path);
        const bool whole = QFileInfo(taken.path).size() == taken.storedAfter();
        if (!whole || holders == FileHolders::Some ||
            (holders == FileHolders::Unknown && !unchangedFor(taken.path, kDayMs)))
            continue;
        QFile file(taken.path);
        if (!file.remove()) {
            *error = taken.path + QStringLiteral(": ") + file.errorString();
            released = false;
            continue;
        }
        if (atStep)
            atStep(ImportStep::FileReleased);
    }
    m_files.clear();
    return released;
}

void TransferHandOver::removeDeadCopies() const
{
    // Earlier versions wrote a mark under "<mark>.XXXXXX" and renamed it over the mark.
    static const QRegularExpression copy(QStringLiteral(R"(^\.aktarim\d+\.okunan\.[A-Za-z0-9]{6}$)"));
    const QFileInfo transfer(m_transferFile);
    QDir folder = transfer.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.startsWith(transfer.fileName()) &&
            copy.match(name.mid(transfer.fileName().size())).hasMatch())
            folder.remove(name);
    }
}

QList<QByteArray> transferLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines.append(bytes.mid(start, end - start));
        start = end + (bytes.mid(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

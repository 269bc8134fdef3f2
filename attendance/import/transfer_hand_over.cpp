#include "attendance/import/transfer_hand_over.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kWorkingSuffix = QStringLiteral(".aktarim");
const QString kMarkSuffix = QStringLiteral(".okunan");

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens the file for reading; else why not (a missing right told by the file's owner and mode).
bool openForReading(const QString& path, QFile& file, QString* reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    const int error = errno;
    struct stat st {};
    if ((error == EACCES || error == EPERM) && ::stat(QFile::encodeName(path).constData(), &st) == 0) {
        const QFileInfo info(path);
        *reason = QStringLiteral("okuma izni yok (sahibi %1, grubu %2, izinleri %3)")
                      .arg(info.owner(), info.group(),
                           QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0'));
    } else {
        *reason = fd >= 0 ? file.errorString() : systemError(error);
    }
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
    // A file system that cannot refuse by itself.
    if (QFileInfo::exists(to))
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// The number of bytes a mark says are stored; 0 without a mark.
qint64 storedOf(const QString& workingFile)
{
    QFile mark(TransferHandOver::storedMarkName(workingFile));
    if (!mark.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 stored = mark.readAll().trimmed().toLongLong(&ok);
    return ok && stored > 0 ? stored : 0;
}

// A file that changes no more: as long as what was read, and not changed for a moment. A clock
// far off the file's own (a file server's) counts as a moment.
bool hasRested(const QFile& file, qint64 size)
{
    constexpr qint64 kMomentMs = 2000;
    const QDateTime changed = file.fileTime(QFileDevice::FileModificationTime);
    return file.size() == size && std::abs(changed.msecsTo(QDateTime::currentDateTimeUtc())) >= kMomentMs;
}

bool endsLine(const QByteArray& bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

// A fresh, empty transfer file as the moved one was, so that the drivers of its owner and group
// can go on appending. One a driver made meanwhile is left as it is.
void makeFresh(const QString& transferFile, const QString& moved)
{
    struct stat old {};
    if (::stat(QFile::encodeName(moved).constData(), &old) != 0)
        return;
    const int fd = ::open(QFile::encodeName(transferFile).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old.st_mode & 07777);
    if (fd < 0)
        return;
    // The owner only where the system allows it, else the group where this account belongs to it;
    // the mode last, as a change of owner may clear some of its bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, uid_t(-1), old.st_gid);
    (void)!::fchmod(fd, old.st_mode & 07777);
    ::close(fd);
}

} // namespace

TransferHandOver::TransferHandOver(QString transferFile) : m_transferFile(std::move(transferFile)) {}

QString TransferHandOver::workingName(const QString& transferFile, int number)
{
    return transferFile + kWorkingSuffix + QString::number(number);
}

QString TransferHandOver::storedMarkName(const QString& workingFile)
{
    return workingFile + kMarkSuffix;
}

QList<TransferHandOver::Numbered> TransferHandOver::leftovers(QList<Numbered>* marks) const
{
    const QFileInfo transfer(m_transferFile);
    const QString prefix = transfer.fileName() + kWorkingSuffix;
    QList<Numbered> found;
    const QDir folder = transfer.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix))
            continue;
        QString rest = name.mid(prefix.size());
        const bool isMark = rest.endsWith(kMarkSuffix);
        if (isMark)
            rest.chop(kMarkSuffix.size());
        bool isNumber = false;
        const int number = rest.toInt(&isNumber);
        if (!isNumber || number <= 0)
            continue;
        if (isMark) {
            if (marks)
                marks->append({number, folder.filePath(name)});
        } else {
            found.append({number, folder.filePath(name)});
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool TransferHandOver::hasPunches() const
{
    return QFileInfo(m_transferFile).isFile() || !leftovers(nullptr).isEmpty();
}

void TransferHandOver::take()
{
    m_files.clear();
    m_unreadable.clear();
    QList<Numbered> marks;
    const QList<Numbered> left = leftovers(&marks);
    int last = 0;
    for (const Numbered& mark : marks) {
        last = std::max(last, mark.number);
        // A mark whose file went (a removal cut short) would misread a new file of its number.
        if (!QFileInfo::exists(workingName(m_transferFile, mark.number)))
            QFile::remove(mark.path);
    }
    for (const Numbered& working : left) {
        last = std::max(last, working.number);
        takeWorkingFile(working.path, true);
    }
    takeTransferFile(last + 1);
}

void TransferHandOver::takeWorkingFile(const QString& path, bool leftOver)
{
    QFile file;
    QString reason;
    if (!openForReading(path, file, &reason)) {
        m_unreadable.append({path, reason});
        return;
    }
    const qint64 size = file.size();
    if (size == 0 && leftOver) {
        // Holds nothing, and no writer can hold it: only a file that held something is moved.
        file.close();
        QFile::remove(path);
        QFile::remove(storedMarkName(path));
        return;
    }
    Taken taken{path, storedOf(path), {}};
    // Shorter than what is stored: not the file the mark was written for.
    if (taken.stored > size)
        taken.stored = 0;
    if (file.seek(taken.stored))
        taken.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable.append({path, file.errorString()});
        return;
    }
    // A writer may be in the middle of a line: an unended last line waits while the file grows.
    if (!endsLine(taken.bytes) && !hasRested(file, taken.stored + taken.bytes.size())) {
        const qsizetype end = std::max(taken.bytes.lastIndexOf('\n'), taken.bytes.lastIndexOf('\r'));
        taken.bytes.truncate(end + 1);
    }
    m_files.append(taken);
}

void TransferHandOver::takeTransferFile(int number)
{
    if (!QFileInfo(m_transferFile).isFile() || QFileInfo(m_transferFile).size() == 0)
        return;
    QFile trial;
    QString reason;
    if (!openForReading(m_transferFile, trial, &reason)) {
        m_unreadable.append({m_transferFile, reason});
        return;
    }
    trial.close();
    // Never over another file: an import elsewhere may have taken the number meanwhile.
    QString working = workingName(m_transferFile, number);
    int error = 0;
    while ((error = moveWithoutReplacing(m_transferFile, working)) == EEXIST)
        working = workingName(m_transferFile, ++number);
    if (error != 0) {
        m_unreadable.append({m_transferFile, systemError(error)});
        return;
    }
    makeFresh(m_transferFile, working);
    takeWorkingFile(working, false);
}

QByteArray TransferHandOver::bytes() const
{
    QByteArray all;
    for (const Taken& taken : m_files)
        all += taken.bytes;
    return all;
}

bool TransferHandOver::release(QString* error)
{
    bool released = true;
    for (const Taken& taken : m_files) {
        const qint64 stored = taken.stored + taken.bytes.size();
        QFile file(taken.path);
        if (taken.bytes.isEmpty() && file.size() == stored) {
            // Nothing came since the import before: no writer holds it any more.
            if (!file.remove()) {
                *error = taken.path + QStringLiteral(": ") + file.errorString();
                released = false;
                continue;
            }
            QFile::remove(storedMarkName(taken.path));
            continue;
        }
        QSaveFile mark(storedMarkName(taken.path));
        const QByteArray text = QByteArray::number(stored);
        if (!mark.open(QIODevice::WriteOnly) || mark.write(text) != text.size() || !mark.commit()) {
            *error = mark.fileName() + QStringLiteral(": ") + mark.errorString();
            released = false;
        }
    }
    m_files.clear();
    return released;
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

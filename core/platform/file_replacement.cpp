#include "core/platform/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace FileReplacement {

std::function<void(const QString& target)> beforeRename;

namespace {

// When the process started, in clock ticks after the machine's start; none when it has ended.
std::optional<qulonglong> processStart(qint64 pid)
{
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
    static const QRegularExpression name(QStringLiteral("^(.+)\\.[a-z0-9]{6}\\.(\\d+)-(\\d+)\\.tmp$"));
    return name;
}

QString extensionOf(const QString& fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

} // namespace

QString temporaryNameFor(const QString& target)
{
    static const qint64 pid = ::getpid();
    static const qulonglong start = processStart(pid).value_or(0);
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString name;
    do {
        QString random;
        for (int i = 0; i < 6; ++i)
            random += letters[int(QRandomGenerator::global()->bounded(letters.size()))];
        name = QStringLiteral("%1.%2.%3-%4.tmp").arg(target, random).arg(pid).arg(start);
    } while (QFileInfo::exists(name));
    return name;
}

void removeAbandoned(const QString& target)
{
    // Without the system's process table no file can be told to be abandoned.
    if (!processStart(::getpid()))
        return;
    const QFileInfo targetInfo(target);
    const QString kind = extensionOf(targetInfo.fileName());
    QDir folder = targetInfo.absoluteDir();
    for (const QString& file : folder.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = temporaryName().match(file);
        if (!match.hasMatch() || extensionOf(match.captured(1)) != kind)
            continue;
        const std::optional<qulonglong> start = processStart(match.captured(2).toLongLong());
        if (start && *start == match.captured(3).toULongLong())
            continue; // its writer is still at work
        folder.remove(file);
    }
}

int renameOver(const QString& work, const QString& target, bool keepExisting)
{
    if (beforeRename)
        beforeRename(target);
    const QByteArray from = QFile::encodeName(work);
    const QByteArray to = QFile::encodeName(target);
    const unsigned flags = keepExisting ? RENAME_NOREPLACE : 0;
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0 ? 0 : errno;
}

} // namespace FileReplacement

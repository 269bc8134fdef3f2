#include "attendance/import/import_logs.h"

#include <QDir>
#include <QFile>

#include "core/platform/program_paths.h"
#include "core/platform/text_encoding.h"
#include "core/platform/turkish_format.h"

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QByteArray block(const QDateTime& when, const QList<QByteArray>& lines, int emptyLines)
{
    QByteArray bytes = ImportLogs::headerLine(when) + kLineEnd;
    for (const QByteArray& line : lines)
        bytes += line + kLineEnd;
    for (int i = 0; i < emptyLines; ++i)
        bytes += kLineEnd;
    return bytes;
}

QString tempFile(const QString& programRoot, const QString& name)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Temp/") + name);
}

bool append(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

namespace ImportLogs {

QByteArray headerLine(const QDateTime& when)
{
    const QString stamp =
        TurkishFormat::locale().toString(when, QStringLiteral("dd MMMM yyyy dddd HH:mm:ss"));
    return QByteArray(33, '*') + "  " + encodeWindows1254(stamp) + ' ' + QByteArray(32, '*');
}

QByteArray rejectBlock(const QDateTime& when, const QList<QByteArray>& lines)
{
    return block(when, lines, 2);
}

QByteArray transferBlock(const QDateTime& when, const QList<QByteArray>& lines)
{
    return block(when, lines, 1);
}

QString monthlyRejectLog(const QString& programRoot, const QDate& day)
{
    return tempFile(programRoot, QStringLiteral("ER") +
                                     TurkishFormat::locale().toString(day, QStringLiteral("MMMMyyyy")) +
                                     QStringLiteral(".Err"));
}

QString yearlyRejectLog(const QString& programRoot, const QDate& day)
{
    return tempFile(programRoot, QStringLiteral("ER%1.Err").arg(day.year(), 4, 10, QLatin1Char('0')));
}

QString transferLog(const QString& programRoot, const QDate& day)
{
    return tempFile(programRoot,
                    QStringLiteral("TR") + day.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".Tnf"));
}

bool write(const QString& programRoot, const QDateTime& when, const QList<QByteArray>& accepted,
           const QList<QByteArray>& rejected, QString* error)
{
    if (accepted.isEmpty() && rejected.isEmpty())
        return true;
    const QString folder = ProgramPaths::below(programRoot, QStringLiteral("Temp"));
    if (!QDir().mkpath(folder)) {
        *error = folder;
        return false;
    }
    const QDate day = when.date();
    if (!rejected.isEmpty()) {
        const QByteArray bytes = rejectBlock(when, rejected);
        if (!append(monthlyRejectLog(programRoot, day), bytes, error) ||
            !append(yearlyRejectLog(programRoot, day), bytes, error))
            return false;
    }
    if (!accepted.isEmpty() && !append(transferLog(programRoot, day), transferBlock(when, accepted), error))
        return false;
    return true;
}

} // namespace ImportLogs

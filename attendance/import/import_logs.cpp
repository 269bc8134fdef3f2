#include "attendance/import/import_logs.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <vector>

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

// Waits this long for another import of the same root to put its logs in place.
constexpr int kTurnWaitMs = 60000;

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

struct Pending::Files {
    explicit Files(const QString& lockPath) : lock(lockPath) {}
    QLockFile lock;
    std::vector<std::unique_ptr<QSaveFile>> logs;
};

Pending::Pending() = default;
Pending::~Pending() = default;

bool Pending::prepare(const QString& programRoot, const QDateTime& when, const QList<QByteArray>& accepted,
                      const QList<QByteArray>& rejected, QString* error)
{
    m_files.reset();
    if (accepted.isEmpty() && rejected.isEmpty())
        return true;
    const QString folder = ProgramPaths::below(programRoot, QStringLiteral("Temp"));
    if (!QDir().mkpath(folder)) {
        *error = folder;
        return false;
    }
    auto files = std::make_unique<Files>(folder + QStringLiteral("/Aktarim.lock"));
    if (!files->lock.tryLock(kTurnWaitMs)) {
        *error = folder + QStringLiteral("/Aktarim.lock");
        return false;
    }
    const auto add = [&](const QString& path, const QByteArray& block) {
        QFile old(path);
        QByteArray bytes;
        if (old.exists()) {
            if (!old.open(QIODevice::ReadOnly)) {
                *error = path + QStringLiteral(": ") + old.errorString();
                return false;
            }
            bytes = old.readAll();
        }
        bytes += block;
        auto log = std::make_unique<QSaveFile>(path);
        if (!log->open(QIODevice::WriteOnly) || log->write(bytes) != bytes.size() || !log->flush()) {
            *error = path + QStringLiteral(": ") + log->errorString();
            return false;
        }
        files->logs.push_back(std::move(log));
        return true;
    };
    const QDate day = when.date();
    if (!rejected.isEmpty()) {
        const QByteArray block = rejectBlock(when, rejected);
        if (!add(monthlyRejectLog(programRoot, day), block) || !add(yearlyRejectLog(programRoot, day), block))
            return false;
    }
    if (!accepted.isEmpty() && !add(transferLog(programRoot, day), transferBlock(when, accepted)))
        return false;
    m_files = std::move(files);
    return true;
}

bool Pending::commit(QString* error)
{
    if (!m_files)
        return true;
    bool written = true;
    for (const std::unique_ptr<QSaveFile>& log : m_files->logs) {
        if (!log->commit()) {
            *error = log->fileName() + QStringLiteral(": ") + log->errorString();
            written = false;
        }
    }
    m_files.reset();
    return written;
}

} // namespace ImportLogs

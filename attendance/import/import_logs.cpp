/*
 * Carries an import's log blocks to their logs in stages, so that a program that dies between two
 * stages can be picked up later. Pending::prepare writes and syncs block files beside the logs
 * before the commit, and Pending::complete passes them to completeBlock after it.
 * completeLeftBlocks finds block files still in the folder and sends them down the same path once
 * the caller confirms their import. The file name is the state that outlives the process: it tells
 * the log, the import number and, after the rename, the log's size before the block.
 */
#include "attendance/import/import_logs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <unistd.h>

#include "core/platform/program_paths.h"
#include "core/platform/synced_file.h"
#include "core/platform/text_encoding.h"
#include "core/platform/turkish_format.h"

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QString kBlockMark = QStringLiteral(".blok");

QByteArray block(const QDateTime& when, const QList<QByteArray>& lines, int emptyLines)
{
    QByteArray bytes = ImportLogs::headerLine(when) + kLineEnd;
    for (const QByteArray& line : lines)
        bytes += line + kLineEnd;
    for (int i = 0; i < emptyLines; ++i)
        bytes += kLineEnd;
    return bytes;
}

QString tempFolder(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Temp"));
}

QString tempFile(const QString& programRoot, const QString& name)
{
    return tempFolder(programRoot) + u'/' + name;
}

void step(const ImportStepHook& atStep, ImportStep done)
{
    if (atStep)
        atStep(done);
}

// The file's bytes on the disk, through the hook; false with the reason after the path.
bool putOnDisk(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ImportLogs::syncData(fd) == 0;
    // Kept before close, which may overwrite errno.
    const int reason = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        *error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(reason));
    return synced;
}

// A block's file beside its log: "<log>.blok<n>", after the commit "<log>.blok<n>.<size>".
struct BlockFile {
    QString path;
    QString log;
    qint64 number = 0;
    std::optional<qint64> logSize;
};

std::optional<BlockFile> blockFile(const QString& path)
{
    // "ER2026.Err.blok12.340" gives the log "ER2026.Err", import 12 and log size 340; without
    // ".340" the size stays empty, which means the log has not been touched for this block yet.
    // Names of another shape give no BlockFile.
    static const QRegularExpression name(QStringLiteral(R"(^(.+\.(?:Tnf|Err))\.blok(\d+)(?:\.(\d+))?$)"));
    const QFileInfo info(path);
    const QRegularExpressionMatch match = name.match(info.fileName());
    if (!match.hasMatch())
        return std::nullopt;
    BlockFile file{path, info.dir().filePath(match.captured(1)), match.captured(2).toLongLong(),
                   std::nullopt};
    if (match.hasCaptured(3))
        file.logSize = match.captured(3).toLongLong();
    return file;
}

// Puts a committed import's block into its log, once however often it is begun again: the log's
// size before it goes into the file's name first, and a log found longer than that is cut back
// to it before the block goes in.
bool completeBlock(BlockFile file, QString* error, const ImportStepHook& atStep)
{
    const QString folder = QFileInfo(file.path).absolutePath();
    if (!file.logSize) {
        const QFileInfo log(file.log);
        // A log that does not exist yet counts as 0 bytes, so a retry starts it afresh.
        const qint64 size = log.exists() ? log.size() : 0;
        const QString named = file.path + u'.' + QString::number(size);
        if (!QFile::rename(file.path, named)) {
            *error = file.path + QStringLiteral(": ") + QFile(file.path).errorString();
            return false;
        }
        // The new name must be on the disk before the log grows. If it were lost after the append,
        // the next run would measure the grown log and append the block a second time.
        if (!SyncedFile::syncFolder(folder, error))
            return false;
        file.path = named;
        file.logSize = size;
        step(atStep, ImportStep::LogSizeNamed);
    }
    QFile source(file.path);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = file.path + QStringLiteral(": ") + source.errorString();
        return false;
    }
    const QByteArray bytes = source.readAll();
    source.close();
    // With a log of 1000 bytes and a block of 200, a run that dies after this line leaves 1200
    // bytes and a name ending in ".1000". The next run cuts the log back to 1000 and appends
    // again, which gives 1200 and not 1400.
    if (!SyncedFile::appendAfter(file.log, *file.logSize, bytes, error))
        return false;
    // On the disk before the block's file goes.
    if (!putOnDisk(file.log, error))
        return false;
    step(atStep, ImportStep::LogAppended);
    // Removing the block's file is what marks it as done, so it comes last; until then a later run
    // starts again from the size in the name.
    if (!QFile::remove(file.path)) {
        *error = file.path + QStringLiteral(": ") + QFile(file.path).errorString();
        return false;
    }
    step(atStep, ImportStep::LogCompleted);
    return true;
}

} // namespace

namespace ImportLogs {

// Both the block files and the logs are synced through this variable, so replacing it affects each
// putOnDisk call.
std::function<int(int handle)> syncData = [](int handle) { return ::fdatasync(handle); };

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
    // For December 2026 this gives "ERAralık2026.Err": the month is spelled by the Turkish locale,
    // not the system's.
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
    // Month and year as digits, "TR122026.Tnf" for December 2026.
    return tempFile(programRoot,
                    QStringLiteral("TR") + day.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".Tnf"));
}

bool Pending::prepare(const QString& programRoot, const QDateTime& when, qint64 number,
                      const QList<QByteArray>& accepted, const QList<QByteArray>& rejected, QString* error)
{
    // Block files of an earlier prepare that was not completed are removed first, so that m_files
    // lists one import's blocks.
    discard();
    if (accepted.isEmpty() && rejected.isEmpty())
        return true;
    const QString folder = tempFolder(programRoot);
    if (!QDir().mkpath(folder)) {
        *error = folder;
        return false;
    }
    const QString suffix = kBlockMark + QString::number(number);
    const QDate day = when.date();
    QList<std::pair<QString, QByteArray>> blocks;
    if (!rejected.isEmpty()) {
        // Both reject logs get the same bytes; an import with rejected and accepted lines
        // therefore has three block files.
        const QByteArray bytes = rejectBlock(when, rejected);
        blocks << std::pair(monthlyRejectLog(programRoot, day) + suffix, bytes)
               << std::pair(yearlyRejectLog(programRoot, day) + suffix, bytes);
    }
    if (!accepted.isEmpty())
        blocks << std::pair(transferLog(programRoot, day) + suffix, transferBlock(when, accepted));
    for (const auto& [path, bytes] : blocks) {
        // Listed before it is written, so that discard also removes a file whose write failed
        // halfway.
        m_files << path;
        if (!SyncedFile::write(path, bytes, error)) {
            discard();
            return false;
        }
    }
    // Every block on the disk, and its name in the folder, before the import may commit.
    for (const QString& path : std::as_const(m_files)) {
        if (!putOnDisk(path, error)) {
            discard();
            return false;
        }
    }
    // Syncing a file does not by itself save its directory entry; without this a crash after the
    // commit could lose the block's name.
    if (!SyncedFile::syncFolder(folder, error)) {
        discard();
        return false;
    }
    return true;
}

bool Pending::complete(QString* error, const ImportStepHook& atStep)
{
    bool written = true;
    for (const QString& path : std::as_const(m_files)) {
        // The names come from prepare and so match blockFile's pattern, as long as the import
        // number is not negative; the optional is read without a check. A failure does not hold
        // back the other logs.
        if (!completeBlock(*blockFile(path), error, atStep))
            written = false;
    }
    // Forgets the paths but deletes nothing: a block that failed keeps its file, which
    // completeLeftBlocks finds by name.
    m_files.clear();
    return written;
}

void Pending::discard()
{
    for (const QString& path : std::as_const(m_files))
        QFile::remove(path);
    m_files.clear();
}

// Decides on each left block from its name first and asks the committed callback only where the
// name does not settle it. Blocks kept for lack of an answer do not make the result false.
bool completeLeftBlocks(const QString& programRoot,
                        const std::function<std::optional<bool>(qint64)>& committed, QString* error,
                        const ImportStepHook& atStep)
{
    const QDir folder(tempFolder(programRoot));
    // By import number: the blocks go into their logs in the order their imports committed.
    std::multimap<qint64, BlockFile> left;
    for (const QString& name : folder.entryList({QStringLiteral("*") + kBlockMark + QStringLiteral("*")},
                                                QDir::Files | QDir::Hidden)) {
        // Keyed by the number and not the name: as text "blok10" would sort before "blok9".
        if (const std::optional<BlockFile> file = blockFile(folder.filePath(name)))
            left.emplace(file->number, *file);
    }
    // One import can leave several blocks, so its answer is remembered and the callback is asked
    // once per number.
    std::map<qint64, std::optional<bool>> verdicts;
    bool written = true;
    for (const auto& [number, file] : left) {
        // A block whose name holds its log's size was begun after the commit.
        std::optional<bool> verdict = true;
        if (!file.logSize) {
            auto known = verdicts.find(number);
            if (known == verdicts.end())
                known = verdicts.emplace(number, committed(number)).first;
            verdict = known->second;
        }
        // No answer yet: the file stays untouched for a later import, since either choice could be
        // wrong.
        if (!verdict)
            continue;
        if (!*verdict) {
            QFile::remove(file.path);
            continue;
        }
        if (!completeBlock(file, error, atStep))
            written = false;
    }
    return written;
}

void removeDeadCopies(const QString& programRoot)
{
    // Earlier versions wrote a whole log under "<log>.XXXXXX" and renamed it over the log.
    static const QRegularExpression copy(QStringLiteral(R"(^.+\.(?:Tnf|Err)\.[A-Za-z0-9]{6}$)"));
    QDir folder(tempFolder(programRoot));
    for (const QString& name : folder.entryList({QStringLiteral("*.Tnf.*"), QStringLiteral("*.Err.*")},
                                                QDir::Files | QDir::Hidden)) {
        // "ER2026.Err.blok12" also ends in six letters or digits and matches the pattern for
        // copies, so without the blockFile check a block still waiting for its log would be
        // deleted.
        if (copy.match(name).hasMatch() && !blockFile(folder.filePath(name)))
            folder.remove(name);
    }
}

} // namespace ImportLogs

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "attendance/import/import_steps.h"

// The import's log files in <root>/Temp (Windows-1254 text, CR LF, appended to):
//   ER<month name><yyyy>.Err and ER<yyyy>.Err  the rejected lines of each import with rejects
//   TR<mm><yyyy>.Tnf                             the accepted lines of each import with any
// Each block starts with a header line stamped with the import's moment; the lines follow
// exactly as read from the transfer file.
//
// A block reaches its log once, with its import's punches and never without them. It is written
// beside its log under the import's number before the commit, "<log>.blok<n>", and synced.
// After the commit its name takes the log's size, "<log>.blok<n>.<size>", the block is appended
// and synced, and its file goes. An import that dies on the way leaves the file; the next import
// of the program root completes it (cutting the log back to the size in the name first) when the
// database says that import committed, and drops it when the database says it did not. Imports
// of one program root take their turns (a lock) from before the left blocks are completed until
// their own are.
namespace ImportLogs {

// How a block is put on the disk: its file before its import commits, its log once it went in
// (fdatasync by default); 0, or -1 with errno set. Tests watch or refuse it here.
extern std::function<int(int handle)> syncData;

// "*********************************  dd mmmm yyyy dddd hh:mm:ss ********************************"
QByteArray headerLine(const QDateTime& when);
// The header, the lines, then two empty lines (rejects) or one (transfer).
QByteArray rejectBlock(const QDateTime& when, const QList<QByteArray>& lines);
QByteArray transferBlock(const QDateTime& when, const QList<QByteArray>& lines);

QString monthlyRejectLog(const QString& programRoot, const QDate& day);
QString yearlyRejectLog(const QString& programRoot, const QDate& day);
QString transferLog(const QString& programRoot, const QDate& day);

// The blocks one import calls for: the reject block to both reject logs when a line was
// rejected, the transfer block when a line was accepted.
class Pending {
public:
    // Writes the blocks beside their logs under the import's number; makes a missing Temp
    // folder. False, with the error, when one cannot be written (nothing is left then).
    bool prepare(const QString& programRoot, const QDateTime& when, qint64 number,
                 const QList<QByteArray>& accepted, const QList<QByteArray>& rejected, QString* error);
    // After the commit: each block into its log. False, with the error, when a log cannot be
    // written; the block then stays for the next import to complete.
    bool complete(QString* error, const ImportStepHook& atStep = {});
    // Without a commit: the blocks go.
    void discard();

private:
    QStringList m_files;
};

// The blocks that imports of the program root left when they died: each completed when its
// import committed, dropped when it did not, kept while the database cannot say. False, with
// the error, when a log cannot be written.
bool completeLeftBlocks(const QString& programRoot,
                        const std::function<std::optional<bool>(qint64)>& committed, QString* error,
                        const ImportStepHook& atStep = {});

// The temporary copies of the logs that imports of earlier versions left when they died. Only
// while the program root's import lock is held: no import is writing then.
void removeDeadCopies(const QString& programRoot);

} // namespace ImportLogs

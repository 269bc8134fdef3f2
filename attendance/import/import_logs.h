#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The import's log files in <root>/Temp (Windows-1254 text, CR LF, appended to):
//   ER<month name><yyyy>.Err and ER<yyyy>.Err  the rejected lines of each import with rejects
//   TR<mm><yyyy>.Tnf                             the accepted lines of each import with any
// Each block starts with a header line stamped with the import's moment; the lines follow
// exactly as read from the transfer file.
namespace ImportLogs {

// "*********************************  dd mmmm yyyy dddd hh:mm:ss ********************************"
QByteArray headerLine(const QDateTime& when);
// The header, the lines, then two empty lines (rejects) or one (transfer).
QByteArray rejectBlock(const QDateTime& when, const QList<QByteArray>& lines);
QByteArray transferBlock(const QDateTime& when, const QList<QByteArray>& lines);

QString monthlyRejectLog(const QString& programRoot, const QDate& day);
QString yearlyRejectLog(const QString& programRoot, const QDate& day);
QString transferLog(const QString& programRoot, const QDate& day);

// Appends the blocks an import calls for: the reject block to both reject logs when a line
// was rejected, the transfer block when a line was accepted. Makes a missing Temp folder.
// False, with the file's error, when a file cannot be written.
bool write(const QString& programRoot, const QDateTime& when, const QList<QByteArray>& accepted,
           const QList<QByteArray>& rejected, QString* error);

} // namespace ImportLogs

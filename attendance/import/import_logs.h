#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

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

// The blocks one import calls for: the reject block to both reject logs when a line was
// rejected, the transfer block when a line was accepted. prepare() writes each log with its
// block beside it, inside the import's transaction; commit() puts them in place after the
// database commit, each log whole; without commit() nothing changes. So a log holds a block
// exactly when its punches were committed, once, and never a part of one. Imports of one
// program root take their turns from prepare() to commit().
class Pending {
public:
    Pending();
    ~Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    // Makes a missing Temp folder. False, with the file's error, when a log cannot be written.
    bool prepare(const QString& programRoot, const QDateTime& when, const QList<QByteArray>& accepted,
                 const QList<QByteArray>& rejected, QString* error);
    // False, with the file's error, when a log could not be put in place.
    bool commit(QString* error);

private:
    struct Files;
    std::unique_ptr<Files> m_files;
};

} // namespace ImportLogs

#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <stdexcept>

#include "payroll/export/transfer_query.h"
#include "payroll/export/transfer_sheet.h"

class Database;

// "Aktar": the chosen fields of the persons of a card range and an organisation filter over
// a date range, written to one workbook file.
//
//   XmlTransfer::Request request{...};
//   if (const QString refusal = XmlTransfer::emptyChoice(request.sheet); !refusal.isEmpty()) ...
//   XmlTransfer::write(database, request, progress); // throws DbError or FileError
namespace XmlTransfer {

struct Request {
    QString path;               // where the file goes
    TransferQuery::Query query; // dates, persons, order
    TransferSheet sheet;        // the chosen fields; the dates are the query's
    QDateTime created;          // the workbook's creation time
};

// A file that could not be written; the text says which and why.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The export was stopped before its end; the file under the name is as it was.
class Stopped : public std::runtime_error {
public:
    Stopped() : std::runtime_error("stopped") {}
};

// The refusal when one of the three chosen lists is empty (a workbook without its personnel,
// timesheet or wage columns), under kMissingFieldsCaption; empty when all hold fields.
inline const QString kMissingFieldsCaption = QStringLiteral("Eksik Alan Bilgisi");
QString emptyChoice(const TransferSheet& sheet);

// The file name as typed: a relative name is taken below the program root.
QString filePath(const QString& programRoot, const QString& typed);

// Opens the file before anything is read, then reads the rows in one view of the database
// and writes each person as soon as his rows have come, so that memory holds one person at
// a time; replaces the file only when all went well: a failure or a stop leaves an existing
// file as it was. progress is told the rows done and their number; stop, when given, is
// looked at after every row (it may be set from another thread) and ends the export with
// Stopped. The database is used on the calling thread only.
using Progress = std::function<void(int done, int total)>;
void write(Database& database, const Request& request, const Progress& progress = {},
           const std::atomic<bool>* stop = nullptr);

} // namespace XmlTransfer

#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

#include "payroll/export/transfer_query.h"
#include "payroll/export/transfer_sheet.h"

class TDmod;

// "Aktar": the chosen fields of the persons of a card range and an organisation filter over
// a date range, written to one workbook file.
//
//   XmlTransfer::Request request{...};
//   if (const QString refusal = XmlTransfer::emptyChoice(request.sheet); !refusal.isEmpty()) ...
//   XmlTransfer::write(dmod, request, progress); // throws DbError or FileError
namespace XmlTransfer {

struct Request {
    QString path;               // where the file goes
    TransferQuery::Query query; // dates, persons, order
    TransferSheet sheet;        // the chosen fields; dates and persons are filled here
    QDateTime created;          // the workbook's creation time
};

// A file that could not be written; the text says which and why.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The refusal when one of the three chosen lists is empty (a workbook without its personnel,
// timesheet or wage columns), under kMissingFieldsCaption; empty when all hold fields.
inline const QString kMissingFieldsCaption = QStringLiteral("Eksik Alan Bilgisi");
QString emptyChoice(const TransferSheet& sheet);

// The file name as typed: a relative name is taken below the program root.
QString filePath(const QString& programRoot, const QString& typed);

// Opens the file before anything is read, reads the rows, lays them out and replaces the
// file only when all went well: a failure leaves an existing file as it was. progress is
// told the rows done and their number.
void write(TDmod& dmod, Request& request, const std::function<void(int done, int total)>& progress = {});

} // namespace XmlTransfer

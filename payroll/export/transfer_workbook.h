#pragma once

#include <QDateTime>

#include "payroll/export/transfer_sheet.h"

class QIODevice;

// The export file: a SpreadsheetML 2003 workbook with one worksheet "Tessmark", laid out line
// by line as the spreadsheet programs of our users' offices expect it (carriage returns
// inside the blocks, CR LF after each block), declared and written as UTF-8.
//
// Rows: the day row (each day's date merged over its group), the caption row (personnel,
// each day's timesheet captions, wage captions), then one row per person. Personnel columns
// come first, day j's group starts at sheet.dayColumn(j) and the wage columns follow the
// last day, so every value stands under its caption. Timesheet and wage captions and all
// values are folded to ASCII letters (AsciiFold); every text is escaped.
//
// Written as the persons come, so that an export of any size holds one person at a time:
//
//   TransferWorkbookWriter workbook(file, sheet, created); // the header, day and caption rows
//   for (...) workbook.writePerson(person);
//   workbook.finish();                                      // the footer
//
// The device must outlive the writer; the sheet is copied. A write the device refuses is
// the device's error (a QSaveFile then refuses to commit).
class TransferWorkbookWriter {
public:
    TransferWorkbookWriter(QIODevice& out, const TransferSheet& sheet, const QDateTime& created);
    TransferWorkbookWriter(const TransferWorkbookWriter&) = delete;
    TransferWorkbookWriter& operator=(const TransferWorkbookWriter&) = delete;

    void writePerson(const TransferPerson& person);
    void finish();

private:
    void write(const QString& text);

    QIODevice& m_out;
    const TransferSheet m_sheet;
};

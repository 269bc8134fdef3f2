#pragma once

#include <QByteArray>
#include <QDateTime>

struct TransferSheet;

// The export file: a SpreadsheetML 2003 workbook with one worksheet "Tessmark", laid out line
// by line as the spreadsheet programs of our users' offices expect it (carriage returns
// inside the blocks, CR LF after each block), declared and written as UTF-8.
//
// Rows: the day row (each day's date merged over its group), the caption row (personnel,
// each day's timesheet captions, wage captions), then one row per person. Personnel columns
// come first, day j's group starts at sheet.dayColumn(j) and the wage columns follow the
// last day, so every value stands under its caption. Timesheet and wage captions and all
// values are folded to ASCII letters (AsciiFold); every text is escaped.
QByteArray transferWorkbook(const TransferSheet& sheet, const QDateTime& created);

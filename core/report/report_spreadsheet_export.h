#pragma once

#include <QString>

#include "core/report/report_progress.h"
#include "core/report/spreadsheet_ml_writer.h"

struct PreparedReport;

// The prepared report's texts on one worksheet, pages one below the other: a row for each
// line of texts, a column for each left edge the texts share. A text that is one number or
// date alone becomes a typed cell in its display format (a duration a time cell "[h]:mm" of
// whole hours); bold stays bold.
SpreadsheetMlWriter reportToSpreadsheet(const PreparedReport& report, const QString& worksheetName);

// Writes that workbook; false with the reason in `error`, or with an empty `error` when
// `progress` (told a thousandth-scale of the work) stopped it. An existing file at `path`
// stays as it was unless the workbook is written whole.
bool exportReportToSpreadsheet(const PreparedReport& report, const QString& path,
                               const QString& worksheetName, QString* error = nullptr,
                               const ReportProgress& progress = {});

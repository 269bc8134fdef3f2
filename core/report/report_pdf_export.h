#pragma once

#include <QString>

#include "core/report/report_progress.h"

struct PreparedReport;

// Writes the prepared report as a PDF file with its fonts embedded; an empty report gives
// one blank page. False, with the reason in `error`, when the file cannot be written;
// false with an empty `error` when `progress` stopped it. Either way an existing file at
// `path` stays as it was.
bool exportReportToPdf(const PreparedReport& report, const QString& path, const QString& title,
                       QString* error = nullptr, const ReportProgress& progress = {});

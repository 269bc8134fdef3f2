#pragma once

#include <QString>

struct PreparedReport;

// Writes the prepared report as a PDF file with its fonts embedded; an empty report gives
// one blank page. False, with the reason in `error`, when the file cannot be written.
bool exportReportToPdf(const PreparedReport& report, const QString& path, const QString& title,
                       QString* error = nullptr);

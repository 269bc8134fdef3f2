/*
 * Paints a prepared report through a QPdfWriter into a QSaveFile and commits the file only when
 * painting succeeded and was not stopped.
 */
#include "core/report/report_pdf_export.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "core/platform/private_file.h"
#include "core/report/prepared_report.h"
#include "core/report/report_renderer.h"

bool exportReportToPdf(const PreparedReport& report, const QString& path, const QString& title,
                       QString* error, const ReportProgress& progress)
{
    // Written aside and renamed at the end, so a failure leaves an existing file as it was.
    QSaveFile file(path);
    bool painted = file.open(QIODevice::WriteOnly);
    PrivateFile::narrow(file);
    bool stopped = false;
    if (painted) {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Tulvanex"));
        writer.setTitle(title);
        writer.setResolution(600);
        // With nothing to paint, beginning and ending a painter is enough to give the document its
        // one page.
        if (report.isEmpty()) {
            QPainter blank;
            painted = blank.begin(&writer) && blank.end();
        } else {
            painted = ReportRenderer::paintReport(writer, report, [&](int done) {
                // An empty `progress` is not called and so cannot stop the painting.
                stopped = progress && !progress(done, report.pageCount());
                return !stopped;
            });
        }
    }
    if (stopped) {
        file.cancelWriting();
        if (error)
            error->clear();
        return false;
    }
    // Where painting failed commit() is not reached, and QSaveFile discards its temporary file
    // when it is destroyed.
    if (painted && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, file.errorString());
    return false;
}

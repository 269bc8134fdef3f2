#include "core/report/show_report.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/platform/freed_memory.h"
#include "core/report/report_window.h"

void showReport(QWidget* parent, MessageService& messages, const QString& programRoot,
                const QString& templateName, const ReportDataset* master, const ReportDataset* detail,
                const ReportVariables& variables, bool administrator)
{
    {
        TfrmReportView window(messages, programRoot, administrator, parent);
        window.bindData(master, detail);
        window.loadTemplate(templateName);
        window.setVariables(variables);
        window.showPreparedReport();
        window.exec();
    }
    // The pages went with the window; the caller's rows go when it is back in the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), &releaseFreedMemory);
}

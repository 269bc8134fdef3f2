/*
 * Queues a zero-delay check before the click, so that it runs inside the modal window's own event
 * loop while the click is still waiting for that window to close.
 */
#include "tests/payroll/reports/report_preview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "core/report/report_window.h"

bool previewOf(QAbstractButton* button, const std::function<void(TfrmReportView&)>& work)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* report = qobject_cast<TfrmReportView*>(QApplication::activeModalWidget())) {
            seen = true;
            work(*report);
            report->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // A check still pending holds the locals by reference, so it has to run before they go.
    QCoreApplication::processEvents(); // the check above, when nothing opened
    return seen;
}

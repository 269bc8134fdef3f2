// Draws the report window over the sample list offscreen and saves it as a PNG:
//   report_window_screenshot <template folder> <output.png>
#include <QApplication>
#include <QCursor>
#include <QPixmap>

#include "core/report/report_window.h"
#include "tests/core/report/sample_report_data.h"
#include "tests/support/scripted_message_service.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        qWarning("usage: report_window_screenshot <root with Report/> <output.png>");
        return 2;
    }
    const ReportDataset data = samplePersonnel();
    ScriptedMessageService messages;
    TfrmReportView window(messages, QString::fromLocal8Bit(argv[1]), true);
    window.bindData(&data);
    window.loadTemplate(QStringLiteral("PersonelListesi"));
    window.setVariables(sampleVariables());
    window.showPreparedReport();
    while (window.isBusy())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 860);
    window.show();
    QCursor::setPos(window.mapToGlobal(QPoint(640, 600))); // no button under the pointer
    QApplication::processEvents();
    if (!messages.shown().isEmpty() || !window.grab().save(QString::fromLocal8Bit(argv[2])))
        return 1;
    return 0;
}

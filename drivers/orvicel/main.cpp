/*
 * Starts the Orvicel driver: builds the control, the download over it and the window over both,
 * then runs the event loop. Locals are destroyed in reverse order, so the window goes before the
 * download, and the download before the control it keeps a reference to.
 */
#include <QApplication>

#include "core/platform/termination_signals.h"
#include "core/ui/close_on_termination.h"
#include "core/ui/qt_message_service.h"
#include "core/ui/turkish_user_interface.h"
#include "drivers/frame/driver_window.h"
#include "drivers/orvicel/zkem_control.h"
#include "drivers/orvicel/zkem_download.h"

int main(int argc, char** argv)
{
    TerminationSignals::block();
    QApplication app(argc, argv);
    speakTurkish(app);
    QApplication::setApplicationName(programTitle(DriverKind::Orvicel));
    const QString folder = QCoreApplication::applicationDirPath();

    QtMessageService messages;
    ZkemControl CZKEM1(folder);
    ZkemDownload device(CZKEM1, folder);
    frmMain window(DriverKind::Orvicel, device, messages, folder);
    // The window takes the message service by reference and must be built after it, so the parent
    // can be set only here.
    messages.setParent(&window);
    // A download in progress ends its current terminal first.
    closeOnTermination(&window, [&window] { window.stopAfterCurrentTerminal(); });
    window.show();
    return app.exec();
}

/*
 * Starts the Pendrake driver: the library wrapper, the download that uses it and the window that
 * offers it, followed by the event loop, whose result is the exit code. The download keeps a
 * reference to the library, so the library is declared first and destroyed after it.
 */
#include <QApplication>

#include "core/platform/termination_signals.h"
#include "core/ui/close_on_termination.h"
#include "core/ui/qt_message_service.h"
#include "core/ui/turkish_user_interface.h"
#include "drivers/frame/driver_window.h"
#include "drivers/pendrake/tc400_download.h"
#include "drivers/pendrake/tc400_library.h"

int main(int argc, char** argv)
{
    TerminationSignals::block();
    QApplication app(argc, argv);
    speakTurkish(app);
    QApplication::setApplicationName(programTitle(DriverKind::Pendrake));
    const QString folder = QCoreApplication::applicationDirPath();

    QtMessageService messages;
    Tc400Library library(folder);
    Tc400Download device(library, folder);
    frmMain window(DriverKind::Pendrake, device, messages, folder);
    // Possible only now, because the window needs the service in its constructor and so is built
    // after it.
    messages.setParent(&window);
    // A download in progress ends its current terminal first.
    closeOnTermination(&window, [&window] { window.stopAfterCurrentTerminal(); });
    window.show();
    return app.exec();
}

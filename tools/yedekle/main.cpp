/*
 * Starts the backup tool: it prepares the engine, builds the window and runs the event loop until
 * the window is done. A refused settings file ends it with code 1 before the window is shown.
 */
#include <QApplication>

#include "core/db/firebird_client.h"
#include "core/platform/program_paths.h"
#include "core/platform/termination_signals.h"
#include "core/ui/close_on_termination.h"
#include "core/ui/qt_message_service.h"
#include "core/ui/turkish_user_interface.h"
#include "tools/yedekle/backup_window.h"

int main(int argc, char** argv)
{
    TerminationSignals::block();
    QApplication app(argc, argv);
    speakTurkish(app);
    // Installed in <root>/yedek.
    const QString root = ProgramPaths::rootAboveProgram();
    FirebirdClient::prepareEmbeddedEngine(root);
    QApplication::setApplicationName(QStringLiteral("Veri Tabanı Yedekleme"));

    // Declared before the window, which keeps a reference to it, and so destroyed after it.
    QtMessageService messages;
    TForm1 window(messages, root);
    if (window.settingsRefused())
        return 1;
    messages.setParent(&window);
    closeOnTermination(&window);
    window.show();
    return app.exec();
}

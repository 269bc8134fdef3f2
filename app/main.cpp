// Tulvanex: the main program.
#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

#include "app/main_window.h"
#include "app/menu_action_registry.h"
#include "app/menu_registration.h"
#include "app/product_texts.h"
#include "app/splash_window.h"
#include "core/data/administrator_account.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/db/firebird_client.h"
#include "core/platform/program_paths.h"
#include "core/platform/termination_signals.h"
#include "core/ui/close_on_termination.h"
#include "core/ui/qt_message_service.h"
#include "core/ui/turkish_user_interface.h"
#include "core/users/user_session.h"

int main(int argc, char** argv)
{
    // Comes before QApplication, and so before Qt can start threads of its own.
    TerminationSignals::block();
    QApplication app(argc, argv);
    speakTurkish(app);
    // applicationDirPath() needs the application object to exist.
    const QString root = QCoreApplication::applicationDirPath();
    ProgramPaths::setRoot(root);
    FirebirdClient::prepareEmbeddedEngine(root);
    QApplication::setStyle(QStringLiteral("Fusion"));

    auto splash = std::make_unique<TAcilisF>();
    splash->show();
    // The event loop is not running yet, so the splash gets its chance to paint here.
    QCoreApplication::processEvents();
    try {
        // These objects refer to those declared before them and are destroyed in reverse order, so
        // the window goes before the registry, session and data module it uses.
        TDmod dmod;
        QtMessageService messages;
        UserSession session(dmod, messages, administratorAccountName());
        AppContext context{dmod, messages, session, root};
        MenuActionRegistry registry;
        TfrmMain frmMain(context, session, registry);
        messages.setParent(&frmMain);
        closeOnTermination(&frmMain);
        // The actions are given the window, so they can be registered only after its constructor;
        // the refresh that follows enables the items that have gained an action.
        registerMenuActions(registry, context, &frmMain);
        frmMain.refreshMenuItems();
        splash.reset();
        frmMain.showMaximized();
        return app.exec();
    } catch (const std::exception& e) {
        // The splash goes first, so that it cannot cover the message.
        splash.reset();
        QMessageBox::critical(nullptr, productTitle(), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

/*
 * Ties menu item names to the code that runs when they are chosen. Some items open a modal window
 * on the parent they are given, others start a separate program found from the program root.
 */
#include "core/app/menu_registration.h"

#include "core/app/about_window.h"
#include "core/app/menu_action_registry.h"
#include "core/app/outside_programs.h"
#include "core/app/program_options.h"
#include "core/data/app_context.h"
#include "core/users/user_window.h"

void registerMenuActions(MenuActionRegistry& registry, AppContext& context, QWidget* mainWindow)
{
    // Windows that live for the whole run are made here, owned by the main window.
    Q_UNUSED(mainWindow);
    // The lambdas run long after this function returns: root is copied into them, but context and
    // messages are captured by reference and must outlive the registered actions.
    const QString root = context.programRoot;
    MessageService& messages = context.messages;

    // İşlemler
    registry.add(QStringLiteral("KullancBilgileri1"), [&context](QWidget* parent) {
        TUserF window(context, parent);
        window.exec();
    });
    registry.add(QStringLiteral("EkstraGirikKontrol1"), [&messages, root](QWidget*) {
        // ProgramOptions is built at each choice of the item, not once at registration.
        OutsidePrograms::start(messages, OutsidePrograms::ostrival(root),
                               {ProgramOptions(root).ostrivalArgument()});
    });
    registry.add(QStringLiteral("Yedekle1"), [&messages, root](QWidget*) {
        OutsidePrograms::start(messages, OutsidePrograms::backupTool(root));
    });

    // Transfer
    registry.add(QStringLiteral("DaBordroAktar1"), [&messages, root](QWidget*) {
        OutsidePrograms::start(messages, OutsidePrograms::payrollTransfer(root));
    });

    // Hakkında
    registry.add(QStringLiteral("Hakknda2"), [](QWidget* parent) {
        TAboutF window(parent);
        window.exec();
    });
}

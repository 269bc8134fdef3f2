// The main window after the administrator's login, and the report window over the sample list.
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>

#include "app/login_dialog.h"
#include "app/main_window.h"
#include "app/menu_action_registry.h"
#include "app/menu_registration.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/report/report_window.h"
#include "core/users/user_session.h"
#include "tests/app/program_root.h"
#include "tests/core/report/sample_report_data.h"
#include "tests/screenshots/screenshot_folder.h"
#include "tests/support/scripted_message_service.h"

using FixtureDatabase::kAdministrator;
using FixtureDatabase::kAdministratorPassword;

// Runs the real login path without a user: a scripted runner fills in and submits the login dialog
// when the main window asks for a login. A refused login ends the scene before any picture is
// taken.
void shootMainWindow(ScreenshotFolder& folder)
{
    ProgramRoot root;
    const QString database = root.addDatabase();
    TDmod dmod;
    ScriptedMessageService messages;
    UserSession session{dmod, messages, kAdministrator};
    AppContext context{dmod, messages, session, root.path()};
    MenuActionRegistry registry;

    dmod.connect(database, FixtureDatabase::login());
    dmod.RunStatement(
        "insert into FIRMA (KOD, AD, AKTIF) values (1, 'Örnek Tekstil San. ve Tic. A.Ş.', '*')");
    registerMenuActions(registry, context, nullptr);
    TfrmMain w(context, session, registry);
    // Must be set before FormShow, whose result the scene takes as the outcome of the login. The
    // dialog is never shown: its fields are set and its button handler is called directly. The
    // lambda captures by reference, which holds because dmod, messages and root are declared
    // before w and so outlive it.
    w.setLoginRunner([&] {
        TPassf login(dmod, messages, root.path(), kAdministrator);
        login.Edit1->setText(kAdministrator);
        login.Edit2->setText(kAdministratorPassword);
        login.dxButton1Click();
        return TfrmMain::LoginOutcome{login.LoginAccepted(), login.acceptedUserName()};
    });
    if (!w.FormShow()) {
        folder.fail(QStringLiteral("main_window: the login failed: ") + messages.texts().join(u'\n'));
        return;
    }
    w.resize(1280, 800);
    // Has to be set before show(): Qt then lays out and polishes the window as a visible one
    // without putting it on the screen, and grab() still renders it.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    QCoreApplication::processEvents(); // lets the layouts settle
    folder.save(w, QStringLiteral("main_window"));
    w.hide();
    // Checked after saving, so the picture is there to look at even when an unexpected message
    // fails the scene.
    if (!messages.shown().isEmpty())
        folder.fail(QStringLiteral("main_window showed: ") + messages.texts().join(u'\n'));
}

void shootReportWindow(ScreenshotFolder& folder)
{
    TempFolder root;
    // QFile::copy does not create folders, so Report has to exist first.
    QDir(root.path()).mkpath(QStringLiteral("Report"));
    if (!QFile::copy(QStringLiteral(TULVANEX_SAMPLE_TEMPLATE),
                     root.file(QStringLiteral("Report/PersonelListesi.fr3")))) {
        folder.fail(QStringLiteral("report_window: no sample template at " TULVANEX_SAMPLE_TEMPLATE));
        return;
    }
    const ReportDataset data = samplePersonnel();
    ScriptedMessageService messages;
    TfrmReportView window(messages, root.path(), true);
    // The window gets a pointer, so data is declared before it and destroyed after it.
    window.bindData(&data);
    window.loadTemplate(QStringLiteral("PersonelListesi"));
    window.setVariables(sampleVariables());
    window.showPreparedReport();
    // Clears a maximised or full-screen state, so that the picture gets the fixed size set next.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 860);
    window.show();
    QCursor::setPos(window.mapToGlobal(QPoint(640, 600))); // no button under the pointer
    QCoreApplication::processEvents();
    folder.save(window, QStringLiteral("report_window"));
    if (!messages.shown().isEmpty())
        folder.fail(QStringLiteral("report_window showed: ") + messages.texts().join(u'\n'));
}

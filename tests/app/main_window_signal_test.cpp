/*
 * Sends real termination signals to the test process and checks that the main window goes through
 * its whole normal close. After the login the signal makes the window close, which writes the
 * backup, the audit record and the recomputed index statistics. The run marker is read last, once
 * the window object is gone.
 */
#include "app/main_window.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <csignal>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/closing_backup.h"
#include "app/login_dialog.h"
#include "app/menu_action_registry.h"
#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/ui/close_on_termination.h"
#include "core/users/user_session.h"
#include "tests/app/program_root.h"
#include "tests/support/scripted_message_service.h"

namespace {

using FixtureDatabase::kAdministrator;
using FixtureDatabase::kAdministratorPassword;

// SIGTERM or SIGINT after the database was used: the main program closes as its close
// box closes it (closing backup, audit record, run marker "C"), and the engine's
// connections were never shut down underneath it.
TEST(MainWindowSignals, ASignalRunsTheNormalClose)
{
    // Everything is built anew for each signal, so files left by the SIGTERM round cannot satisfy
    // the checks for SIGINT.
    for (int sent : {SIGTERM, SIGINT}) {
        ProgramRoot root;
        const QString database = root.addDatabase();
        // Marks the database as local. Without this entry it counts as lying on a server, and the
        // closing backup would try to reach that.
        root.settings("[Database]\r\nServerStatus=0\r\n");
        TDmod dmod;
        ScriptedMessageService messages;
        UserSession session(dmod, messages, kAdministrator);
        AppContext context{dmod, messages, session, root.path()};
        MenuActionRegistry registry;
        {
            TfrmMain w(context, session, registry);
            w.setLoginRunner([&] {
                TPassf login(dmod, messages, root.path(), kAdministrator);
                login.Edit1->setText(kAdministrator);
                login.Edit2->setText(kAdministratorPassword);
                login.dxButton1Click();
                return TfrmMain::LoginOutcome{login.LoginAccepted(), login.acceptedUserName()};
            });
            // Must come before the signal is sent: the default action of both signals ends the
            // process, and the test run with it.
            closeOnTermination(&w);
            w.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.loginAccepted(); }, 60000));

            ASSERT_EQ(::kill(::getpid(), sent), 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000)) << sent;
            EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
            const QList<TAuditRecord> records = readAuditFile(auditFileName(root.path(), kAdministrator));
            // The first record is from the login and the second from the close.
            ASSERT_EQ(records.size(), 2);
            EXPECT_EQ(records[1].LogText, "Programdan Çıktı...");
            EXPECT_GT(QFileInfo(root.file("Temp/" + closingBackupFileName(QDate::currentDate()))).size(),
                      10000);

            // The value is 0 when the index is made. Recomputed over the single user row it is
            // 1.0, so the close did reach this step.
            EXPECT_EQ(
                dmod.readValue("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = 'PK_KULLANICI'")
                    .toDouble(),
                1.0);

            // The attachment still works.
            EXPECT_EQ(dmod.readValue("select count(*) from KULLANICI").toInt(), 1);
        }
        EXPECT_EQ(root.read("Temp/Wisket.ctl"), "C\r\n");
    }
}

} // namespace

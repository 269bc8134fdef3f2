/*
 * Runs a real backup with a SIGTERM already sent, and checks that the backup still completes and
 * the window then closes. The test lays out a small database and its settings, arms
 * closeOnTermination(), and sends the signal from the event loop. At the end it restores the
 * written file to prove that it is whole.
 */
#include "tools/yedekle/backup_window.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/db/services.h"
#include "core/ui/close_on_termination.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/small_database.h"
#include "tools/yedekle/backup_file_name.h"
#include "tools/yedekle/last_backup.h"

// SIGTERM while a backup runs: the backup ends first, then the window closes as its
// close box would close it.
TEST(BackupWindowSignals, ABackupInProgressEndsBeforeTheWindowCloses)
{
    useEmbeddedEngine();
    TempFolder root;
    makeSmallDatabase(root.file("db/Kaynak.gdb"));
    writeSettings(root.path(),
                  "[Database]\r\nServerstatus=0\r\nFolder=" + root.file("db/Kaynak.gdb").toUtf8() +
                      "\r\n[Backup]\r\nLoadDateTime=eski\r\n");
    QDir(root.path()).mkpath("hedef");
    ScriptedMessageService messages;
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    closeOnTermination(&form);
    form.show();
    // The signal is read while the backup runs.
    QTimer::singleShot(0, &form, [&] {
        ::kill(::getpid(), SIGTERM);
        // Called in the same callback as kill(), so control does not return to the event loop
        // between the two.
        form.dxButton1Click();
    });
    // Allows up to 60 seconds for the backup to end and the window to hide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 60000));

    ASSERT_EQ(messages.texts(), QStringList{"Yedekleme işlemi başarıyla tamamlandı..."});
    const QString file = root.file("hedef/" + defaultBackupName(QDate::currentDate()) + ".Gbk");
    restoreDatabase(ServiceTarget(), file, root.file("geri.gdb"));
    EXPECT_EQ(firstName(root.file("geri.gdb")), QStringLiteral("Gülşen"));
    // The settings started with eski, so another value shows that a time was written.
    EXPECT_NE(LastBackup::read(root.file("Data/Settings.ini")), "eski");
}

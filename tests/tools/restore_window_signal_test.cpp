/*
 * Sends the process a real SIGINT just before a restore starts and checks that the window closes
 * only once the work is done.
 */
#include "tools/yukle/restore_window.h"

#include <QDir>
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

// SIGINT while a restore runs: the restore ends first, then the window closes.
TEST(RestoreWindowSignals, ARestoreInProgressEndsBeforeTheWindowCloses)
{
    useEmbeddedEngine();
    TempFolder root;
    makeSmallDatabase(root.file("db/Kaynak.gdb"));
    backupDatabase(ServiceTarget(), root.file("db/Kaynak.gdb"), root.file("db/15122026.Gbk"));
    QDir(root.path()).mkpath("hedef");
    ScriptedMessageService messages;
    TForm1 form(messages, root.path());
    form.Edit1->setText(root.file("db/15122026.Gbk"));
    form.Edit2->setText(root.file("hedef"));
    closeOnTermination(&form);
    form.show();
    // The zero timer fires once qWaitFor runs the event loop. Signal and click share one callback,
    // so control does not return to that loop between them.
    QTimer::singleShot(0, &form, [&] {
        ::kill(::getpid(), SIGINT);
        form.dxButton1Click();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 60000));

    // Being hidden proves only that the window closed; the success text and the readable row show
    // that the restore was finished, not cut off.
    EXPECT_EQ(messages.texts(), QStringList{"Yükleme işlemi başarıyla tamamlandı..."});
    EXPECT_EQ(firstName(root.file("hedef/Tulvanex.gdb")), QStringLiteral("Gülşen"));
}

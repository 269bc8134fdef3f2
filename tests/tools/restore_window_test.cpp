/*
 * Restores backups through the window, and through runRestore, restoreDatabase and dropTrialCopy
 * directly, using real Firebird databases in a temporary folder. The fixture makes a source
 * database and its backup anew for each test; scripted answers stand in for the user, and the
 * recorded messages are checked along with the files left behind. Page size often tells old from
 * new: the source has 4096, so a restore asked for with 8192 can be recognised afterwards. The
 * server tests are skipped when no server password is set. Hooks that a test installs are global
 * and are cleared before it ends.
 */
#include "tools/yukle/restore_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/services.h"
#include "core/platform/replaced_file.h"
#include "tests/core/report/qt_test_printers.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/firebird_test_server.h"
#include "tests/support/held_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_settings.h"
#include "tests/tools/small_database.h"
#include "tools/yukle/restore_run.h"

namespace {

const QString kDone = QStringLiteral("Yükleme işlemi başarıyla tamamlandı...");

// Holds what the tests share. The windows are made inside the tests and report to messages, so the
// recorder has to outlive them; as a fixture member it does.
class RestoreWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is set up before the first database is created, and the backup is taken only
        // from the finished source. The returned folder is kept for tests that start another
        // process on the same engine.
        engineRoot = useEmbeddedEngine();
        makeSmallDatabase(root.file("db/Kaynak.gdb"));
        backupDatabase(ServiceTarget(), root.file("db/Kaynak.gdb"), root.file("db/15122026.Gbk"));
    }
    // A window with the backup chosen and the target folder "hedef".
    std::unique_ptr<TForm1> chosenForm()
    {
        auto form = std::make_unique<TForm1>(messages, root.path());
        QDir(root.path()).mkpath("hedef");
        // Each answer is queued before the click that asks for it; with nothing queued the click
        // counts as cancelled and the field keeps its text.
        messages.chooseNext(root.file("db/15122026.Gbk"));
        form->Edit1ButtonClick();
        messages.chooseNext(root.file("hedef"));
        form->Edit2ButtonClick();
        return form;
    }

    QString engineRoot;
    TempFolder root;
    ScriptedMessageService messages;
};

TEST_F(RestoreWindow, OpensOnTheProgramRoot)
{
    // The root goes in with a trailing slash and is expected in Edit2 without one.
    TForm1 form(messages, root.path() + "/");
    EXPECT_EQ(form.Edit2->text(), root.path());
    EXPECT_EQ(form.Edit3->text(), "Tulvanex");
    EXPECT_EQ(form.ComboBox1->currentText(), "4096");
    EXPECT_EQ(form.Edit1->text(), "");
    form.Edit1ButtonClick(); // cancelled: nothing chosen yet
    EXPECT_EQ(form.Edit1->text(), "");
    form.Edit2ButtonClick(); // cancelled: the folder stays
    EXPECT_EQ(form.Edit2->text(), root.path());
}

// A settings file that cannot be read is named when the tool opens, not taken for a missing one
// that restores on this computer's engine.
TEST_F(RestoreWindow, ASettingsFileThatCannotBeReadIsRefusedAtTheStart)
{
    for (const UnreadableSettings::Case& c : UnreadableSettings::cases) {
        SCOPED_TRACE(c.what);
        TempFolder other;
        // The recorder is shared by the cases, so an earlier refusal has to be cleared or it could
        // pass for this one's.
        messages.clear();
        const UnreadableSettings settings(other.file("Data/Settings.ini"), c.kind);
        // Where the unreadable file is not in place there is nothing to refuse, so the case is
        // passed over instead of failing.
        if (!settings.isThere())
            continue;
        TForm1 form(messages, other.path());
        EXPECT_TRUE(UnreadableSettings::refused(messages, other.file("Data/Settings.ini"), c));
        EXPECT_TRUE(form.settingsRefused());
        EXPECT_FALSE(form.dxButton1->isEnabled());
    }
}

TEST_F(RestoreWindow, RestoresIntoANewFileWithThePageSize)
{
    auto form = chosenForm();
    // 8192 differs from the source's 4096, so reading it back shows that the chosen size reached
    // the engine and was not just carried over from the backup.
    form->ComboBox1->setCurrentText("8192");
    form->Edit3->setText("Yeni");
    form->dxButton1Click();

    ASSERT_EQ(messages.texts(), QStringList{kDone});
    EXPECT_EQ(messages.last()->caption, "Yükleme Sonucu");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Information);
    // The button has to be usable again after a run, so that another restore can follow in the
    // same window.
    EXPECT_TRUE(form->dxButton1->isEnabled());
    EXPECT_EQ(firstName(root.file("hedef/Yeni.gdb")), QStringLiteral("Gülşen"));
    EXPECT_EQ(pageSize(root.file("hedef/Yeni.gdb")), 8192);
}

TEST_F(RestoreWindow, SmallPageSizeShowsTheEngineNote)
{
    auto form = chosenForm();
    form->ComboBox1->setCurrentText("1024");
    form->dxButton1Click();

    // A size the engine does not grant is no failure: 1024 is asked for, 4096 is what the file
    // gets, and the warning about it comes before the success message.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Warning);
    EXPECT_EQ(messages.shown()[0].text, pageSizeNote(1024, 4096));
    EXPECT_EQ(messages.shown()[1].text, kDone);
    EXPECT_EQ(pageSize(root.file("hedef/Tulvanex.gdb")), 4096);
}

TEST_F(RestoreWindow, ExistingFileIsReplacedOnlyAfterYes)
{
    auto form = chosenForm();
    // With a file already under the target name, the click has to ask first. Its bytes are kept to
    // show that a No changes nothing at all.
    QFile::copy(root.file("db/Kaynak.gdb"), root.file("hedef/Tulvanex.gdb"));
    const QByteArray before = root.read("hedef/Tulvanex.gdb");
    form->ComboBox1->setCurrentText("8192");

    messages.answerNext(MessageService::Answer::No);
    form->dxButton1Click();
    // One message means that the question was the end of it: neither a success nor an error
    // follows a No.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last()->question);
    EXPECT_EQ(messages.last()->caption, "Vosku Uyarı");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Question);
    EXPECT_EQ(messages.last()->text,
              "Belirtilen Konumda \"Tulvanex.gdb \" adlı dosya var. Devam ederseniz eski "
              "dosya silinecek ve yerine yenisi eklenecek. Devam etmek istiyormusunuz ?");
    EXPECT_EQ(root.read("hedef/Tulvanex.gdb"), before);
    EXPECT_TRUE(form->dxButton1->isEnabled());

    // The same window is used again after the No, which also shows that a declined restore leaves
    // it ready for the next. The size going from 4096 to 8192 proves the replacement.
    messages.clear();
    messages.answerNext(MessageService::Answer::Yes);
    form->dxButton1Click();
    EXPECT_EQ(messages.texts().last(), kDone);
    EXPECT_EQ(pageSize(root.file("hedef/Tulvanex.gdb")), 8192);
}

TEST_F(RestoreWindow, EngineRefusalShowsItsText)
{
    TForm1 form(messages, root.path());
    form.dxButton1Click(); // no backup file chosen
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, TForm1::programTitle());
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_FALSE(messages.last()->text.isEmpty());
    EXPECT_TRUE(form.dxButton1->isEnabled());
    // Edit2 and Edit3 still have their opening values, so the target would have been Tulvanex.gdb
    // right in the root; a refused restore must not leave a file there.
    EXPECT_FALSE(QFile::exists(root.file("Tulvanex.gdb")));
}

// A backup that does not restore completely never costs the database it was to replace.
TEST_F(RestoreWindow, AFailedRestoreLeavesTheOldDatabase)
{
    makeSmallDatabase(root.file("db/Buyuk.gdb"));
    addRows(root.file("db/Buyuk.gdb"), 20000);
    backupDatabase(ServiceTarget(), root.file("db/Buyuk.gdb"), root.file("db/Buyuk.gbk"));
    QByteArray cut = root.read("db/Buyuk.gbk");
    // Half a backup starts out valid and fails only after restoring has begun, whereas the random
    // bytes are no backup from the start. The two take different ways to fail and have different
    // messages.
    cut.truncate(cut.size() / 2);
    QByteArray noise(100000, '\0');
    for (char& c : noise)
        c = char(QRandomGenerator::global()->bounded(256));

    const struct {
        QByteArray backup;
        const char* says;
    } cases[] = {
        {noise, "Seçilen dosya bir yedek dosyası değil ya da bozuk"},
        {cut, "Geri yükleme tamamlanmadan sona erdi; yedek dosyası eksik ya da bozuk olabilir."},
    };
    for (const auto& [backup, says] : cases) {
        messages.clear();
        auto form = chosenForm();
        // Written after chosenForm has filled in the good backup, so that only the backup file
        // differs from a restore that works.
        form->Edit1->setText(root.write("db/bozuk.gbk", backup));
        // QFile::copy does not overwrite, and the round before leaves its database here; without
        // the removal the copy would fail unnoticed.
        QFile::remove(root.file("hedef/Tulvanex.gdb"));
        QFile::copy(root.file("db/Kaynak.gdb"), root.file("hedef/Tulvanex.gdb"));
        const QByteArray before = root.read("hedef/Tulvanex.gdb");

        messages.answerNext(MessageService::Answer::Yes);
        form->dxButton1Click();
        // The first message is the question about replacing the file, the second the error.
        ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(messages.last()->caption, TForm1::programTitle());
        EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
        EXPECT_TRUE(messages.last()->text.startsWith(QString::fromUtf8(says)))
            << messages.last()->text.toStdString();
        EXPECT_EQ(root.read("hedef/Tulvanex.gdb"), before);
        EXPECT_EQ(firstName(root.file("hedef/Tulvanex.gdb")), QStringLiteral("Gülşen"));
        // The full file listing also catches a trial copy left beside the database, which a check
        // of the target alone would miss.
        EXPECT_EQ(QDir(root.file("hedef")).entryList(QDir::Files), QStringList{"Tulvanex.gdb"});
        EXPECT_TRUE(form->dxButton1->isEnabled());
    }
}

TEST_F(RestoreWindow, ADatabaseOpenElsewhereIsNotReplaced)
{
    auto form = chosenForm();
    // The source has 4096, so finding 4096 at the end means that the old file is still there.
    form->ComboBox1->setCurrentText("8192");
    QFile::copy(root.file("db/Kaynak.gdb"), root.file("hedef/Tulvanex.gdb"));
    {
        // Another program of the suite on this computer has the database open.
        const HeldDatabase held(engineRoot, root.file("hedef/Tulvanex.gdb"));
        // Without a real holder the restore would simply succeed, and the checks below would blame
        // the wrong thing.
        ASSERT_TRUE(held.isHeld());
        messages.answerNext(MessageService::Answer::Yes);
        form->dxButton1Click();
        ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
        // The expected text carries the holder's own process number, so a message that merely says
        // the database is in use does not pass.
        EXPECT_EQ(messages.last()->text, databaseInUseText(root.file("hedef/Tulvanex.gdb"),
                                                           {"tulvanex-hold-database (süreç " +
                                                            QString::number(held.processId()) + ")"}));
    }
    // Read after the inner block, when the holder has let go of the database.
    EXPECT_EQ(pageSize(root.file("hedef/Tulvanex.gdb")), 4096);
    EXPECT_EQ(firstName(root.file("hedef/Tulvanex.gdb")), QStringLiteral("Gülşen"));
    EXPECT_EQ(QDir(root.file("hedef")).entryList(QDir::Files), QStringList{"Tulvanex.gdb"});
}

// The restored database is on the disk before it takes the old one's name, and the rename
// after it: a power cut right after the rename finds the whole new database.
TEST_F(RestoreWindow, TheRestoredDatabaseIsOnTheDiskBeforeAndAfterItsRename)
{
    QDir(root.path()).mkpath("hedef");
    QFile::copy(root.file("db/Kaynak.gdb"), root.file("hedef/Tulvanex.gdb"));
    QStringList steps;
    // Turns the handle back into a file name through its link in /proc/self/fd, which ties the
    // test to Linux. It returns 0, reporting success without syncing, since only the order of the
    // steps is looked at.
    ReplacedFile::syncToDisk = [&](int handle) {
        const QString path = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(handle)).symLinkTarget();
        steps << QStringLiteral("sync ") + QFileInfo(path).fileName();
        return 0;
    };
    // The hook is given the target, not the trial copy, so the step is recorded under the final
    // name.
    ReplacedFile::beforeRename = [&](const QString& target) {
        steps << QStringLiteral("rename ") + QFileInfo(target).fileName();
    };
    const QString target = root.file("hedef/Tulvanex.gdb");
    // A DbError is caught here so that the hooks below are still cleared. They hold a reference to
    // the local steps, and a later test that called them would reach a list that is gone.
    try {
        runRestore(root.path(), root.file("db/15122026.Gbk"), target, 8192);
    } catch (const DbError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    ReplacedFile::syncToDisk = nullptr;
    ReplacedFile::beforeRename = nullptr;
    ASSERT_EQ(steps.size(), 3) << steps.join(", ").toStdString();
    // The dot after gdb matters: it matches the trial copy with its added ending and not the
    // target itself.
    EXPECT_TRUE(steps[0].startsWith("sync Tulvanex.gdb.")) << steps[0].toStdString();
    EXPECT_EQ(steps[1], "rename Tulvanex.gdb");
    // Syncing the file does not make its new name durable; the name is an entry in the folder, so
    // the folder is synced after the rename.
    EXPECT_EQ(steps[2], "sync hedef");
    EXPECT_EQ(pageSize(target), 8192);
}

// A program that gave the engine no name (isql) is named by the process the engine says it
// runs in, not as an unknown program.
TEST_F(RestoreWindow, AnIsqlHoldingTheDatabaseIsNamedByItsProcess)
{
    const QString isql = QStringLiteral("/usr/bin/isql-fb");
    if (!QFile::exists(isql))
        GTEST_SKIP() << "isql-fb is not installed";
    QDir(root.path()).mkpath("hedef");
    const QString target = root.file("hedef/Tulvanex.gdb");
    QFile::copy(root.file("db/Kaynak.gdb"), target);
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", engineRoot + "/firebird");
    // Both processes load an engine of their own and learn of each other through the lock files.
    // With another lock folder, isql's hold on the database would not be seen here.
    environment.insert("FIREBIRD_LOCK", FirebirdClient::lockFolder(engineRoot));
    holder.setProcessEnvironment(environment);
    holder.start(isql, {"-user", "SYSDBA", "-q", target});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("select 'tutuyor' from rdb$database;\n");
    QByteArray said;
    // A started process is not yet an attached one. The answer to the query proves that isql has
    // the database open; the loop gives up when no output comes for 60 seconds.
    while (!said.contains("tutuyor") && holder.waitForReadyRead(60000))
        said += holder.readAllStandardOutput();
    ASSERT_TRUE(said.contains("tutuyor")) << holder.readAllStandardError().toStdString();
    try {
        runRestore(root.path(), root.file("db/15122026.Gbk"), target, 4096);
        // Reached only if runRestore did not throw, which would mean that the database was
        // replaced under its holder.
        ADD_FAILURE() << "replaced while isql held it";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(),
                  databaseInUseText(target, {"isql-fb (süreç " + QString::number(holder.processId()) + ")"}));
    }
    // The end of its input makes isql quit and let go of the database; waiting for it keeps the
    // process from outliving the test's folder.
    holder.closeWriteChannel();
    holder.waitForFinished(60000);
    EXPECT_EQ(QDir(root.file("hedef")).entryList(QDir::Files), QStringList{"Tulvanex.gdb"});
}

// The restore on the Firebird server that the test command starts on 127.0.0.1.
TEST_F(RestoreWindow, OnAServerAFailedRestoreLeavesTheOldDatabase)
{
    const QString password = FirebirdTestServer::password();
    if (password.isEmpty())
        GTEST_SKIP() << "TULVANEX_FB_SERVER_PASSWORD is not set: no Firebird server expected";
    // A set password means that a server is expected, so one that does not answer fails the test
    // instead of skipping it.
    ASSERT_TRUE(FirebirdTestServer::answers());
    // Settings and password file have to be there before chosenForm, because the window reads the
    // settings as it opens.
    writeSettings(root.path(), "[Database]\r\nServerstatus=1\r\nServer=" +
                                   FirebirdTestServer::host().toUtf8() + "\r\nProtocol=0\r\n");
    const QString passwordFile = root.write("Data/dbpassword", password.toUtf8());
    // Leaves reading and writing to the owner alone, as fits a file with a password in it.
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
    auto form = chosenForm();
    // The server may run under another account and has to create the trial copy in this folder, so
    // everyone gets full access. The database copied in next is opened up for the same reason.
    QFile::setPermissions(root.file("hedef"), QFile::Permissions(0x7777));
    QFile::copy(root.file("db/Kaynak.gdb"), root.file("hedef/Tulvanex.gdb"));
    QFile::setPermissions(root.file("hedef/Tulvanex.gdb"), QFile::Permissions(0x6666));
    QByteArray cut = root.read("db/15122026.Gbk");
    cut.truncate(cut.size() / 2);
    form->Edit1->setText(root.write("db/bozuk.gbk", cut));

    messages.answerNext(MessageService::Answer::Yes);
    form->dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    // The server never dropped the connection: the backup file is what failed, as on this computer.
    EXPECT_TRUE(messages.last()->text.startsWith(
        "Geri yükleme tamamlanmadan sona erdi; yedek dosyası eksik ya da bozuk olabilir."))
        << messages.last()->text.toStdString();
    EXPECT_EQ(firstName(root.file("hedef/Tulvanex.gdb")), QStringLiteral("Gülşen"));
    EXPECT_EQ(QDir(root.file("hedef")).entryList(QDir::Files), QStringList{"Tulvanex.gdb"});

    // A complete backup does replace it, leaving no trial copy behind.
    messages.clear();
    // Only the backup and the page size change here; the window, the server and the old database
    // are those of the failed run, so that run must not have left anything in the way.
    form->Edit1->setText(root.file("db/15122026.Gbk"));
    form->ComboBox1->setCurrentText("8192");
    messages.answerNext(MessageService::Answer::Yes);
    form->dxButton1Click();
    EXPECT_EQ(messages.texts().last(), kDone) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(QDir(root.file("hedef")).entryList(QDir::Files), QStringList{"Tulvanex.gdb"});
    EXPECT_EQ(pageSize(root.file("hedef/Tulvanex.gdb")), 8192);
}

// The server may still hold a failed restore's trial copy when the drop comes: the drop goes
// through once it lets go.
TEST_F(RestoreWindow, OnAServerATrialCopyStillInUseIsDroppedOnceFree)
{
    const QString password = FirebirdTestServer::password();
    if (password.isEmpty())
        GTEST_SKIP() << "TULVANEX_FB_SERVER_PASSWORD is not set: no Firebird server expected";
    ASSERT_TRUE(FirebirdTestServer::answers());
    ServiceTarget server;
    server.server = FirebirdTestServer::host();
    server.password = password;
    QDir(root.path()).mkpath("hedef");
    QFile::setPermissions(root.file("hedef"), QFile::Permissions(0x7777));
    const QString trial = root.file("hedef/Tulvanex.gdb.deneme.tmp");
    // With replace off the trial copy is made as a new file.
    restoreDatabase(server, root.file("db/15122026.Gbk"), trial, RestoreOptions{.replace = false});
    auto holder = std::make_unique<Database>(server.databaseName(trial),
                                             ConnectOptions().user("SYSDBA").password(password));
    // The drop below starts while this thread sleeps, so it meets the holder and has to keep
    // trying for about a second until the attachment is gone.
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        holder.reset();
    });
    dropTrialCopy(server, trial);
    // The thread uses the local holder and must have ended before that goes out of scope;
    // destroying a thread that was not joined would also end the program.
    release.join();
    EXPECT_FALSE(QFile::exists(trial));
}

// A database in use on the server is refused before any restore, its holders named by the
// server's attachments: with a backup file that is not there, the holder is what is told.
TEST_F(RestoreWindow, OnAServerADatabaseInUseIsRefusedFirstNamingItsHolder)
{
    const QString password = FirebirdTestServer::password();
    if (password.isEmpty())
        GTEST_SKIP() << "TULVANEX_FB_SERVER_PASSWORD is not set: no Firebird server expected";
    ASSERT_TRUE(FirebirdTestServer::answers());
    // runRestore is given only the program root, so the server and its password have to come from
    // the files under it.
    writeSettings(root.path(), "[Database]\r\nServerstatus=1\r\nServer=" +
                                   FirebirdTestServer::host().toUtf8() + "\r\nProtocol=0\r\n");
    const QString passwordFile = root.write("Data/dbpassword", password.toUtf8());
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
    QDir(root.path()).mkpath("hedef");
    QFile::setPermissions(root.file("hedef"), QFile::Permissions(0x7777));
    const QString target = root.file("hedef/Tulvanex.gdb");
    QFile::copy(root.file("db/Kaynak.gdb"), target);
    QFile::setPermissions(target, QFile::Permissions(0x6666));
    // Used only to form the database name for the server; the password goes straight into the
    // connect options below.
    ServiceTarget server;
    server.server = FirebirdTestServer::host();
    // The test itself is the holder, which is why the message is expected to name this program and
    // its process number.
    const Database held(server.databaseName(target), ConnectOptions().user("SYSDBA").password(password));
    try {
        runRestore(root.path(), root.file("db/yok.gbk"), target, 4096);
        ADD_FAILURE() << "restored over a database in use";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(),
                  databaseInUseText(target, {QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                                             " (süreç " +
                                             QString::number(QCoreApplication::applicationPid()) + ")"}));
    }
    // The refusal comes before a trial copy is made, so the database stands alone in the folder.
    EXPECT_EQ(QDir(root.file("hedef")).entryList(QDir::Files), QStringList{"Tulvanex.gdb"});
}

// A cut backup leaves its trial copy shut down, for one attachment at a time: while the server
// (here another attachment) still holds it, a drop is refused as "shutdown", and goes through
// once it is let go.
TEST_F(RestoreWindow, OnAServerATrialCopyLeftShutDownIsDroppedOnceFree)
{
    const QString password = FirebirdTestServer::password();
    if (password.isEmpty())
        GTEST_SKIP() << "TULVANEX_FB_SERVER_PASSWORD is not set: no Firebird server expected";
    ASSERT_TRUE(FirebirdTestServer::answers());
    ServiceTarget server;
    server.server = FirebirdTestServer::host();
    server.password = password;
    QDir(root.path()).mkpath("hedef");
    QFile::setPermissions(root.file("hedef"), QFile::Permissions(0x7777));
    QByteArray cut = root.read("db/15122026.Gbk");
    cut.truncate(cut.size() / 2);
    const QString trial = root.file("hedef/Tulvanex.gdb.deneme.tmp");
    try {
        // The cut backup has to fail here; a success would leave an ordinary database and nothing
        // shut down to test.
        restoreDatabase(server, root.write("db/bozuk.gbk", cut), trial, RestoreOptions{.replace = false});
        ADD_FAILURE() << "a cut backup restored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith("Geri yükleme tamamlanmadan sona erdi"))
            << e.message().toStdString();
        // A lost connection could also end a restore early. This makes sure that the server
        // answered and that the backup was at fault.
        EXPECT_FALSE(e.isConnectionLost()) << e.message().toStdString();
    }
    // restoreDatabase leaves its unfinished file behind; removing it is the job of dropTrialCopy.
    ASSERT_TRUE(QFile::exists(trial));
    // Takes the single attachment that the shut down copy allows, so the first drop is bound to be
    // refused.
    auto holder = std::make_unique<Database>(server.databaseName(trial),
                                             ConnectOptions().user("SYSDBA").password(password));
    int refused = 0;
    // Called when a drop is refused. Letting go of the holder right here frees the copy for the
    // next try without any timing: one refusal, then success, hence the count of 1.
    dropTrialCopyRefused = [&] {
        ++refused;
        holder.reset();
    };
    dropTrialCopy(server, trial);
    // The hook refers to local variables, so it is cleared before they go.
    dropTrialCopyRefused = nullptr;
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(QFile::exists(trial));
}

TEST(RestoreRun, PageSizeNote)
{
    // A note appears when the sizes differ, as with 1024 asked and 4096 made. Equal sizes give an
    // empty text, and so does a second size of 0.
    EXPECT_EQ(pageSizeNote(1024, 4096), "Veri tabanı 1024 bayt yerine 4096 baytlık sayfalarla yüklendi.");
    EXPECT_EQ(pageSizeNote(8192, 8192), "");
    EXPECT_EQ(pageSizeNote(4096, 0), "");
}

} // namespace

/*
 * Drives the backup window against a real embedded database and checks the messages, the files and
 * the stored time of the last backup. The fixture gives each test its own root with a source
 * database, settings whose stored time is eski, and a target folder hedef. A test then fills the
 * fields and starts the backup through the button's handler or the keyboard. The message service
 * records the boxes, so tests count them as well as read them. A stored time still equal to eski
 * means that no new time was recorded.
 */
#include "tools/yedekle/backup_window.h"

#include <QDate>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "core/db/services.h"
#include "core/platform/ini_file.h"
#include "tests/core/report/qt_test_printers.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/full_disk.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_settings.h"
#include "tests/tools/small_database.h"
#include "tools/yedekle/backup_file_name.h"
#include "tools/yedekle/last_backup.h"

namespace {

// Two-digit day, month name, four-digit year, day name and time, as in 15 Aralık 2026 Salı
// 14:30:12. Without the Unicode option \w would match ASCII letters only and fail on the ı of
// Salı.
const QRegularExpression kLongForm(QStringLiteral("^\\d\\d \\w+ \\d{4} \\w+ \\d\\d:\\d\\d:\\d\\d$"),
                                   QRegularExpression::UseUnicodePropertiesOption);

class BackupWindow : public ::testing::Test {
protected:
    // Runs before each test on a fresh root, so files changed by one test do not reach the next.
    // Tests that need other settings write them again before they open the window.
    void SetUp() override
    {
        useEmbeddedEngine();
        makeSmallDatabase(root.file("db/Kaynak.gdb"));
        writeSettings(root.path(),
                      "[Database]\r\nServerstatus=0\r\nFolder=" + root.file("db/Kaynak.gdb").toUtf8() +
                          "\r\n[Backup]\r\nLoadDateTime=eski\r\n");
        QDir(root.path()).mkpath("hedef");
    }
    // Reads the file and not the label, so it shows what was really stored.
    QString lastBackup() const { return LastBackup::read(root.file("Data/Settings.ini")); }

    TempFolder root;
    ScriptedMessageService messages;
};

TEST_F(BackupWindow, OpensWithTheLastBackupAndTodaysName)
{
    TForm1 form(messages, root.path());
    // The stored text is shown as it stands: eski is no date and still appears.
    EXPECT_EQ(form.Label4->text(), "eski");
    EXPECT_EQ(form.Edit1->text(), defaultBackupName(QDate::currentDate()));
}

TEST_F(BackupWindow, BackupWritesTheFileThatRestores)
{
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    form.Edit1->setText("   "); // blanks only: today's name
    form.dxButton1Click();

    const QString file = root.file("hedef/" + defaultBackupName(QDate::currentDate()) + ".Gbk");
    // Without the file the restore below has nothing to work on, so the test stops here.
    ASSERT_TRUE(QFile::exists(file));
    // The checks below dereference messages.last(), so a box must be there first.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, "Yedekleme İşlemi");
    EXPECT_EQ(messages.last()->text, "Yedekleme işlemi başarıyla tamamlandı...");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Information);
    EXPECT_TRUE(kLongForm.match(lastBackup()).hasMatch()) << lastBackup().toStdString();
    EXPECT_TRUE(form.dxButton1->isEnabled());

    // Existence alone proves little: the backup is restored to a new database and a name is read
    // back, which also shows that the letters ü and ş survive.
    restoreDatabase(ServiceTarget(), file, root.file("geri.gdb"));
    EXPECT_EQ(firstName(root.file("geri.gdb")), QStringLiteral("Gülşen"));
}

// Only a name made wholly of blanks falls back to today's date. Trailing blanks after real text
// belong to the file name, so two blanks stand before .Gbk.
TEST_F(BackupWindow, NameWithTrailingBlanksIsKept)
{
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    form.Edit1->setText("ay sonu  ");
    form.dxButton1Click();
    EXPECT_TRUE(QFile::exists(root.file("hedef/ay sonu  .Gbk")));
}

TEST_F(BackupWindow, FailedBackupShowsOnlyTheError)
{
    TForm1 form(messages, root.path());
    // SetUp() makes only hedef, so this folder does not exist.
    form.LabeledEdit1->setText(root.file("yok/olmayan"));
    form.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->text, "Girmiş olduğunuz yol yanlış. Lütfen yolu düzeltiniz.");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    // A failed backup must leave the stored time alone.
    EXPECT_EQ(lastBackup(), "eski");
    EXPECT_TRUE(form.dxButton1->isEnabled());
}

// A full disk is said to be full, not taken for a wrong path; the engine's text follows, and
// nothing of the backup is left on the disk.
TEST_F(BackupWindow, AFullDiskIsSaidToBeFull)
{
    const FullDisk disk;
    if (!disk.isThere())
        GTEST_SKIP() << "a small file system to fill needs root to mount it";
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(disk.path());
    form.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(messages.last()->text.startsWith("Diskte yer kalmadığı için işlem tamamlanamadı."))
        << messages.last()->text.toStdString();
    EXPECT_TRUE(messages.last()->text.contains("free disk space exhausted"))
        << messages.last()->text.toStdString();
    EXPECT_EQ(lastBackup(), "eski");
    // No file but filler may be listed, so a partial backup left under a temporary name would fail
    // here too.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"filler"});
}

// A settings file that cannot be read is named when the tool opens, not taken for a missing one
// that sends the backup to a server named "SERVER".
TEST_F(BackupWindow, ASettingsFileThatCannotBeReadIsRefusedAtTheStart)
{
    for (const UnreadableSettings::Case& c : UnreadableSettings::cases) {
        SCOPED_TRACE(c.what);
        // The fixture's root already holds readable settings, so each case gets a folder of its
        // own.
        TempFolder other;
        // The cases share one message list; without this the second would also count the first
        // one's box.
        messages.clear();
        // Declared before the window, so it is destroyed after it and the settings stay unreadable
        // for as long as the window exists.
        const UnreadableSettings settings(other.file("Data/Settings.ini"), c.kind);
        // Without root only the case of the other account drops out; the folder case can still
        // run.
        if (!settings.isThere())
            continue;
        TForm1 form(messages, other.path());
        EXPECT_TRUE(UnreadableSettings::refused(messages, other.file("Data/Settings.ini"), c));
        EXPECT_TRUE(form.settingsRefused());
        EXPECT_FALSE(form.dxButton1->isEnabled());
        form.FormClose(); // writes nothing over it
        // Still the one box from opening: closing reports nothing more.
        EXPECT_EQ(messages.shown().size(), 1);
    }
}

// A server that does not answer is said not to be reachable: nothing was started, no
// connection was lost.
TEST_F(BackupWindow, AServerThatDoesNotAnswerIsSaidNotToBeReachable)
{
    // Serverstatus=1 stands for another computer. The server text names port 1 of this machine,
    // where no database server is expected to listen.
    writeSettings(root.path(), "[Database]\r\nServerstatus=1\r\nServer=127.0.0.1/1\r\nFolder=/x/T.gdb\r\n");
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    form.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(messages.last()->text.startsWith("Veri tabanı sunucusuna (127.0.0.1/1) ulaşılamadı"))
        << messages.last()->text.toStdString();
    EXPECT_FALSE(messages.last()->text.contains("bağlantı kesildi")) << messages.last()->text.toStdString();
}

TEST_F(BackupWindow, APasswordFileOthersMayReadIsNamedNotTakenForAWrongPath)
{
    const QString passwordFile = root.write("Data/dbpassword", "gizli\n");
    // Read and write for the owner plus read for others makes 0604, the number the message must
    // show.
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    form.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(messages.last()->text.contains(passwordFile + " kullanılmadı: izinleri 0604"))
        << messages.last()->text.toStdString();
    EXPECT_EQ(lastBackup(), "eski");
    // The refusal must come without leaving anything in the target folder.
    EXPECT_TRUE(QDir(root.file("hedef")).isEmpty());
}

TEST_F(BackupWindow, MissingDatabaseFails)
{
    // These settings have no Backup section, which is why the stored time is expected to be empty
    // below and not eski.
    writeSettings(root.path(),
                  "[Database]\r\nServerStatus=0\r\nFolder=" + root.file("db/Yok.gdb").toUtf8() + "\r\n");
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    form.dxButton1Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_EQ(lastBackup(), "");
}

TEST_F(BackupWindow, ClosingWritesTheTime)
{
    {
        // The inner block destroys the first window before the second one reads the settings.
        TForm1 form(messages, root.path());
        form.show();
        form.close();
    }
    EXPECT_TRUE(kLongForm.match(lastBackup()).hasMatch()) << lastBackup().toStdString();
    TForm1 again(messages, root.path());
    // No backup ran here: closing alone stored the time, and the next window shows it.
    EXPECT_EQ(again.Label4->text(), lastBackup());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(BackupWindow, ChosenFolderFillsTheTarget)
{
    TForm1 form(messages, root.path());
    // The view returns its model as the base class; the cast gives access to index() by path.
    auto* model = static_cast<QFileSystemModel*>(form.ShellTreeView1->model());
    // Making an entry current from code fills the target too, even before the window is shown.
    form.ShellTreeView1->setCurrentIndex(model->index(root.file("hedef")));
    EXPECT_EQ(form.LabeledEdit1->text(), root.file("hedef"));

    // A click on an entry is the user's choice too.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QModelIndex top = model->index("/");
    // The click below goes to the middle of the entry's rectangle, so the entry has to be inside
    // the visible part of the tree.
    form.ShellTreeView1->scrollTo(top);
    QTest::mouseClick(form.ShellTreeView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form.ShellTreeView1->visualRect(top).center());
    EXPECT_EQ(form.LabeledEdit1->text(), "/");
}

// Qt makes the tree's first entry current when the tree first gets the focus: on the
// window's activation, or when "Yedekle" disables itself. That is no choice of the user's.
TEST_F(BackupWindow, TheTypedFolderStaysWhenTheTreeGetsTheFocus)
{
    TForm1 form(messages, root.path());
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.LabeledEdit1->text(), "");

    QTest::mouseClick(form.LabeledEdit1, Qt::LeftButton);
    QTest::keyClicks(form.LabeledEdit1, root.file("hedef"));
    // The file model fills the tree in the background; focus it once it has entries.
    const auto* model = form.ShellTreeView1->model();
    QTRY_VERIFY(model->rowCount(form.ShellTreeView1->rootIndex()) > 0);
    form.ShellTreeView1->setFocus(Qt::TabFocusReason);
    // Lets events queued by the focus change run before the checks.
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.ShellTreeView1->hasFocus());
    // A valid current entry shows that Qt did pick one, so the next check proves that this pick
    // left the typed folder alone.
    EXPECT_TRUE(form.ShellTreeView1->currentIndex().isValid());
    EXPECT_EQ(form.LabeledEdit1->text(), root.file("hedef"));

    // The button takes the focus, disables itself and hands the focus on.
    form.Edit1->setText("odak");
    form.dxButton1->setFocus(Qt::TabFocusReason);
    // Space presses the button as a user would, so the backup runs with the real focus changes and
    // not as a bare call of the handler.
    QTest::keyClick(form.dxButton1, Qt::Key_Space);
    EXPECT_EQ(form.LabeledEdit1->text(), root.file("hedef"));
    EXPECT_TRUE(QFile::exists(root.file("hedef/odak.Gbk")));
    EXPECT_EQ(messages.last()->text, "Yedekleme işlemi başarıyla tamamlandı...");
}

// A backup that fails after the engine began to write never spoils the earlier backup
// of the same name.
TEST_F(BackupWindow, AFailedBackupKeepsTheEarlierFile)
{
    // The damage is in the source database, so the target folder and the settings stay good and
    // the failure comes from the engine.
    spoilPageOfNewRow(root.file("db/Kaynak.gdb"), "BOZUK-SAYFA-BURADA");
    // Plain text is enough for the earlier backup: it is only compared byte for byte below, never
    // restored.
    const QString earlier = root.write("hedef/gunluk.Gbk", "earlier good backup");
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    form.Edit1->setText("gunluk");
    form.dxButton1Click();

    // The path is right: the engine's text says what failed.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last()->text.contains("corrupt")) << messages.last()->text.toStdString();
    EXPECT_EQ(root.read("hedef/gunluk.Gbk"), "earlier good backup");
    // Only the earlier file may be listed, so a temporary file left beside it would fail the test.
    EXPECT_EQ(QDir(root.file("hedef")).entryList(QDir::Files), QStringList{"gunluk.Gbk"});
    EXPECT_EQ(lastBackup(), "eski");
}

TEST_F(BackupWindow, ARelativeLocalPathIsBelowTheProgramRoot)
{
    // This copy lies below the root, so a path resolved against the working folder would miss it.
    makeSmallDatabase(root.file("Data/Kaynak.gdb"));
    // The backslash has to work as a separator here: Data\Kaynak.gdb means Data/Kaynak.gdb below
    // the root.
    writeSettings(root.path(), "[Database]\r\nServerStatus=0\r\nFolder=Data\\Kaynak.gdb\r\n");
    TForm1 form(messages, root.path());
    form.LabeledEdit1->setText(root.file("hedef"));
    form.Edit1->setText("goreli");
    form.dxButton1Click();
    EXPECT_EQ(messages.texts(), QStringList{"Yedekleme işlemi başarıyla tamamlandı..."});
    restoreDatabase(ServiceTarget(), root.file("hedef/goreli.Gbk"), root.file("geri.gdb"));
    EXPECT_EQ(firstName(root.file("geri.gdb")), QStringLiteral("Gülşen"));
}

} // namespace

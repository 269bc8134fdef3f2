/*
 * Drives the connection settings window: what it shows from the settings file, what it writes
 * back, and what its connection test reports. The radio buttons choose this computer or another
 * one, and the server name and protocol shape the stored Path only for another one. Tests fill the
 * fields, call a handler or SaveSettings(), then read Data/Settings.ini through the fixture or
 * open a second window on it. The fixture writes no settings, so a test that needs some makes them
 * itself.
 */
#include "tools/dorsil/connection_settings_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/platform/ini_file.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_settings.h"
#include "tests/tools/small_database.h"

namespace {

class ConnectionSettingsWindow : public ::testing::Test {
protected:
    // Gives the raw file with one character per byte, so line ends and key order can be compared
    // exactly. A missing file gives empty text.
    QString settingsText() const { return QString::fromLatin1(root.read("Data/Settings.ini")); }
    QString databaseValue(const QString& key) const
    {
        // Loads the file anew at each call, so it sees what the window last wrote.
        IniFile ini(root.file("Data/Settings.ini"));
        ini.load();
        return ini.value("Database", key);
    }

    TempFolder root;
    ScriptedMessageService messages;
};

TEST_F(ConnectionSettingsWindow, MissingSettingsFileOpensWithThisComputer)
{
    TForm1 form(messages, root.path());
    // Called by hand because this test never shows the window, which is what would otherwise load
    // the settings.
    form.LoadSettings();
    EXPECT_TRUE(form.RadioButton1->isChecked());
    EXPECT_EQ(form.ComboBox1->currentText(), "TCP/IP");
    EXPECT_EQ(form.Edit1->text(), "");
    EXPECT_EQ(form.Edit2->text(), "");
    EXPECT_FALSE(form.Edit1->isEnabled());
    EXPECT_FALSE(form.ComboBox1->isEnabled());

    // "Kaydet" for this computer with an empty database field.
    form.dxButton1Click();
    // Saving creates the missing file and its Data folder. An empty database field leaves Path
    // empty as well.
    EXPECT_EQ(settingsText(),
              "[Database]\r\nFolder=\r\nServer=\r\nProtocol=0\r\nServerstatus=0\r\nPath=\r\n");
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A settings file that cannot be read is named when the tool opens, not shown as empty fields
// that "Kaydet" would write over it.
TEST_F(ConnectionSettingsWindow, ASettingsFileThatCannotBeReadIsRefusedAtTheStart)
{
    for (const UnreadableSettings::Case& c : UnreadableSettings::cases) {
        SCOPED_TRACE(c.what);
        TempFolder other;
        messages.clear();
        // Declared before the window, so the settings stay unreadable until the window is gone.
        const UnreadableSettings settings(other.file("Data/Settings.ini"), c.kind);
        if (!settings.isThere())
            continue;
        TForm1 form(messages, other.path());
        // This window reads its settings when shown, not when constructed, so the refusal needs
        // this call.
        form.FormShow();
        EXPECT_TRUE(UnreadableSettings::refused(messages, other.file("Data/Settings.ini"), c));
        EXPECT_TRUE(form.settingsRefused());
        EXPECT_FALSE(form.dxButton1->isEnabled());
    }
}

TEST_F(ConnectionSettingsWindow, PathFollowsTheChoice)
{
    const struct {
        bool otherComputer;
        int protocol; // -1: nothing chosen
        const char* path;
    } cases[] = {
        {false, 1, "C:\\DB\\X.GDB"},           {true, 0, "DBSRV:C:\\DB\\X.GDB"},
        {true, 1, "\\\\DBSRV\\C:\\DB\\X.GDB"}, {true, 2, "DBSRV@C:\\DB\\X.GDB"},
        {true, -1, "DBSRV:C:\\DB\\X.GDB"},
    };
    for (const auto& c : cases) {
        TForm1 form(messages, root.path());
        (c.otherComputer ? form.RadioButton2 : form.RadioButton1)->setChecked(true);
        // Filled for this computer as well, so the first case shows that the server name is left
        // out of Path.
        form.Edit1->setText("DBSRV");
        form.ComboBox1->setCurrentIndex(c.protocol);
        form.Edit2->setText("C:\\DB\\X.GDB");
        form.SaveSettings();
        EXPECT_EQ(databaseValue("Path"), QString::fromUtf8(c.path)) << c.path;
        EXPECT_EQ(databaseValue("Serverstatus"), c.otherComputer ? "1" : "0") << c.path;
        // The index is stored as it is, -1 included, even where Path does not use it.
        EXPECT_EQ(databaseValue("Protocol"), QString::number(c.protocol)) << c.path;
    }
}

TEST_F(ConnectionSettingsWindow, SaveThenLoadRestoresTheWindow)
{
    // The file already holds a section this window does not edit; saving must keep it unchanged
    // and in its place at the top.
    writeSettings(root.path(), "[Backup]\r\nLoadDateTime=x\r\n");
    {
        // This window is destroyed before the second one opens, so what the second shows has to
        // come from the file.
        TForm1 form(messages, root.path());
        form.RadioButton2->setChecked(true);
        form.Edit1->setText("DBSRV");
        form.ComboBox1->setCurrentIndex(2);
        form.Edit2->setText("/srv/db/Tulvanex.gdb");
        form.dxButton1Click();
    }
    TForm1 form(messages, root.path());
    form.show(); // LoadSettings when shown
    EXPECT_TRUE(form.RadioButton2->isChecked());
    EXPECT_TRUE(form.Edit1->isEnabled());
    EXPECT_TRUE(form.ComboBox1->isEnabled());
    EXPECT_EQ(form.Edit1->text(), "DBSRV");
    EXPECT_EQ(form.ComboBox1->currentText(), "SPX");
    EXPECT_EQ(form.Edit2->text(), "/srv/db/Tulvanex.gdb");
    EXPECT_TRUE(settingsText().startsWith("[Backup]\r\nLoadDateTime=x\r\n"));

    // And back to this computer.
    form.RadioButton1->setChecked(true);
    // The server field follows the radio button at once, before any save.
    EXPECT_FALSE(form.Edit1->isEnabled());
    form.SaveSettings();
    form.LoadSettings();
    EXPECT_TRUE(form.RadioButton1->isChecked());
    // With this computer chosen, Path loses its DBSRV@ prefix.
    EXPECT_EQ(databaseValue("Path"), "/srv/db/Tulvanex.gdb");
}

TEST_F(ConnectionSettingsWindow, FileDialogFillsTheDatabaseField)
{
    TForm1 form(messages, root.path());
    form.Edit2->setText("kept");
    // No answer was scripted, so the dialog counts as cancelled and the field must keep its text.
    form.Edit2ButtonClick(); // cancelled
    EXPECT_EQ(form.Edit2->text(), "kept");
    messages.chooseNext("/srv/db/A.gdb");
    form.Edit2ButtonClick();
    EXPECT_EQ(form.Edit2->text(), "/srv/db/A.gdb");
}

TEST_F(ConnectionSettingsWindow, EnterMovesToTheNextControl)
{
    TForm1 form(messages, root.path());
    form.show();
    // The other computer is chosen first, because Edit1 and ComboBox1 are disabled for this one
    // and could not take the focus.
    form.RadioButton2->setChecked(true);
    form.Edit1->setFocus();
    ASSERT_EQ(form.focusWidget(), form.Edit1);
    // Both keys are covered: Key_Return is the main one, Key_Enter the one on the keypad.
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.ComboBox1);
    QTest::keyClick(form.ComboBox1, Qt::Key_Enter);
    EXPECT_EQ(form.focusWidget(), form.Edit2);
}

TEST_F(ConnectionSettingsWindow, TestReportsWhetherTheDatabaseOpens)
{
    useEmbeddedEngine();
    makeSmallDatabase(root.file("elsewhere.gdb"));
    QDir(root.path()).mkpath("Data");
    makeSmallDatabase(root.file("Data/Tulvanex.gdb"));

    const struct {
        bool otherComputer;
        int protocol;
        QString folder;
        bool works;
    } cases[] = {
        {false, 0, root.file("elsewhere.gdb"), true},
        {false, 0, "", true},                   // Tulvanex.gdb in the tool's folder
        {false, 0, "Data\\Tulvanex.gdb", true}, // below the program root, not the working folder
        {false, 0, root.file("missing.gdb"), false},
        {true, 1, root.file("elsewhere.gdb"), false}, // NetBeui does not exist here
    };
    for (const auto& c : cases) {
        messages.clear();
        TForm1 form(messages, root.path());
        (c.otherComputer ? form.RadioButton2 : form.RadioButton1)->setChecked(true);
        form.Edit1->setText("DBSRV");
        form.ComboBox1->setCurrentIndex(c.protocol);
        form.Edit2->setText(c.folder);
        form.dxButton3Click();
        SCOPED_TRACE(c.folder.toStdString());
        // Success and failure alike must give exactly one box, which is read just below.
        ASSERT_EQ(messages.shown().size(), 1);
        const auto& shown = messages.shown().first();
        EXPECT_EQ(shown.caption, "Test Sonucu");
        EXPECT_EQ(shown.text,
                  c.works ? "Bağlantı sınaması başarılı oldu" : "Bağlantı sınaması başarısız oldu");
        EXPECT_EQ(shown.icon, c.works ? MessageService::Icon::Information : MessageService::Icon::Error);
        EXPECT_TRUE(form.dxButton3->isEnabled());
    }
    // The connection test works from the fields and saves nothing, so five runs leave no settings
    // file.
    EXPECT_FALSE(QFile::exists(root.file("Data/Settings.ini")));
}

TEST_F(ConnectionSettingsWindow, TheTestNamesAPasswordFileOthersMayRead)
{
    useEmbeddedEngine();
    QDir(root.path()).mkpath("Data");
    // This database opens when no path is typed, so the password file is left as the cause of the
    // failure.
    makeSmallDatabase(root.file("Data/Tulvanex.gdb"));
    const QString passwordFile = root.write("Data/dbpassword", "gizli\n");
    // Read and write for the owner plus write for the group makes 0620: a right to write, without
    // one to read, is enough for the refusal.
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
    TForm1 form(messages, root.path());
    form.RadioButton1->setChecked(true);
    form.dxButton3Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last()->caption, "Test Sonucu");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
    EXPECT_TRUE(messages.last()->text.contains(passwordFile + " kullanılmadı: izinleri 0620"))
        << messages.last()->text.toStdString();
    EXPECT_TRUE(form.dxButton3->isEnabled());
}

} // namespace

/*
 * Checks the login dialog against a real fixture database, along with the file that remembers the
 * last accepted name. The tests fill Edit1 and Edit2, call the dialog's handlers directly and read
 * the outcome from the dialog, the scripted messages and the files under the program root. Each
 * test has its own root, data module and message script, so a second dialog within one test stands
 * for the next program start.
 */
#include "app/login_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/last_login_file.h"
#include "core/data/data_module.h"
#include "core/text/cipher_key.h"
#include "core/text/text_cipher.h"
#include "tests/app/program_root.h"
#include "tests/support/scripted_message_service.h"

namespace {

using FixtureDatabase::kAdministrator;
using FixtureDatabase::kAdministratorPassword;

const QString kRefusal =
    "Girmiş olduğunuz Kullanıcı Adı veya Parola yanlış. Lütfen Kullanıcı Adını ve Parolasını giriniz...";

TEST(LastLoginFile, RoundTripInTheCipherForm)
{
    TempFolder folder;
    const quint16 key = passwordCipherKey();
    const QString file = folder.file("User.log");
    // A file that is not there yet reads as an empty name, which is the state before the first
    // login.
    EXPECT_TRUE(readLastLoginName(file, key).isEmpty());
    // "Şükrü" has a letter outside Latin-1, so its round trip shows that the name survives the
    // file's one-byte text.
    for (const QString name : {"KEPLA", "Şükrü", ""}) {
        ASSERT_TRUE(writeLastLoginName(file, name, key));
        EXPECT_EQ(folder.read("User.log"), TextCipher::EncryptText(name, key).toLatin1() + "\r\n");
        EXPECT_EQ(readLastLoginName(file, key), name);
    }
    QString error;
    // The folder "yok" does not exist, so the write fails, and the reason comes back through the
    // optional last argument.
    EXPECT_FALSE(writeLastLoginName(folder.file("yok/User.log"), "X", key, &error));
    EXPECT_FALSE(error.isEmpty());
}

struct LoginDialogTest : ::testing::Test {
    ProgramRoot root;
    TDmod dmod;
    ScriptedMessageService messages;

    void SetUp() override { root.addDatabase(); }
    std::unique_ptr<TPassf> dialog()
    {
        return std::make_unique<TPassf>(dmod, messages, root.path(), kAdministrator);
    }
};

TEST_F(LoginDialogTest, AnAcceptedLoginIsRememberedForTheNextStart)
{
    auto d = dialog();
    EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d->Edit2->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(d->Edit1->text().isEmpty());

    d->Edit1->setText(kAdministrator);
    d->Edit2->setText(kAdministratorPassword);
    d->Edit2KeyPress(); // Enter in the password box
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(d->LoginAccepted());
    EXPECT_EQ(d->acceptedUserName(), kAdministrator);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Nothing in the fixture connected dmod; the login itself did.
    EXPECT_TRUE(dmod.isConnected());
    EXPECT_EQ(root.read("Temp/User.log"),
              TextCipher::EncryptText(kAdministrator, passwordCipherKey()).toLatin1() + "\r\n");

    EXPECT_EQ(dialog()->Edit1->text(), kAdministrator);
}

TEST_F(LoginDialogTest, ALoginGivesAnOlderDatabaseTheIndexesItLacks)
{
    {
        // This separate data module drops the index and goes out of scope before the dialog works
        // on the same database through dmod.
        TDmod older;
        older.connect(root.path() + "/Data/Tulvanex.gdb", FixtureDatabase::login());
        older.runSchemaChanges({"drop index GIRCIK_LIST_ORDER"});
    }
    auto d = dialog();
    d->Edit1->setText(kAdministrator);
    d->Edit2->setText("yanlis");
    d->dxButton1Click();
    const QString made = "select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'GIRCIK_LIST_ORDER'";
    EXPECT_EQ(dmod.readValue(made).toInt(), 0); // not for a refused login
    d->Edit2->setText(kAdministratorPassword);
    d->dxButton1Click();
    ASSERT_TRUE(d->LoginAccepted());
    EXPECT_EQ(dmod.readValue(made).toInt(), 1);
}

TEST_F(LoginDialogTest, AWrongPasswordAndAnUnknownNameGetTheSameRefusal)
{
    auto d = dialog();
    // One pair has a wrong password, the other an unknown name. Identical messages keep the dialog
    // from telling which of the two was wrong.
    for (const auto& [name, password] : {std::pair<QString, QString>{kAdministrator, "yanlis"},
                                         std::pair<QString, QString>{"YOK", kAdministratorPassword}}) {
        messages.clear();
        d->Edit1->setText(name);
        d->Edit2->setText(password);
        d->dxButton1Click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].caption, "Kullanıcı Giriş Hatası");
        EXPECT_EQ(messages.shown()[0].text, kRefusal);
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
        EXPECT_FALSE(d->LoginAccepted());
    }
    EXPECT_FALSE(QFile::exists(root.file("Temp/User.log")));

    // Then "İptal" ends the program.
    d->dxButton2Click();
    EXPECT_TRUE(d->terminateRequested());
    EXPECT_FALSE(d->LoginAccepted());
}

TEST_F(LoginDialogTest, NoToTheConnectionQuestionEndsTheProgramYesKeepsTheDialog)
{
    // The path leads to no database, so the login fails at the connection and a question appears
    // in place of the refusal.
    root.settings("[Database]\r\nPath=/yok/Tulvanex.gdb\r\n");
    auto d = dialog();
    d->Edit1->setText(kAdministrator);
    d->Edit2->setText(kAdministratorPassword);

    // The Yes covers one question only. The second click gets no scripted answer, and that counts
    // as No and ends the program.
    messages.answerNext(MessageService::Answer::Yes);
    d->dxButton1Click();
    EXPECT_FALSE(d->terminateRequested());
    EXPECT_FALSE(d->LoginAccepted());
    EXPECT_EQ(messages.shown().size(), 1); // only the question

    d->dxButton1Click();
    EXPECT_TRUE(d->terminateRequested());
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(LoginDialogTest, EnterInTheNameMovesToThePassword)
{
    auto d = dialog();
    d->show();
    d->activateWindow();
    d->Edit1KeyPress();
    EXPECT_EQ(d->focusWidget(), d->Edit2);
    // Qt presses an auto-default button when Enter is typed in a dialog's line edit, which would
    // submit the login before the password is entered.
    EXPECT_FALSE(d->dxButton1->autoDefault());
    EXPECT_FALSE(d->LoginAccepted());
    d->hide();
}

} // namespace

/*
 * Calls ConnectDatabase on a program folder laid out by each test and checks the outcome from
 * three sides: the ConnectResult, the state of the TDmod, and the messages and program starts
 * recorded by ScriptedMessageService. Settings, database, tool and password file have to be in
 * place before the call, and so does the answer to a question it will ask. Quit is expected when
 * the question is not accepted, NotConnected when it is accepted or when a file is refused.
 */
#include "app/database_connection.h"

#include <gtest/gtest.h>

#include "core/data/data_module.h"
#include "tests/app/program_root.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/unreadable_settings.h"

namespace {

const QString kQuestion = "Veri Tabanı Bağlantı Hatası.: Veri tabanının belirtildiği yol yanlış veya server "
                          "kapalı.Veri tabanının yolunu şimdi belirtmek istermisiniz..?";

TEST(ConnectDatabase, AnEmptyOrRelativePathOpensTheDatabaseBelowTheProgramFolder)
{
    ProgramRoot root;
    const QString database = root.addDatabase();
    // The rounds are empty settings, an empty Path and a relative Path with a backslash; they must
    // all end at the one database that addDatabase made.
    for (const QByteArray& settings :
         {QByteArray(), QByteArray("[Database]\r\nPath=\r\n"),
          // As the connection tool writes this computer's database typed as a relative path.
          QByteArray("[Database]\r\nFolder=Data\\Tulvanex.gdb\r\nServer=\r\nProtocol=0\r\n"
                     "Serverstatus=0\r\nPath=Data\\Tulvanex.gdb\r\n")}) {
        root.settings(settings);
        // A new TDmod in each round, so that a connection left from the round before cannot
        // satisfy the checks.
        TDmod dmod;
        ScriptedMessageService messages;
        EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::Connected);
        EXPECT_TRUE(dmod.isConnected());
        // The third round types Data\Tulvanex.gdb but must yield the path returned by addDatabase,
        // not the text as typed.
        EXPECT_EQ(dmod.connectionString(), database);
        EXPECT_TRUE(messages.shown().isEmpty());
    }
}

TEST(ConnectDatabase, PathOfTheSettingsIsTheConnectionString)
{
    ProgramRoot root;
    // The database lies in a second folder and none is added below root, so only the Path entry
    // can lead to it.
    TempFolder elsewhere;
    const QString database = FixtureDatabase::copyInto(elsewhere, "Baska.gdb");
    // Section and key are in lower case here and capitalised in the other tests, so the lookup has
    // to ignore case.
    root.settings("[database]\r\npath=" + database.toUtf8() + "\r\n");
    TDmod dmod;
    ScriptedMessageService messages;
    EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::Connected);
    EXPECT_EQ(dmod.connectionString(), database);
}

TEST(ConnectDatabase, AFailureAsksWhetherToSetTheConnectionNow)
{
    ProgramRoot root;
    // A database stands at the default place, so falling back to it from the wrong Path would show
    // up as Connected.
    root.addDatabase();
    root.settings("[Database]\r\nPath=" + root.file("Data/Yok.gdb").toUtf8() + "\r\n");
    const QString dorsil = root.addProgram("Data/Dorsil");

    // No: the program ends, nothing starts.
    TDmod dmod;
    ScriptedMessageService messages;
    // No answer has been queued for this call, and the result expected is the one for No.
    EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::Quit);
    EXPECT_FALSE(dmod.isConnected());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].question);
    EXPECT_EQ(messages.shown()[0].caption, "Veri Tabanı Bağlantı Hatası");
    EXPECT_EQ(messages.shown()[0].text, kQuestion);
    EXPECT_TRUE(messages.started().isEmpty());

    // Yes: the connection tool starts by its absolute path.
    messages.clear();
    messages.answerNext(MessageService::Answer::Yes);
    EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::NotConnected);
    EXPECT_EQ(messages.started(), QStringList{dorsil});
    EXPECT_TRUE(messages.startArguments().value(0).isEmpty());

    // A missing tool is not started and not reported.
    QFile::remove(dorsil);
    messages.clear();
    messages.answerNext(MessageService::Answer::Yes);
    EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::NotConnected);
    EXPECT_TRUE(messages.started().isEmpty());
    // The one message is the question itself; a second would mean that the missing tool had been
    // reported.
    EXPECT_EQ(messages.shown().size(), 1);
}

// The cause is shown, not the question about the database path, and the login stays.
TEST(ConnectDatabase, APasswordFileOthersMayReadIsRefusedWithItsModeNamed)
{
    ProgramRoot root;
    root.addDatabase();
    const QString dorsil = root.addProgram("Data/Dorsil");
    const QString passwordFile = root.write("Data/dbpassword", "gizli\n");
    // Read and write for the owner plus read for group and others add up to 0400 + 0200 + 0040 +
    // 0004 = 0644, the mode the message must name.
    QFile::setPermissions(passwordFile,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    TDmod dmod;
    ScriptedMessageService messages;
    EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::NotConnected);
    EXPECT_FALSE(dmod.isConnected());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_FALSE(messages.shown()[0].question);
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
    EXPECT_EQ(messages.shown()[0].caption, "Veri Tabanı Bağlantı Hatası");
    EXPECT_TRUE(messages.shown()[0].text.contains(passwordFile)) << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains("0644")) << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(messages.started().isEmpty());

    // This leaves 0600. Nothing else changes, so the connection that now succeeds ties the refusal
    // to the file's mode.
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
    messages.clear();
    EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::Connected);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(ConnectDatabase, ANewConnectionClosesTheOpenOne)
{
    ProgramRoot root;
    root.addDatabase();
    TDmod dmod;
    ScriptedMessageService messages;
    // Has to hold before going on: without an open connection the final check would prove nothing.
    ASSERT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::Connected);
    root.settings("[Database]\r\nPath=/yok/Tulvanex.gdb\r\n");
    EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::Quit);
    EXPECT_FALSE(dmod.isConnected());
}

// A settings file that is there but cannot be read is named with the account and why, not
// taken for a missing one that would open the database below the program folder.
TEST(ConnectDatabase, ASettingsFileThatCannotBeReadIsRefusedByName)
{
    for (const UnreadableSettings::Case& c : UnreadableSettings::cases) {
        SCOPED_TRACE(c.what);
        ProgramRoot root;
        root.addDatabase();
        const UnreadableSettings settings(root.file("Data/Settings.ini"), c.kind);
        if (!settings.isThere())
            continue;
        TDmod dmod;
        ScriptedMessageService messages;
        EXPECT_EQ(ConnectDatabase(dmod, messages, root.path()), ConnectResult::NotConnected);
        EXPECT_FALSE(dmod.isConnected());
        // Ends the test on failure, before the next line indexes the first message.
        ASSERT_TRUE(UnreadableSettings::refused(messages, root.file("Data/Settings.ini"), c));
        EXPECT_EQ(messages.shown()[0].caption, "Veri Tabanı Bağlantı Hatası");
    }
}

} // namespace

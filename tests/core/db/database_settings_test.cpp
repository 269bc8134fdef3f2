/*
 * Checks how the [Database] section of an ini file turns into the login path, the source of a
 * backup, the target of a restore and the user's connection choice. Login reads the finished Path,
 * while backup takes its database from Folder and its server from the separate keys. Writing a
 * choice stores those keys and the Path derived from them, so the last tests write a section and
 * read it back through the other functions.
 */
#include "core/db/database_settings.h"

#include <gtest/gtest.h>

#include "core/platform/ini_file.h"

namespace {

IniFile ini(const char* text)
{
    IniFile f;
    f.setText(QString::fromUtf8(text));
    return f;
}

TEST(DatabaseSettings, LoginPath)
{
    // A missing Path and an empty one count alike: both fall back to Data/Tulvanex.gdb below the
    // program root.
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini(""), "/opt/t"), "/opt/t/Data/Tulvanex.gdb");
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini("[Database]\nPath=\n"), "/opt/t"),
              "/opt/t/Data/Tulvanex.gdb");
    // Section and key are found whatever their case, and a path that names a server stays
    // unchanged even without a Serverstatus.
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini("[database]\npath=srv:/db/x.gdb\n"), "/opt/t"),
              "srv:/db/x.gdb");
    // This computer: a relative path lies below the program root, whichever separator it has.
    EXPECT_EQ(DatabaseSettings::loginConnectionString(
                  ini("[Database]\nServerstatus=0\nPath=Data\\Tulvanex.gdb\n"), "/opt/t"),
              "/opt/t/Data/Tulvanex.gdb");
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini("[Database]\nServerStatus=0\nPath=veri/a.gdb\n"),
                                                      "/opt/t"),
              "/opt/t/veri/a.gdb");
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini("[Database]\nServerStatus=0\nPath=/db/a.gdb\n"),
                                                      "/opt/t"),
              "/db/a.gdb");
    // A server's path is the server's business.
    EXPECT_EQ(DatabaseSettings::loginConnectionString(
                  ini("[Database]\nServerstatus=1\nPath=srv:Data\\Tulvanex.gdb\n"), "/opt/t"),
              "srv:Data\\Tulvanex.gdb");
}

// Protocol 1 means named pipes and 2 SPX; a missing one means TCP/IP. With ServerStatus=1 a
// missing Server becomes the name "SERVER", but the unknown protocol 9 drops the server altogether
// and both jobs go to this computer. A missing Folder gives the default database below the root,
// even for a server.
TEST(DatabaseSettings, ReadersDefaults)
{
    const struct {
        const char* text;
        const char* backupServer; // "" = this computer
        ServiceTarget::Protocol backupProtocol;
        const char* backupDatabase;
        const char* restoreServer;
    } cases[] = {
        // No ServerStatus: a server to the backup, this computer to the restore.
        {"", "SERVER", ServiceTarget::Protocol::TcpIp, "/r/Data/Tulvanex.gdb", ""},
        {"[Database]\nServerstatus=0\nFolder=/db/a.gdb\n", "", ServiceTarget::Protocol::TcpIp, "/db/a.gdb",
         ""},
        // A relative path: below the program root on this computer, unchanged for a server.
        {"[Database]\nServerstatus=0\nFolder=Data\\Tulvanex.gdb\n", "", ServiceTarget::Protocol::TcpIp,
         "/r/Data/Tulvanex.gdb", ""},
        {"[Database]\nServerstatus=1\nServer=S\nFolder=Data\\Tulvanex.gdb\n", "S",
         ServiceTarget::Protocol::TcpIp, "Data\\Tulvanex.gdb", "S"},
        {"[Database]\nServerstatus=1\nServer=DBSRV\nProtocol=2\nFolder=C:\\DB\\X.GDB\n", "DBSRV",
         ServiceTarget::Protocol::Spx, "C:\\DB\\X.GDB", "DBSRV"},
        {"[Database]\nServerStatus=1\nProtocol=1\n", "SERVER", ServiceTarget::Protocol::NamedPipes,
         "/r/Data/Tulvanex.gdb", "SERVER"},
        {"[Database]\nServerStatus=1\nProtocol=9\n", "", ServiceTarget::Protocol::TcpIp,
         "/r/Data/Tulvanex.gdb", ""},
    };
    for (const auto& c : cases) {
        const IniFile f = ini(c.text);
        const auto backup = DatabaseSettings::backupSource(f, "/r");
        // The ini text is printed on failure, as it is the only thing that tells one case from
        // another.
        EXPECT_EQ(backup.target.server, QString::fromUtf8(c.backupServer)) << c.text;
        EXPECT_EQ(backup.target.protocol, c.backupProtocol) << c.text;
        EXPECT_EQ(backup.database, QString::fromUtf8(c.backupDatabase)) << c.text;
        EXPECT_EQ(DatabaseSettings::restoreTarget(f).server, QString::fromUtf8(c.restoreServer)) << c.text;
    }
}

TEST(DatabaseSettings, PathForms)
{
    using DatabaseSettings::ConnectionChoice;
    const struct {
        // In order: folder, server, protocol number, and whether the database is on another
        // computer. Without that last flag the server and protocol are ignored.
        ConnectionChoice choice;
        const char* path;
    } cases[] = {
        {{"/srv/db/X.GDB", "DBSRV", 0, false}, "/srv/db/X.GDB"}, // this computer: the folder alone
        {{"", "DBSRV", 1, false}, ""},
        {{"/srv/db/X.GDB", "DBSRV", 0, true}, "DBSRV:/srv/db/X.GDB"},
        {{"C:\\DB\\X.GDB", "DBSRV", 1, true}, "\\\\DBSRV\\C:\\DB\\X.GDB"},
        {{"C:\\DB\\X.GDB", "DBSRV", 2, true}, "DBSRV@C:\\DB\\X.GDB"},
        {{"C:\\DB\\X.GDB", "DBSRV", -1, true}, "DBSRV:C:\\DB\\X.GDB"}, // nothing chosen: TCP/IP
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseSettings::connectionPath(c.choice), QString::fromUtf8(c.path)) << c.path;
}

TEST(DatabaseSettings, ConnectionChoiceRoundTripAndDefaults)
{
    // Without any keys the choice is this computer, whereas backupSource() takes the same empty
    // section to mean a server.
    const auto defaults = DatabaseSettings::connectionChoice(ini(""));
    EXPECT_EQ(defaults.folder, "");
    EXPECT_EQ(defaults.server, "");
    EXPECT_EQ(defaults.protocol, 0);
    EXPECT_FALSE(defaults.otherComputer);

    // The section and its two keys are spelled in another case than the writer uses, so the write
    // has to find and replace them.
    IniFile f = ini("[Other]\nKey=kept\n[DATABASE]\nSERVERSTATUS=1\npath=old\n");
    DatabaseSettings::writeConnectionChoice(f, {"C:\\DB\\X.GDB", "DBSRV", 2, true});
    const auto back = DatabaseSettings::connectionChoice(f);
    EXPECT_EQ(back.folder, "C:\\DB\\X.GDB");
    EXPECT_EQ(back.server, "DBSRV");
    EXPECT_EQ(back.protocol, 2);
    EXPECT_TRUE(back.otherComputer);
    // Path is put together from the other values: protocol 2 joins server and folder with "@".
    EXPECT_EQ(f.value("Database", "Path"), "DBSRV@C:\\DB\\X.GDB");
    EXPECT_EQ(f.value("Other", "Key"), "kept");
    // Two keys were there and Folder, Server and Protocol are new: 2 + 3 = 5. A larger number
    // would mean that an old spelling was left beside the new one.
    EXPECT_EQ(f.keys("Database").size(), 5);

    // A new file gets all five keys, booleans as "0" and "1".
    IniFile fresh;
    DatabaseSettings::writeConnectionChoice(fresh, {"", "", 0, false});
    // Comparing the whole text also fixes the order of the keys and the CRLF line ends.
    EXPECT_EQ(fresh.text(), "[Database]\r\nFolder=\r\nServer=\r\nProtocol=0\r\nServerstatus=0\r\nPath=\r\n");
}

TEST(DatabaseSettings, WrittenSectionSteersTheBackupAndRestore)
{
    IniFile local;
    DatabaseSettings::writeConnectionChoice(local, {"/db/a.gdb", "DBSRV", 0, false});
    // The name DBSRV is in the file, but Serverstatus=0 outweighs it.
    EXPECT_EQ(DatabaseSettings::backupSource(local, "/r").target.server, "");
    EXPECT_EQ(DatabaseSettings::backupSource(local, "/r").database, "/db/a.gdb");

    // Written "Serverstatus", read back as "ServerStatus".
    IniFile server;
    DatabaseSettings::writeConnectionChoice(server, {"/db/a.gdb", "DBSRV", 1, true});
    const auto source = DatabaseSettings::backupSource(server, "/r");
    EXPECT_EQ(source.target.server, "DBSRV");
    EXPECT_EQ(source.target.protocol, ServiceTarget::Protocol::NamedPipes);
    EXPECT_EQ(DatabaseSettings::restoreTarget(server).server, "DBSRV");
}

} // namespace

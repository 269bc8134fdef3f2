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
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini(""), "/opt/t"), "/opt/t/Data/Tulvanex.gdb");
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini("[Database]\nPath=\n"), "/opt/t"), "/opt/t/Data/Tulvanex.gdb");
    EXPECT_EQ(DatabaseSettings::loginConnectionString(ini("[database]\npath=srv:/db/x.gdb\n"), "/opt/t"), "srv:/db/x.gdb");
}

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
        {"[Database]\nServerstatus=0\nFolder=/db/a.gdb\n", "", ServiceTarget::Protocol::TcpIp, "/db/a.gdb", ""},
        {"[Database]\nServerstatus=1\nServer=DBSRV\nProtocol=2\nFolder=C:\\DB\\X.GDB\n", "DBSRV",
         ServiceTarget::Protocol::Spx, "C:\\DB\\X.GDB", "DBSRV"},
        {"[Database]\nServerStatus=1\nProtocol=1\n", "SERVER", ServiceTarget::Protocol::NamedPipes,
         "/r/Data/Tulvanex.gdb", "SERVER"},
        {"[Database]\nServerStatus=1\nProtocol=9\n", "SERVER", ServiceTarget::Protocol::TcpIp, "/r/Data/Tulvanex.gdb",
         "SERVER"},
    };
    for (const auto& c : cases) {
        const IniFile f = ini(c.text);
        const auto backup = DatabaseSettings::backupSource(f, "/r");
        EXPECT_EQ(backup.target.server, QString::fromUtf8(c.backupServer)) << c.text;
        EXPECT_EQ(backup.target.protocol, c.backupProtocol) << c.text;
        EXPECT_EQ(backup.database, QString::fromUtf8(c.backupDatabase)) << c.text;
        EXPECT_EQ(DatabaseSettings::restoreTarget(f).server, QString::fromUtf8(c.restoreServer)) << c.text;
    }
}

} // namespace

#pragma once

#include <QString>

#include <optional>

#include "core/db/db_error.h"
#include "core/db/services.h"
#include "core/platform/ini_file.h"

// The section "Database" of Data/Settings.ini as each of its readers sees it.
namespace DatabaseSettings {

// A settings file that is there but cannot be read (a folder of that name, a file this account
// may not read) is refused, never taken for a missing one: the defaults would send the program
// to another database or server.
class SettingsFileRefused : public DbError {
public:
    using DbError::DbError;
};

// <root>/Data/Settings.ini
QString settingsFile(const QString& programRoot);
// The sentence that refuses the file, naming it, the account and why; none when it can be read
// or is not there (a missing file means the defaults).
std::optional<QString> settingsFileRefusal(const QString& path);
// The file read; throws SettingsFileRefused with that sentence.
IniFile readSettingsFile(const QString& path);

// The main program's connection string: Path as it stands, or <root>/Data/Tulvanex.gdb when
// empty; with ServerStatus 0 a relative Path lies below the root.
QString loginConnectionString(const IniFile& settings, const QString& programRoot);

// What a backup (the main program at shut-down and the backup tool) works on.
struct BackupSource {
    ServiceTarget target; // empty server: this computer's engine
    QString database;     // Folder, or <root>/Data/Tulvanex.gdb when empty
};
// ServerStatus missing means a server ("SERVER" by TCP/IP unless set); a Protocol other
// than 0 to 2 means this computer's engine. On this computer a relative Folder lies below
// the root; a server's path is handed over unchanged.
BackupSource backupSource(const IniFile& settings, const QString& programRoot);

// Where the restore tool's engine runs: ServerStatus missing means this computer.
ServiceTarget restoreTarget(const IniFile& settings);

// The default database file below a program root.
QString defaultDatabaseFile(const QString& programRoot);

// A database file of this computer: a relative path, written with backslashes or not
// (Data\Tulvanex.gdb), lies below the program root; any other path stays as it is.
QString localDatabaseFile(const QString& path, const QString& programRoot);

// The section as the connection settings tool reads and writes it.
struct ConnectionChoice {
    QString folder;             // Folder: the database file as its engine sees it
    QString server;             // Server
    int protocol = 0;           // Protocol: 0 TCP/IP, 1 NetBeui, 2 SPX, -1 none chosen
    bool otherComputer = false; // Serverstatus
};
// Folder and Server empty, Serverstatus false and Protocol 0 when missing.
ConnectionChoice connectionChoice(const IniFile& settings);
// Writes all five keys; Path in the form of the choice.
void writeConnectionChoice(IniFile& settings, const ConnectionChoice& choice);
// The connection string of a choice: the folder alone for this computer, otherwise
// "server:folder", "\\server\folder" (NetBeui) or "server@folder" (SPX).
QString connectionPath(const ConnectionChoice& choice);

} // namespace DatabaseSettings

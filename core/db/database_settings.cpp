/*
 * Turns the settings section into connection strings and service targets, and writes it back.
 * readSettingsFile yields an IniFile of the kind the other functions take, and these fall back to
 * defaults for missing keys. The login reads Path, a ready-made connection string, while a backup
 * reads Folder and pairs it with the server and protocol from targetFor; writeConnectionChoice
 * therefore writes both forms from one choice.
 */
#include "core/db/database_settings.h"

#include <QDir>

#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"
#include "core/platform/unreadable_file.h"

namespace DatabaseSettings {

namespace {
const QString kSection = QStringLiteral("Database");

// A server by its protocol; a protocol other than 0 to 2 leaves the service on this
// computer's engine, as the service's own protocol stays local.
ServiceTarget targetFor(const IniFile& settings, int serverStatusDefault)
{
    ServiceTarget target;
    // The caller decides what a missing key means: -1 goes on to the server's protocol, 0 stays on
    // this computer.
    if (settings.intValue(kSection, QStringLiteral("ServerStatus"), serverStatusDefault) == 0)
        return target;
    switch (settings.intValue(kSection, QStringLiteral("Protocol"), 0)) {
    case 0:
        target.protocol = ServiceTarget::Protocol::TcpIp;
        break;
    case 1:
        target.protocol = ServiceTarget::Protocol::NamedPipes;
        break;
    case 2:
        target.protocol = ServiceTarget::Protocol::Spx;
        break;
    default:
        // Returns before the server is set, as an empty server name is what marks this computer's
        // engine.
        return target;
    }
    target.server = settings.value(kSection, QStringLiteral("Server"), QStringLiteral("SERVER"));
    return target;
}
} // namespace

QString settingsFile(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Data/Settings.ini"));
}

std::optional<QString> settingsFileRefusal(const QString& path)
{
    const std::optional<QString> why = UnreadableFile::refusal(path);
    if (!why)
        return std::nullopt;
    return QStringLiteral("Ayar dosyası %1 okunamadı: %2. Veri tabanının yeri bu dosyadadır; dosya, "
                          "programı çalıştıran hesabın okuyabileceği bir dosya olmalıdır.")
        .arg(QDir::toNativeSeparators(path), *why);
}

IniFile readSettingsFile(const QString& path)
{
    if (const std::optional<QString> refused = settingsFileRefusal(path))
        throw SettingsFileRefused(*refused);
    IniFile settings(path);
    // The file may have become unreadable since the check above, so the reason is asked for again;
    // when none is found, the general sentence is thrown.
    if (!settings.load())
        throw SettingsFileRefused(settingsFileRefusal(path).value_or(
            QStringLiteral("Ayar dosyası %1 okunamadı.").arg(QDir::toNativeSeparators(path))));
    return settings;
}

QString defaultDatabaseFile(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Data/Tulvanex.gdb"));
}

QString localDatabaseFile(const QString& path, const QString& programRoot)
{
    // Backslashes are turned only in a copy for the test: \dir\a.gdb is tested as /dir/a.gdb, and
    // a path that is not relative is returned as written.
    if (path.isEmpty() || !QDir::isRelativePath(QString(path).replace(u'\\', u'/')))
        return path;
    return ProgramPaths::below(programRoot, path);
}

QString loginConnectionString(const IniFile& settings, const QString& programRoot)
{
    const QString path = settings.value(kSection, QStringLiteral("Path"));
    if (path.isEmpty())
        return defaultDatabaseFile(programRoot);
    // Only a stored 0 places the path below the root; with the key missing, -1 leaves the path as
    // it stands, since it may name a server.
    if (settings.intValue(kSection, QStringLiteral("ServerStatus"), -1) == 0)
        return localDatabaseFile(path, programRoot);
    return path;
}

BackupSource backupSource(const IniFile& settings, const QString& programRoot)
{
    BackupSource source;
    source.target = targetFor(settings, -1);
    source.database = settings.value(kSection, QStringLiteral("Folder"));
    // Whether the file is local goes by the empty server name, which covers ServerStatus 0 as well
    // as a protocol outside 0 to 2.
    if (source.database.isEmpty())
        source.database = defaultDatabaseFile(programRoot);
    else if (source.target.server.isEmpty())
        source.database = localDatabaseFile(source.database, programRoot);
    return source;
}

ServiceTarget restoreTarget(const IniFile& settings)
{
    return targetFor(settings, 0);
}

ConnectionChoice connectionChoice(const IniFile& settings)
{
    // The values are taken as stored, without the fallback to SERVER or to the default database
    // file that a backup applies.
    ConnectionChoice choice;
    choice.folder = settings.value(kSection, QStringLiteral("Folder"));
    choice.server = settings.value(kSection, QStringLiteral("Server"));
    choice.otherComputer = settings.boolValue(kSection, QStringLiteral("serverstatus"), false);
    choice.protocol = settings.intValue(kSection, QStringLiteral("Protocol"), 0);
    return choice;
}

QString connectionPath(const ConnectionChoice& choice)
{
    if (!choice.otherComputer)
        return choice.folder;
    // A protocol other than 1 and 2, -1 included, gives the TCP/IP form. With server SRV and
    // folder C:\D\a.gdb the results are \\SRV\C:\D\a.gdb for 1, SRV@C:\D\a.gdb for 2 and
    // SRV:C:\D\a.gdb otherwise.
    switch (choice.protocol) {
    case 1:
        return QStringLiteral("\\\\") + choice.server + u'\\' + choice.folder;
    case 2:
        return choice.server + u'@' + choice.folder;
    default:
        return choice.server + u':' + choice.folder;
    }
}

void writeConnectionChoice(IniFile& settings, const ConnectionChoice& choice)
{
    // Server and Protocol are written for a choice of this computer too, so connectionChoice finds
    // them again when the user goes back to a server.
    settings.setValue(kSection, QStringLiteral("Folder"), choice.folder);
    settings.setValue(kSection, QStringLiteral("Server"), choice.server);
    settings.setInt(kSection, QStringLiteral("Protocol"), choice.protocol);
    // The order of the keys in a new file: Path before Serverstatus for a server only.
    if (choice.otherComputer) {
        settings.setValue(kSection, QStringLiteral("Path"), connectionPath(choice));
        settings.setValue(kSection, QStringLiteral("Serverstatus"), QStringLiteral("1"));
    } else {
        settings.setValue(kSection, QStringLiteral("Serverstatus"), QStringLiteral("0"));
        settings.setValue(kSection, QStringLiteral("Path"), connectionPath(choice));
    }
}

} // namespace DatabaseSettings

/*
 * Runs one backup with the source named in the settings file, and words a failure for the user.
 * Whether the source has a server decides which of two ways the file is written.
 */
#include "tools/yedekle/backup_run.h"

#include "core/data/db_error_message.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/services.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

QStringList runBackup(const QString& programRoot, const QString& backupFile)
{
    const IniFile settings = DatabaseSettings::readSettingsFile(DatabaseSettings::settingsFile(programRoot));
    DatabaseSettings::BackupSource source = DatabaseSettings::backupSource(settings, programRoot);
    // The login is set here whatever the settings gave. A refused password file throws before the
    // engine is asked for anything.
    source.target.user = QStringLiteral("sysdba");
    source.target.password = FirebirdClient::administratorPassword(programRoot);
    const BackupOptions options{.noGarbageCollection = true};
    // A server writes in its own file system, where no file of ours can be renamed.
    if (!source.target.server.isEmpty())
        return backupDatabase(source.target, source.database, backupFile, options);
    return backupIntoReplacedFile(source.target, source.database, backupFile, options);
}

QString backupFailureText(const DbError& error)
{
    // A full disk is left out here, so it is not reported as a wrong path.
    if (error.isBackupFileUnwritable() && !error.isDiskFull())
        return QStringLiteral("Girmiş olduğunuz yol yanlış. Lütfen yolu düzeltiniz.");
    return dbErrorMessage(error, QString()).text;
}

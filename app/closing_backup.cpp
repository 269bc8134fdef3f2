/*
 * Works out what the closing backup reads and where it writes, then runs it. closingBackup() turns
 * the settings into a ClosingBackup, runClosingBackup() carries it out and noClosingBackupText()
 * words a failure for the user. An empty server name in the target decides both the file's place
 * and the way the backup is made.
 */
#include "app/closing_backup.h"

#include "core/data/db_error_message.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/services.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

namespace {

// The folder of a path as the server writes it, with its own separator.
QString serverFolderOf(const QString& path)
{
    // The last separator of either kind counts: "C:\Data\a.gdb" gives "C:\Data\", and a name
    // without a separator gives an empty folder.
    const qsizetype at = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return at < 0 ? QString() : path.left(at + 1);
}

} // namespace

QString closingBackupFileName(const QDate& today)
{
    // Day and month keep their leading zeros, and a second closing on the same day yields the same
    // name.
    return u'_' + today.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".gbk");
}

ClosingBackup closingBackup(const IniFile& settings, const QString& programRoot, const QDate& today,
                            const QString& administratorPassword)
{
    const DatabaseSettings::BackupSource source = DatabaseSettings::backupSource(settings, programRoot);
    ClosingBackup backup;
    backup.target = source.target;
    backup.database = source.database;
    backup.target.user = QStringLiteral("SYSDBA");
    backup.target.password = administratorPassword;
    backup.serverByDefault = !settings.hasKey(QStringLiteral("Database"), QStringLiteral("ServerStatus"));

    const QString name = closingBackupFileName(today);
    // onThisComputer() looks at backup.target, so the target has to be filled before this choice.
    backup.backupFile = backup.onThisComputer()
                            ? ProgramPaths::below(programRoot, QStringLiteral("Temp/") + name)
                            : serverFolderOf(backup.database) + name;
    return backup;
}

QString noClosingBackupText(const DbError& error)
{
    return QStringLiteral("Kapanış yedeği alınmadı.\n\n") + dbErrorMessage(error, QString()).text;
}

void runClosingBackup(const ClosingBackup& backup)
{
    try {
        if (backup.onThisComputer())
            backupIntoReplacedFile(backup.target, backup.database, backup.backupFile);
        else
            backupDatabase(backup.target, backup.database, backup.backupFile);
    } catch (const DbError& e) {
        // With ServerStatus present the engine's error passes on unchanged; only an assumed server
        // gets the longer explanation.
        if (!backup.serverByDefault)
            throw;
        throw DbError(
            QStringLiteral("Data/Settings.ini dosyasının Database bölümünde ServerStatus yok: bu, veri "
                           "tabanının %1 sunucusunda olduğu anlamına gelir. Veri tabanı bu "
                           "bilgisayardaysa bağlantı ayarlarını Dorsil ile kaydediniz.\n\n%2")
                .arg(backup.target.server, dbErrorMessage(e, QString()).text));
    }
}

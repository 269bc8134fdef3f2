#include "app/closing_backup.h"

#include "core/db/database_settings.h"
#include "core/db/services.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

namespace {

// The folder of a path as the server writes it, with its own separator.
QString serverFolderOf(const QString& path)
{
    const qsizetype at = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return at < 0 ? QString() : path.left(at + 1);
}

} // namespace

QString closingBackupFileName(const QDate& today)
{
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

    const QString name = closingBackupFileName(today);
    backup.backupFile = backup.onThisComputer()
                            ? ProgramPaths::below(programRoot, QStringLiteral("Temp/") + name)
                            : serverFolderOf(backup.database) + name;
    return backup;
}

void runClosingBackup(const ClosingBackup& backup)
{
    if (!backup.onThisComputer()) {
        backupDatabase(backup.target, backup.database, backup.backupFile);
        return;
    }
    backupIntoReplacedFile(backup.target, backup.database, backup.backupFile);
}

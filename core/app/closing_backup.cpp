/*
 * Works out where a dated database backup goes and then makes it. closingBackup() fills a
 * ClosingBackup from the settings without touching the database, and runClosingBackup() carries it
 * out. Where the database server runs decides both the folder and whether a temporary work file is
 * used.
 */
#include "core/app/closing_backup.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

namespace {

// The folder of a path as the server writes it, with its own separator.
QString serverFolderOf(const QString& path)
{
    // The later of the two separators counts, so "C:\data/x.fdb" gives "C:\data/"; a path with
    // neither gives an empty folder and leaves the bare file name.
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

QString ClosingBackup::workFile() const
{
    return onThisComputer() ? backupFile + QStringLiteral(".tmp") : backupFile;
}

void runClosingBackup(const ClosingBackup& backup)
{
    // The rename below acts on this computer's file system, so a server elsewhere is given the
    // final name directly.
    if (!backup.onThisComputer()) {
        backupDatabase(backup.target, backup.database, backup.backupFile);
        return;
    }
    const QString work = backup.workFile();
    QFile::remove(work);
    try {
        backupDatabase(backup.target, backup.database, work);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    std::error_code error;
    // The final name appears only once the backup is complete; until then a backup made earlier
    // the same day stays as it was.
    std::filesystem::rename(QFile::encodeName(work).toStdString(),
                            QFile::encodeName(backup.backupFile).toStdString(), error);
    if (error)
        throw DbError(backup.backupFile + QStringLiteral(": ") + QString::fromStdString(error.message()));
}

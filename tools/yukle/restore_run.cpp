#include "tools/yukle/restore_run.h"

#include <QDir>

#include "core/db/database_settings.h"
#include "core/db/firebird_client.h"
#include "core/db/services.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

QString restoreTargetFile(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".gdb"));
}

QString replaceQuestion(const QString& name)
{
    return QStringLiteral("Belirtilen Konumda \"") + name + QStringLiteral(".gdb \"") +
           QStringLiteral(" adlı dosya var. Devam ederseniz eski dosya silinecek ve yerine yenisi eklenecek. "
                          "Devam etmek istiyormusunuz ?");
}

QStringList runRestore(const QString& programRoot, const QString& backupFile, const QString& database,
                       int pageSize)
{
    IniFile settings(ProgramPaths::below(programRoot, QStringLiteral("Data/Settings.ini")));
    settings.load();
    ServiceTarget target = DatabaseSettings::restoreTarget(settings);
    target.user = QStringLiteral("sysdba");
    target.password = FirebirdClient::administratorPassword(programRoot);
    return restoreDatabase(target, backupFile, database,
                           RestoreOptions{.replace = true, .pageSize = pageSize});
}

QStringList engineNotes(const QStringList& lines)
{
    QStringList notes;
    for (const QString& line : lines) {
        if (line.contains(QStringLiteral("page size"), Qt::CaseInsensitive) &&
            line.contains(QStringLiteral("rounded"), Qt::CaseInsensitive))
            notes << line.trimmed();
    }
    return notes;
}

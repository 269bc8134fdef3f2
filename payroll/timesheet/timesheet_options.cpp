/*
 * Loads the settings file anew at each call and reads one key as a number, then as a flag; either
 * can turn the recount on.
 */
#include "payroll/timesheet/timesheet_options.h"

#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

bool readRecountOption(const QString& programRoot)
{
    IniFile settings(ProgramPaths::below(programRoot, QStringLiteral("Data/Settings.ini")));
    settings.load();
    const QString section = QStringLiteral("Options");
    const QString key = QStringLiteral("EksikHesaplama");
    return settings.intValue(section, key, 0) != 0 || settings.boolValue(section, key, false);
}

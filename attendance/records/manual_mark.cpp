/*
 * Reads the mark for typed times afresh from the settings file at each call and cuts the value
 * down to its first character.
 */
#include "attendance/records/manual_mark.h"

#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

QString readManualMark(const QString& programRoot)
{
    IniFile settings(ProgramPaths::below(programRoot, QStringLiteral("Data/Settings.ini")));
    settings.load();
    const QString value =
        settings.value(QStringLiteral("ManuelIO"), QStringLiteral("MenulCharecter"), QStringLiteral("E"));
    if (value.isEmpty() || value.at(0).isSpace())
        return {};
    return value.left(1);
}

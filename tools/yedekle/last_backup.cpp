/*
 * Keeps the time of the last backup as readable text in the settings file, which is shown again as
 * it was stored.
 */
#include "tools/yedekle/last_backup.h"

#include "core/platform/ini_file.h"
#include "core/platform/turkish_format.h"

namespace LastBackup {

namespace {
const QString kSection = QStringLiteral("Backup");
const QString kKey = QStringLiteral("LoadDateTime");
} // namespace

QString text(const QDateTime& when)
{
    return TurkishFormat::longDate(when.date()) + u' ' +
           TurkishFormat::locale().toString(when.time(), QStringLiteral("HH:mm:ss"));
}

QString read(const QString& settingsPath)
{
    IniFile ini(settingsPath);
    ini.load();
    return ini.value(kSection, kKey);
}

bool write(const QString& settingsPath, const QDateTime& when)
{
    IniFile ini(settingsPath);
    // Loading first keeps the file's other sections, and a file that cannot be loaded is left as
    // it is.
    if (!ini.load())
        return false;
    ini.setValue(kSection, kKey, text(when));
    return ini.save();
}

} // namespace LastBackup

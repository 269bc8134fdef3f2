#pragma once

#include <QDateTime>
#include <QString>

// The time of the last backup, LoadDateTime of the section Backup of Settings.ini.
namespace LastBackup {

// "15 Aralık 2026 Salı 14:30:12"
QString text(const QDateTime& when);

// Empty when the file or the key is missing.
QString read(const QString& settingsPath);
// False when the file could not be written.
bool write(const QString& settingsPath, const QDateTime& when);

} // namespace LastBackup

#pragma once

#include <QString>
#include <QStringList>

// Backs up the database named in <root>/Data/Settings.ini into the file, through the
// engine's backup service as sysdba, without garbage collection. Returns when the
// engine has finished; a failure throws DbError.
QStringList runBackup(const QString& programRoot, const QString& backupFile);

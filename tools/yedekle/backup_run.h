#pragma once

#include <QString>
#include <QStringList>

class DbError;

// Backs up the database named in <root>/Data/Settings.ini into the file, through the
// engine's backup service as sysdba, without garbage collection. Returns when the
// engine has finished; a failure throws DbError. On this computer the engine writes
// under a temporary name that replaces the file only when the backup is complete; a
// server writes the file in its own file system, straight under its name.
QStringList runBackup(const QString& programRoot, const QString& backupFile);

// What yedekle tells of a backup that failed: a file it cannot open where it was told to write
// it is a wrong path, as it has always said; a full disk and any other failure say what
// happened, with the engine's text.
QString backupFailureText(const DbError& error);

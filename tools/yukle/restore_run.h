#pragma once

#include <QString>
#include <QStringList>

// <folder>/<name>.gdb, the database file a restore writes.
QString restoreTargetFile(const QString& folder, const QString& name);

// The question asked before an existing database file is replaced.
QString replaceQuestion(const QString& name);

// Restores the backup file into the database file (replacing it, with the page size)
// through the engine's restore service as sysdba, on the engine that
// <root>/Data/Settings.ini names. Returns the engine's lines when it has finished;
// a failure throws DbError.
QStringList runRestore(const QString& programRoot, const QString& backupFile, const QString& database,
                       int pageSize);

// The engine's notes among its lines that the user should read, such as a page size
// it rounded up.
QStringList engineNotes(const QStringList& lines);

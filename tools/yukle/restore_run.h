#pragma once

#include <QString>

#include <chrono>

#include "core/db/services.h"

// <folder>/<name>.gdb, the database file a restore writes.
QString restoreTargetFile(const QString& folder, const QString& name);

// The question asked before an existing database file is replaced.
QString replaceQuestion(const QString& name);

// Restores the backup file into the database file with the page size, through the
// engine's restore service as sysdba, on the engine that <root>/Data/Settings.ini names.
// An existing database file is replaced only by a complete restore: on this computer the
// engine writes under a temporary name that takes the file's place at the end; a server
// first restores a trial copy beside it. A database another program holds open is
// refused by the engine. Returns when the engine has finished; a failure throws DbError.
RestoreReport runRestore(const QString& programRoot, const QString& backupFile, const QString& database,
                         int pageSize);

// Drops the trial copy a failed restore left on a server. A server that has not yet let go
// of it refuses the drop while it is in use: the drop is tried again until the limit. A copy
// that was never made, or that cannot be dropped, is passed over.
void dropTrialCopy(const ServiceTarget& target, const QString& trial,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));

// What to tell when the engine took another page size than the one asked for (Firebird 3
// takes none below 4096 bytes); empty when it took the one asked for.
QString pageSizeNote(int asked, int restored);

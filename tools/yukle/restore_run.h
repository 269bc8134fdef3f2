#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

#include "core/db/services.h"

// <folder>/<name>.gdb, the database file a restore writes.
QString restoreTargetFile(const QString& folder, const QString& name);

// What a restore says when other programs (the texts given) hold the database it would replace.
QString databaseInUseText(const QString& database, const QStringList& holders);

// The question asked before an existing database file is replaced.
QString replaceQuestion(const QString& name);

// Restores the backup file into the database file with the page size, through the
// engine's restore service as sysdba, on the engine that <root>/Data/Settings.ini names.
// An existing database file is replaced only by a complete restore: on this computer the
// engine writes under a temporary name that takes the file's place in one rename at the end,
// after a look at the engine's attachments found no other program on the old database (else
// DbError with databaseInUseText); on a server the same look comes first, then a trial copy
// is restored beside the database, and only then is the database itself replaced. Returns when
// the engine has finished; a failure throws DbError.
RestoreReport runRestore(const QString& programRoot, const QString& backupFile, const QString& database,
                         int pageSize);

// Drops the trial copy a failed restore left on a server. A server that has not yet let go
// of it refuses the drop while it is in use, or while it holds the copy the restore left shut
// down: the drop is tried again until the limit. A copy that was never made, or that cannot be
// dropped, is passed over.
void dropTrialCopy(const ServiceTarget& target, const QString& trial,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));
// Runs each time the server refused the drop and it is to be tried again: a test lets go there.
extern std::function<void()> dropTrialCopyRefused;

// What to tell when the engine took another page size than the one asked for (Firebird 3
// takes none below 4096 bytes); empty when it took the one asked for.
QString pageSizeNote(int asked, int restored);

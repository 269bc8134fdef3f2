#pragma once

#include <QString>
#include <QStringList>

#include "core/db/db_error.h"

// The engine's backup and restore services. A failure throws DbError with the engine's text.

// Where the service manager runs: the local engine (empty server) or a server host.
struct ServiceTarget {
    enum class Protocol { TcpIp = 0, NamedPipes = 1, Spx = 2 };

    QString server; // empty: the engine of this computer
    Protocol protocol = Protocol::TcpIp;
    QString user = QStringLiteral("SYSDBA");
    QString password;

    // "service_mgr", "host:service_mgr", "\\host\service_mgr" or "host@service_mgr".
    QString serviceManagerName() const;
    // A database of this engine as a connection names it: the path alone on this computer,
    // otherwise in the form of the protocol ("host:path" by TCP/IP).
    QString databaseName(const QString& path) const;
};

// The service manager of a server could not be reached (no answer, no such host): nothing was
// started. Told as such, not as a connection that was lost.
class ServerUnreachable : public DbError {
public:
    using DbError::DbError;
};

struct BackupOptions {
    bool noGarbageCollection = true;
};

struct RestoreOptions {
    bool replace = true; // an existing database file is replaced
    int pageSize = 0;    // 0: the engine's default
};

struct RestoreReport {
    QStringList lines; // what the engine wrote
    int pageSize = 0;  // of the restored database (the engine takes none below 4096)
};

// Both wait until the engine has finished the job; a server that cannot be reached throws
// ServerUnreachable. The engine's status decides: a failed
// job fails the service's query, and a restore it ended early (a backup file cut short)
// leaves the new database shut down, which only a finished restore brings online.
QStringList backupDatabase(const ServiceTarget& target, const QString& database, const QString& backupFile,
                           const BackupOptions& options = {});
RestoreReport restoreDatabase(const ServiceTarget& target, const QString& backupFile, const QString& database,
                              const RestoreOptions& options = {});

// A backup by this computer's engine that replaces the file only when complete: the engine
// writes a work file beside it, made beforehand with the database file's mode (at most owner
// and group, as a backup holds all of its data), which is put on the disk, renamed over the
// file and the rename put on the disk (core/platform/replaced_file.h).
QStringList backupIntoReplacedFile(const ServiceTarget& target, const QString& database,
                                   const QString& backupFile, const BackupOptions& options = {});

#pragma once

#include <QString>
#include <QStringList>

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
};

struct BackupOptions {
    bool noGarbageCollection = true;
};

struct RestoreOptions {
    bool replace = true; // an existing database file is replaced
    int pageSize = 0;    // 0: the engine's default
};

// Both wait until the engine has finished the job and answer the lines it wrote
// (the restore's notes, such as a page size the engine rounded up, are among them).
QStringList backupDatabase(const ServiceTarget& target, const QString& database, const QString& backupFile,
                           const BackupOptions& options = {});
QStringList restoreDatabase(const ServiceTarget& target, const QString& backupFile, const QString& database,
                            const RestoreOptions& options = {});

#pragma once

#include <QString>

#include "core/db/db_error.h"

// Set-up of the engine's client library shared by every program of the suite.
namespace FirebirdClient {

// Lays out <programRoot>/firebird/ (a firebird.conf with ServerMode = Classic and
// links to the system's engine files) and points the FIREBIRD environment variable
// at it, so that every process on this machine can open the same local file at once;
// FIREBIRD_LOCK points at the lock folder below. Must run before the client library is
// first used; later calls do nothing.
void prepareEmbeddedEngine(const QString& programRoot);

// <programRoot>/firebird-lock: the engine's lock files, shared by every program of the
// suite (and by Firebird's own tools run with the same FIREBIRD and FIREBIRD_LOCK).
QString lockFolder(const QString& programRoot);

// A password file that others than its owner may read or change, or that is there but cannot
// be read: refused, with a text that names the file and why. A DbError, so that whatever
// reports a failed connection reports this one too.
class PasswordFileRefused : public DbError {
public:
    using DbError::DbError;
};

// The database administrator password: TULVANEX_DB_PASSWORD, else the first line of
// <programRoot>/Data/dbpassword, else (only when there is no such file) the default. Throws
// PasswordFileRefused when the file is open to others or cannot be read.
QString administratorPassword(const QString& programRoot);
QString administratorUser();

} // namespace FirebirdClient

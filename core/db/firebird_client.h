#pragma once

#include <QString>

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

// The database administrator password: TULVANEX_DB_PASSWORD, else the first line of
// <programRoot>/Data/dbpassword when only its owner may read it, else the default.
QString administratorPassword(const QString& programRoot);
QString administratorUser();

} // namespace FirebirdClient

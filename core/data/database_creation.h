#pragma once

#include <QString>

#include "core/db/options.h"

// Creates a new suite database: the schema, its first rows and the administrator's
// user row with every right. The password is stored only as a hash.
void createSuiteDatabase(const QString& path, const ConnectOptions& login, const QString& administratorName,
                         const QString& administratorPassword);

// The same into a file that must not exist yet: the database is made under a temporary
// name beside it and takes the name only when complete, so a failure leaves no half-made
// file that the next attempt would refuse.
void createSuiteDatabaseFile(const QString& path, const ConnectOptions& login,
                             const QString& administratorName, const QString& administratorPassword);

// After the installation's own database (<root>/Data/Tulvanex.gdb) was made: when
// <root>/Data/Settings.ini does not exist, writes its Database section for this computer
// (ServerStatus 0, Folder and Path the file) as the connection settings tool does.
// True when the file was written.
bool writeInstallationSettings(const QString& programRoot, const QString& path);

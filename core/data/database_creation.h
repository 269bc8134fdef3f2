#pragma once

#include <QString>

#include "core/db/options.h"

// Creates a new suite database: the schema, its first rows and the administrator's
// user row with every right. The password is stored only as a hash.
void createSuiteDatabase(const QString& path, const ConnectOptions& login, const QString& administratorName,
                         const QString& administratorPassword);

#pragma once

#include <QString>

#include "core/db/database_settings.h"

// The database the connection test attaches to: the Path form for another computer;
// for this computer the database field, or Tulvanex.gdb in the tool's own folder when empty.
QString testDatabaseName(const DatabaseSettings::ConnectionChoice& choice, const QString& toolFolder);

// Attaches as sysdba and lets go again; false on any failure, whose text is not kept.
bool connectionWorks(const QString& databaseName, const QString& password);

#pragma once

#include <QString>

#include "core/db/database_settings.h"

// The database the connection test attaches to: the Path form for another computer;
// for this computer the database field (a relative one below the program root, as the
// main program opens it), or Tulvanex.gdb in the tool's own folder <root>/Data when empty.
QString testDatabaseName(const DatabaseSettings::ConnectionChoice& choice, const QString& programRoot);

// Attaches as sysdba and lets go again; false on any failure, whose text is not kept.
bool connectionWorks(const QString& databaseName, const QString& password);

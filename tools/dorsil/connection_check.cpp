/*
 * Works out which database a connection choice means and tries whether it can be opened.
 */
#include "tools/dorsil/connection_check.h"

#include "core/db/database.h"
#include "core/db/db_error.h"

QString testDatabaseName(const DatabaseSettings::ConnectionChoice& choice, const QString& programRoot)
{
    // Another computer comes first, so a folder counts only for this one; with neither, the
    // program's default database is taken.
    if (choice.otherComputer)
        return DatabaseSettings::connectionPath(choice);
    if (!choice.folder.isEmpty())
        return DatabaseSettings::localDatabaseFile(choice.folder, programRoot);
    return DatabaseSettings::defaultDatabaseFile(programRoot);
}

bool connectionWorks(const QString& databaseName, const QString& password)
{
    try {
        const Database db(databaseName, ConnectOptions()
                                            .user(QStringLiteral("sysdba"))
                                            .password(password)
                                            .charSet(QStringLiteral("WIN1254"))
                                            .dialect(3));
        return true;
    } catch (const DbError&) {
        // Any DbError gives the same false, whatever the cause; a successful trial connection
        // closes on return.
        return false;
    }
}

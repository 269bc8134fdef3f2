// A program of the suite in miniature that restores a backup file the way the restore
// tool does, with standard input as its caller gave it:
//
//   tulvanex-restore-backup <program root> <backup file> <database file>
//
// Prints "restored" or the engine's message.
#include <QCoreApplication>

#include <cstdio>

#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/services.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    FirebirdClient::prepareEmbeddedEngine(QString::fromLocal8Bit(argv[1]));
    try {
        restoreDatabase(ServiceTarget(), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        std::puts("restored");
        return 0;
    } catch (const DbError& e) {
        std::puts(qPrintable(e.message()));
        return 1;
    }
}

// A second program of the suite in miniature: sets the engine up for a program root,
// opens (or creates) a database, says "ready" and holds it until its standard input ends.
//
//   tulvanex-hold-database <program root> <database file>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    // The engine set-up takes standard input away; the parent's end of it says when to stop.
    const int parent = ::dup(STDIN_FILENO);
    FirebirdClient::prepareEmbeddedEngine(QString::fromLocal8Bit(argv[1]));
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        Database db = QFileInfo::exists(path) ? Database(path, ConnectOptions()) : Database::create(path, {});
        std::puts("ready");
        std::fflush(stdout);
        char byte;
        while (::read(parent, &byte, 1) > 0) {
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

// Creates a new, empty suite database with its administrator account.
//
//   tulvanex-createdb <database file> [--admin NAME] [--password PASSWORD]
//
// Without --password a password is generated and printed once; only its hash is stored.
// The database is made under a temporary name and takes its own only when complete. When it
// is the installation's own (<root>/Data/Tulvanex.gdb, the tool living in <root>/tools) and
// Data/Settings.ini is missing, the Database section for this computer is written there.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "core/data/administrator_account.h"
#include "core/data/database_creation.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/platform/program_paths.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates a new Tulvanex database."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file to create."));
    QCommandLineOption adminOption(QStringLiteral("admin"), QStringLiteral("Administrator account name."),
                                   QStringLiteral("name"), administratorAccountName());
    QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Administrator password."),
                                      QStringLiteral("password"));
    parser.addOption(adminOption);
    parser.addOption(passwordOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QString path = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "%s already exists.\n", qPrintable(path));
        return 1;
    }
    // Installed in <root>/tools: the engine set-up and its lock folder are the suite's.
    const QString root = ProgramPaths::rootAboveProgram();
    FirebirdClient::prepareEmbeddedEngine(root);
    QDir().mkpath(QFileInfo(path).absolutePath());

    const QString admin = parser.value(adminOption);
    const bool generated = !parser.isSet(passwordOption);
    const QString password = generated ? generatedAdministratorPassword() : parser.value(passwordOption);
    try {
        createSuiteDatabaseFile(path,
                                ConnectOptions()
                                    .user(FirebirdClient::administratorUser())
                                    .password(FirebirdClient::administratorPassword(root)),
                                admin, password);
    } catch (const DbError& e) {
        std::fprintf(stderr, "The database could not be created: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("Created %s\n", qPrintable(path));
    if (writeInstallationSettings(root, path))
        std::printf("Wrote the Database section of %s for this computer\n",
                    qPrintable(QDir(root).filePath(QStringLiteral("Data/Settings.ini"))));
    if (generated)
        std::printf("Administrator %s, password %s (shown only now; change it after the first login)\n",
                    qPrintable(admin), qPrintable(password));
    return 0;
}

// Creates a new, empty suite database with its administrator account.
//
//   tulvanex-createdb <database file> [--admin NAME] [--password PASSWORD]
//
// Without --password a password is generated and printed once; only its hash is stored.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

#include "core/data/administrator_account.h"
#include "core/data/database_creation.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"

namespace {
QString generatedPassword()
{
    // Letters and digits that cannot be mistaken for one another.
    const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY3469");
    QString out;
    for (int i = 0; i < 10; ++i)
        out += alphabet[int(QRandomGenerator::system()->bounded(alphabet.size()))];
    return out;
}
} // namespace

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
    // The program root is the folder above Data/ when the file goes there, else the file's folder.
    QDir root = QFileInfo(path).absoluteDir();
    if (root.dirName() == QLatin1String("Data"))
        root.cdUp();
    FirebirdClient::prepareEmbeddedEngine(root.absolutePath());
    QDir().mkpath(QFileInfo(path).absolutePath());

    const QString admin = parser.value(adminOption);
    const bool generated = !parser.isSet(passwordOption);
    const QString password = generated ? generatedPassword() : parser.value(passwordOption);
    try {
        createSuiteDatabase(path,
                            ConnectOptions()
                                .user(FirebirdClient::administratorUser())
                                .password(FirebirdClient::administratorPassword(root.absolutePath())),
                            admin, password);
    } catch (const DbError& e) {
        std::fprintf(stderr, "The database could not be created: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("Created %s\n", qPrintable(path));
    if (generated)
        std::printf("Administrator %s, password %s (shown only now; change it after the first login)\n",
                    qPrintable(admin), qPrintable(password));
    return 0;
}

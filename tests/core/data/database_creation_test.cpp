#include "core/data/database_creation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "core/platform/ini_file.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/temp_folder.h"

namespace {

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(DatabaseCreation, AFailureHalfwayLeavesNoFileAndTheNextAttemptSucceeds)
{
    useEmbeddedEngine();
    TempFolder root;
    QDir(root.path()).mkpath("Data");
    const QString path = root.file("Data/Tulvanex.gdb");
    const ConnectOptions login = ConnectOptions().user("SYSDBA");

    // An account name longer than its column fails after the schema was made.
    EXPECT_THROW(createSuiteDatabaseFile(path, login, "UZUN-BIR-HESAP-ADI", "sifre"), DbError);
    EXPECT_TRUE(filesIn(root.file("Data")).isEmpty()) << filesIn(root.file("Data")).join(' ').toStdString();

    createSuiteDatabaseFile(path, login, "KEPLA", "sifre");
    EXPECT_EQ(filesIn(root.file("Data")), QStringList{"Tulvanex.gdb"});
    Database db(path, login);
    Transaction tx(db, TransactionOptions::readOnly());
    EXPECT_EQ(Sql::scalar(tx, "select KAD from KULLANICI").toString(), "KEPLA");
}

TEST(DatabaseCreation, TheInstallationsDatabaseGetsTheSettingsOfThisComputer)
{
    TempFolder root;
    QDir(root.path()).mkpath("Data");
    const QString own = root.file("Data/Tulvanex.gdb");
    const QString settingsFile = root.file("Data/Settings.ini");

    EXPECT_FALSE(writeInstallationSettings(root.path(), root.file("Data/Baska.gdb")));
    EXPECT_FALSE(writeInstallationSettings(root.path(), root.file("Tulvanex.gdb")));
    EXPECT_FALSE(QFile::exists(settingsFile));

    ASSERT_TRUE(writeInstallationSettings(root.path(), own));
    IniFile settings(settingsFile);
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.value("Database", "ServerStatus"), "0");
    EXPECT_EQ(settings.value("Database", "Folder"), own);
    EXPECT_EQ(settings.value("Database", "Path"), own);
    // The login and the closing backup then use this computer's engine on that file.
    EXPECT_EQ(DatabaseSettings::loginConnectionString(settings, root.path()), own);
    const auto backup = DatabaseSettings::backupSource(settings, root.path());
    EXPECT_TRUE(backup.target.server.isEmpty());
    EXPECT_EQ(backup.database, own);

    // A settings file that exists is the administrator's: it stays as it is.
    root.write("Data/Settings.ini", "[Backup]\r\nLoadDateTime=eski\r\n");
    EXPECT_FALSE(writeInstallationSettings(root.path(), own));
    EXPECT_EQ(root.read("Data/Settings.ini"), "[Backup]\r\nLoadDateTime=eski\r\n");
}

// The creation program itself, installed in a fresh program folder, run as the start
// script runs it.
TEST(DatabaseCreation, TheProgramMakesAFreshInstallationReady)
{
    TempFolder root;
    QDir(root.path()).mkpath("tools");
    const QString program = root.file("tools/tulvanex-createdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TULVANEX_CREATEDB), program));
    const QString database = root.file("Data/Tulvanex.gdb");

    QProcess run;
    run.start(program, {database, "--password", "ilk-sifre"});
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(filesIn(root.file("Data")), (QStringList{"Settings.ini", "Tulvanex.gdb"}));
    IniFile settings(root.file("Data/Settings.ini"));
    settings.load();
    EXPECT_EQ(settings.intValue("Database", "ServerStatus", -1), 0);
    EXPECT_EQ(settings.value("Database", "Folder"), database);
    // The engine of the installation locked in the installation's own folder.
    EXPECT_TRUE(QFileInfo::exists(FirebirdClient::lockFolder(root.path()) + "/fb_init"));

    // A second run refuses the existing file and leaves everything as it was.
    const QByteArray before = root.read("Data/Tulvanex.gdb");
    run.start(program, {database, "--password", "ikinci"});
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_EQ(root.read("Data/Tulvanex.gdb"), before);
}

} // namespace

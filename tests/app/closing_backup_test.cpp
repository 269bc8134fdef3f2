/*
 * Checks how the closing backup derives its target from the settings and what running it does to
 * the day's file. The first two tests only compare derived names and paths and need no database.
 * The last two run the backup against a temporary program folder, with a file of the day already
 * in Temp, and then look at that folder: success must replace the file, failure must leave it as
 * it was.
 */
#include "app/closing_backup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/platform/ini_file.h"
#include "tests/app/program_root.h"

namespace {

TEST(ClosingBackup, TargetFromTheDatabaseSection)
{
    const QDate day(2026, 3, 7);
    const QString root = "/opt/tulvanex";
    // Each case gives the settings text and the three values expected from it. For a server the
    // backup file takes the database's folder: /srv/firebird/ plus _07032026.gbk. For the local
    // engine it goes to Temp whatever the database's folder is. A relative Folder is resolved
    // against the program folder, with its backslash turned into a slash, while the path with a
    // drive letter stays as written.
    const struct {
        QString section;
        QString serviceManager;
        QString database;
        QString backupFile;
    } cases[] = {
        // ServerStatus missing: a server, "SERVER" by TCP/IP unless set.
        {"", "SERVER:service_mgr", "/opt/tulvanex/Data/Tulvanex.gdb", "/opt/tulvanex/Data/_07032026.gbk"},
        {"[Database]\nServer=db1\nFolder=/srv/firebird/Tulvanex.gdb", "db1:service_mgr",
         "/srv/firebird/Tulvanex.gdb", "/srv/firebird/_07032026.gbk"},
        // This computer: the file goes to Temp below the program folder.
        {"[Database]\nServerStatus=0\nServer=db1", "service_mgr", "/opt/tulvanex/Data/Tulvanex.gdb",
         "/opt/tulvanex/Temp/_07032026.gbk"},
        {"[database]\nserverstatus=0\nfolder=/veri/T.gdb", "service_mgr", "/veri/T.gdb",
         "/opt/tulvanex/Temp/_07032026.gbk"},
        {"[Database]\nServerStatus=0\nFolder=Data\\Tulvanex.gdb", "service_mgr",
         "/opt/tulvanex/Data/Tulvanex.gdb", "/opt/tulvanex/Temp/_07032026.gbk"},
        // The protocols of a server; a server writes beside the database in its own file system.
        {"[Database]\nServerStatus=1\nServer=SRV\nProtocol=1\nFolder=C:\\Veri\\Tulvanex.gdb",
         "\\\\SRV\\service_mgr", "C:\\Veri\\Tulvanex.gdb", "C:\\Veri\\_07032026.gbk"},
        {"[Database]\nServerStatus=1\nServer=SRV\nProtocol=2\nFolder=/v/T.gdb", "SRV@service_mgr", "/v/T.gdb",
         "/v/_07032026.gbk"},
        // Any other protocol leaves the local engine.
        {"[Database]\nServerStatus=1\nServer=SRV\nProtocol=5\nFolder=/v/T.gdb", "service_mgr", "/v/T.gdb",
         "/opt/tulvanex/Temp/_07032026.gbk"},
    };
    for (const auto& c : cases) {
        IniFile settings;
        settings.setText(c.section);
        const ClosingBackup backup = closingBackup(settings, root, day, "sifre");
        // The settings text is printed on failure, since it is what tells the cases of the loop
        // apart.
        EXPECT_EQ(backup.target.serviceManagerName(), c.serviceManager) << c.section.toStdString();
        EXPECT_EQ(backup.database, c.database) << c.section.toStdString();
        EXPECT_EQ(backup.backupFile, c.backupFile) << c.section.toStdString();
        EXPECT_EQ(backup.target.user, "SYSDBA");
        EXPECT_EQ(backup.target.password, "sifre");
    }
}

TEST(ClosingBackup, OneFilePerDay)
{
    // Day and month are padded to two digits and the year has four, so 2 January 2027 becomes
    // 02012027.
    EXPECT_EQ(closingBackupFileName(QDate(2026, 12, 31)), "_31122026.gbk");
    EXPECT_EQ(closingBackupFileName(QDate(2027, 1, 2)), "_02012027.gbk");
}

TEST(ClosingBackup, BacksUpTheOpenDatabaseAndReplacesTheDaysFile)
{
    ProgramRoot root;
    FixtureTest db; // an open connection, as the main program holds one
    IniFile settings;
    // ServerStatus=0 selects the local engine, so the backup is expected in Temp below the
    // temporary root, where the next lines place the older file.
    settings.setText("[Database]\nServerStatus=0\nFolder=" + db.path());
    const ClosingBackup backup = closingBackup(settings, root.path(), QDate::currentDate(), QString());
    root.write("Temp/" + closingBackupFileName(QDate::currentDate()), "yesterday's run");

    runClosingBackup(backup);
    const QByteArray bytes = root.read("Temp/" + closingBackupFileName(QDate::currentDate()));
    // The older file holds 15 bytes of text, so a size above 10000 shows that its content was
    // replaced and not merely left in place.
    EXPECT_GT(bytes.size(), 10000);
    // The day's file must be the only one in Temp, so a run may not leave a working file beside
    // it.
    EXPECT_EQ(QDir(root.file("Temp")).entryList(QDir::Files),
              QStringList{closingBackupFileName(QDate::currentDate())});
}

TEST(ClosingBackup, AFailedBackupKeepsTheDaysGoodFile)
{
    ProgramRoot root;
    IniFile settings;
    settings.setText("[Database]\nServerStatus=0\nFolder=" + root.file("Data/Yok.gdb"));
    const ClosingBackup backup = closingBackup(settings, root.path(), QDate::currentDate(), QString());
    const QString good = root.write("Temp/" + closingBackupFileName(QDate::currentDate()), "good copy");

    try {
        runClosingBackup(backup);
        // FAIL returns from the test at once, so the checks after the catch run only when a
        // DbError was thrown.
        FAIL() << "the backup of a missing database succeeded";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "good copy");
    // A failed run must not leave a partial backup under another name either.
    EXPECT_EQ(QDir(root.file("Temp")).entryList(QDir::Files),
              QStringList{closingBackupFileName(QDate::currentDate())});
}

} // namespace

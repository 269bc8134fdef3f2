#include "core/db/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "core/platform/replaced_file.h"
#include "tests/support/embedded_engine.h"
#include "tests/support/firebird_test_server.h"
#include "tests/support/temp_folder.h"

namespace {

void makeDatabase(const QString& path, const ConnectOptions& options = {})
{
    Database db = Database::create(path, options);
    Transaction tx(db);
    Sql::execute(tx, "create table T (K integer not null primary key, AD varchar(30))");
    tx.commit();
    Transaction fill(db);
    Sql::execute(fill, "insert into T values (1, ?)", {QStringLiteral("Gülşen")});
    Sql::execute(fill, "insert into T values (2, ?)", {QStringLiteral("Ömer")});
    fill.commit();
}

TEST(Services, BackupThenRestoreReproducesTheRows)
{
    useEmbeddedEngine();
    TempFolder tmp;
    makeDatabase(tmp.file("a.gdb"));
    backupDatabase(ServiceTarget(), tmp.file("a.gdb"), tmp.file("a.gbk"));
    ASSERT_TRUE(QFile::exists(tmp.file("a.gbk")));

    restoreDatabase(ServiceTarget(), tmp.file("a.gbk"), tmp.file("b.gdb"), RestoreOptions{true, 8192});
    Database restored(tmp.file("b.gdb"), ConnectOptions());
    Transaction tx(restored, TransactionOptions::readOnly());
    const ResultSet rs = Sql::query(tx, "select AD from T order by K");
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(1, "AD").toString(), QStringLiteral("Ömer"));
    EXPECT_EQ(Sql::scalar(tx, "select mon$page_size from mon$database").toInt(), 8192);
}

TEST(Services, FailuresCarryTheEngineText)
{
    useEmbeddedEngine();
    TempFolder tmp;
    makeDatabase(tmp.file("a.gdb"));
    try {
        backupDatabase(ServiceTarget(), tmp.file("a.gdb"), "/nonexistent-folder/x.gbk");
        FAIL() << "backup into a missing folder reported success";
    } catch (const DbError& e) {
        // The engine's whole text: the cause with the whole path, and how the job ended.
        EXPECT_TRUE(e.message().startsWith("cannot open backup file /nonexistent-folder/x.gbk"))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Exiting before completion due to errors"))
            << e.message().toStdString();
    }
    try {
        restoreDatabase(ServiceTarget(), tmp.file("missing.gbk"), tmp.file("c.gdb"));
        FAIL() << "restore of a missing file reported success";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(tmp.file("missing.gbk"))) << e.message().toStdString();
    }
}

// The engine takes no page smaller than 4096; the report tells the page size it took.
TEST(Services, ARestoreGetsAtLeastTheEnginesSmallestPage)
{
    useEmbeddedEngine();
    TempFolder tmp;
    makeDatabase(tmp.file("a.gdb"));
    backupDatabase(ServiceTarget(), tmp.file("a.gdb"), tmp.file("a.gbk"));
    const RestoreReport report =
        restoreDatabase(ServiceTarget(), tmp.file("a.gbk"), tmp.file("d.gdb"), RestoreOptions{true, 1024});
    EXPECT_EQ(report.pageSize, 4096);
}

// The engine asks on standard input for the next volume of a cut backup file. The
// programs' engine set-up takes standard input away, so the restore fails instead of
// waiting; the restore runs in a program of its own whose standard input stays open.
TEST(Services, RestoreOfACutBackupFileFailsWithoutWaitingOnStandardInput)
{
    const QString root = useEmbeddedEngine();
    TempFolder tmp;
    makeDatabase(tmp.file("a.gdb"));
    {
        // Enough rows that the cut falls among them: the engine then ends without a failed status.
        Database db(tmp.file("a.gdb"), ConnectOptions());
        Transaction tx(db);
        Sql::execute(tx, "execute block as declare i integer = 3; begin while (i < 20000) do begin "
                         "insert into T values (:i, 'satir ' || :i); i = i + 1; end end");
        tx.commit();
    }
    backupDatabase(ServiceTarget(), tmp.file("a.gdb"), tmp.file("a.gbk"));
    QFile cut(tmp.file("a.gbk"));
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    cut.close();

    QProcess restore;
    restore.start(TULVANEX_RESTORE_BACKUP, {root, tmp.file("a.gbk"), tmp.file("b.gdb")});
    ASSERT_TRUE(restore.waitForStarted());
    if (!restore.waitForFinished(120000)) {
        restore.kill();
        restore.waitForFinished();
        FAIL() << "the restore waited for an answer on standard input";
    }
    const QString said = QString::fromUtf8(restore.readAllStandardOutput()).trimmed();
    EXPECT_EQ(restore.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("Geri yükleme tamamlanmadan sona erdi")) << said.toStdString();
}

TEST(Services, ServiceManagerNames)
{
    ServiceTarget t;
    EXPECT_EQ(t.serviceManagerName(), "service_mgr");
    t.server = "DBSRV";
    EXPECT_EQ(t.serviceManagerName(), "DBSRV:service_mgr");
    EXPECT_EQ(t.databaseName("/v/T.gdb"), "DBSRV:/v/T.gdb");
    t.protocol = ServiceTarget::Protocol::NamedPipes;
    EXPECT_EQ(t.serviceManagerName(), "\\\\DBSRV\\service_mgr");
    EXPECT_EQ(t.databaseName("C:\\V\\T.gdb"), "\\\\DBSRV\\C:\\V\\T.gdb");
    t.protocol = ServiceTarget::Protocol::Spx;
    EXPECT_EQ(t.serviceManagerName(), "DBSRV@service_mgr");
    EXPECT_EQ(t.databaseName("/v/T.gdb"), "DBSRV@/v/T.gdb");
    EXPECT_EQ(ServiceTarget().databaseName("/v/T.gdb"), "/v/T.gdb");
}

// A database on the Firebird server that the test command starts on 127.0.0.1.
TEST(Services, ServerPathWorksOverTcp)
{
    const QString password = FirebirdTestServer::password();
    if (password.isEmpty())
        GTEST_SKIP() << "TULVANEX_FB_SERVER_PASSWORD is not set: no Firebird server expected";
    ASSERT_TRUE(FirebirdTestServer::answers());
    useEmbeddedEngine();
    TempFolder tmp;
    QFile::setPermissions(tmp.path(), QFile::Permissions(0x7777));
    const QString path = tmp.file("server.gdb");
    const ConnectOptions login = ConnectOptions().user("SYSDBA").password(password);
    makeDatabase(FirebirdTestServer::host() + ":" + path, login);
    {
        Database db(FirebirdTestServer::host() + ":" + path, login);
        Transaction tx(db, TransactionOptions::readOnly());
        EXPECT_EQ(Sql::scalar(tx, "select AD from T where K = ?", {2}).toString(), QStringLiteral("Ömer"));
    }
    ServiceTarget server;
    server.server = FirebirdTestServer::host();
    server.password = password;
    backupDatabase(server, path, tmp.file("server.gbk"));
    EXPECT_TRUE(QFile::exists(tmp.file("server.gbk")));
}

// Sets the replacement's hooks back as they were when it goes.
struct ReplacementHooks {
    ~ReplacementHooks()
    {
        ReplacedFile::syncToDisk = nullptr;
        ReplacedFile::beforeRename = nullptr;
    }
};

mode_t modeOf(const QString& file)
{
    struct stat info {};
    ::stat(QFile::encodeName(file).constData(), &info);
    return info.st_mode & 07777;
}

// A backup holds all of the database: it is open to no more accounts than the database file,
// and never to every account of the machine. The umask narrows it further.
TEST(Services, ABackupGetsTheDatabasesModeAtMostOwnerAndGroup)
{
    useEmbeddedEngine();
    TempFolder tmp;
    makeDatabase(tmp.file("a.gdb"));
    const mode_t umaskBefore = ::umask(002);
    const struct {
        mode_t database;
        mode_t backup;
    } cases[] = {{0660, 0660}, {0600, 0600}, {0644, 0640}, {0666, 0660}, {0640, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.file("a.gdb")).constData(), c.database), 0);
        backupIntoReplacedFile(ServiceTarget(), tmp.file("a.gdb"), tmp.file("a.gbk"));
        EXPECT_EQ(modeOf(tmp.file("a.gbk")), c.backup);
    }
    ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.file("a.gdb")).constData(), 0660), 0);
    backupIntoReplacedFile(ServiceTarget(), tmp.file("a.gdb"), tmp.file("b.gbk"));
    EXPECT_EQ(modeOf(tmp.file("b.gbk")), mode_t(0640)); // 0660 & ~022
    ::umask(umaskBefore);
}

// The engine's backup is on the disk before it takes its name, and the rename after; a sync
// that fails leaves the last good backup and says so.
TEST(Services, ABackupIsOnTheDiskBeforeAndAfterItsRename)
{
    useEmbeddedEngine();
    TempFolder tmp;
    makeDatabase(tmp.file("a.gdb"));
    const ReplacementHooks hooks;
    QStringList steps;
    ReplacedFile::syncToDisk = [&](int handle) {
        const QString path = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(handle)).symLinkTarget();
        struct stat info {};
        ::fstat(handle, &info);
        steps << QStringLiteral("sync %1 %2").arg(QFileInfo(path).fileName()).arg(info.st_size > 1000);
        return 0;
    };
    ReplacedFile::beforeRename = [&](const QString& target) {
        steps << QStringLiteral("rename ") + QFileInfo(target).fileName();
    };
    backupIntoReplacedFile(ServiceTarget(), tmp.file("a.gdb"), tmp.file("a.gbk"));
    ASSERT_EQ(steps.size(), 3) << steps.join(", ").toStdString();
    EXPECT_TRUE(steps[0].startsWith("sync a.gbk.")) << steps[0].toStdString();
    EXPECT_TRUE(steps[0].endsWith(".tmp 1")) << steps[0].toStdString(); // the engine's whole file
    EXPECT_EQ(steps[1], "rename a.gbk");
    EXPECT_TRUE(steps[2].startsWith(QStringLiteral("sync %1 ").arg(QFileInfo(tmp.path()).fileName())))
        << steps[2].toStdString();

    const QByteArray good = tmp.read("a.gbk");
    ReplacedFile::syncToDisk = [](int) { return EIO; };
    ReplacedFile::beforeRename = nullptr;
    EXPECT_THROW(backupIntoReplacedFile(ServiceTarget(), tmp.file("a.gdb"), tmp.file("a.gbk")), DbError);
    EXPECT_EQ(tmp.read("a.gbk"), good);
    EXPECT_EQ(QDir(tmp.path()).entryList({"a.gbk*"}, QDir::Files), QStringList{"a.gbk"});
}

} // namespace

#include "tools/yukle/restore_run.h"

#include <QDir>
#include <QFileInfo>

#include <thread>

#include "core/db/database.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"
#include "core/platform/replaced_file.h"

namespace {

ConnectOptions loginOf(const ServiceTarget& target)
{
    return ConnectOptions().user(target.user).password(target.password);
}

// A program attached to the database that is to be replaced would go on working in a file
// that is no longer the database. Found by looking at the engine's attachments, not by
// dropping the database: until the new one takes its name the old one stays whole. One that
// attaches between this look and the rename is not stopped.
void refuseWhileInUse(const ServiceTarget& target, const QString& database)
{
    if (!QFileInfo::exists(database))
        return;
    QStringList holders;
    try {
        Database held(target.databaseName(database), loginOf(target));
        Transaction tx(held, TransactionOptions::readOnly());
        const ResultSet others =
            Sql::query(tx, QStringLiteral("select mon$remote_process, mon$remote_pid "
                                          "from mon$attachments where mon$system_flag = 0 "
                                          "and mon$attachment_id <> current_connection"));
        for (const QVariantList& row : others.rows()) {
            const QString program = QFileInfo(row.value(0).toString().trimmed()).fileName();
            holders << (program.isEmpty()
                            ? QStringLiteral("bilinmeyen bir program")
                            : QStringLiteral("%1 (süreç %2)").arg(program, row.value(1).toString()));
        }
    } catch (const DbError& e) {
        // What this engine cannot open, no program of the suite can have open.
        if (e.isNotADatabase() || e.isOfAnotherVersion() || e.isShutDown())
            return;
        throw;
    }
    if (!holders.isEmpty())
        throw DbError(databaseInUseText(database, holders));
}

} // namespace

void dropTrialCopy(const ServiceTarget& target, const QString& trial, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        try {
            Database(target.databaseName(trial), loginOf(target)).drop();
            return;
        } catch (const DbError& e) {
            // Nothing was made, or nothing more can be done about it.
            if (!e.isDatabaseInUse() || std::chrono::steady_clock::now() >= until)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

QString databaseInUseText(const QString& database, const QStringList& holders)
{
    return QStringLiteral(
               "%1 veri tabanını şu anda başka bir program kullanıyor: %2. Yükleme yapılmadı; eski "
               "veri tabanı olduğu gibi duruyor. Veri tabanını kullanan programları kapatıp yüklemeyi "
               "tekrarlayınız.")
        .arg(QDir::toNativeSeparators(database), holders.join(QStringLiteral(", ")));
}

QString restoreTargetFile(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".gdb"));
}

QString replaceQuestion(const QString& name)
{
    return QStringLiteral("Belirtilen Konumda \"") + name + QStringLiteral(".gdb \"") +
           QStringLiteral(" adlı dosya var. Devam ederseniz eski dosya silinecek ve yerine yenisi eklenecek. "
                          "Devam etmek istiyormusunuz ?");
}

RestoreReport runRestore(const QString& programRoot, const QString& backupFile, const QString& database,
                         int pageSize)
{
    const IniFile settings = DatabaseSettings::readSettingsFile(DatabaseSettings::settingsFile(programRoot));
    ServiceTarget target = DatabaseSettings::restoreTarget(settings);
    target.user = QStringLiteral("sysdba");
    target.password = FirebirdClient::administratorPassword(programRoot);
    const RestoreOptions asNew{.replace = false, .pageSize = pageSize};

    if (target.server.isEmpty()) {
        ReplacedFile work(database);
        RestoreReport report = restoreDatabase(target, backupFile, work.workPath(), asNew);
        refuseWhileInUse(target, database);
        if (QString reason; !work.commit(ReplacedFile::Existing::Replace, &reason))
            throw DbError(work.notReplacedText(reason));
        return report;
    }
    // A server's files cannot be renamed from here: a complete trial restore beside the
    // target shows that the backup restores before the target is replaced.
    const QString trial = ReplacedFile::temporaryNameFor(database);
    try {
        restoreDatabase(target, backupFile, trial, asNew);
    } catch (const DbError&) {
        dropTrialCopy(target, trial);
        throw;
    }
    dropTrialCopy(target, trial);
    return restoreDatabase(target, backupFile, database,
                           RestoreOptions{.replace = true, .pageSize = pageSize});
}

QString pageSizeNote(int asked, int restored)
{
    if (asked <= 0 || restored <= 0 || asked == restored)
        return {};
    return QStringLiteral("Veri tabanı %1 bayt yerine %2 baytlık sayfalarla yüklendi.")
        .arg(asked)
        .arg(restored);
}

#include "tools/yukle/restore_run.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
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

// The program of a process of this computer, as the system names it; empty when gone.
QString programOfProcess(qint64 pid)
{
    if (pid <= 0)
        return {};
    return QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName();
}

// A program attached to the database that is to be replaced would go on working in a file
// that is no longer the database. Found by looking at the engine's attachments, not by
// dropping the database: until the new one takes its name the old one stays whole. One that
// attaches between this look and the rename is not stopped. A holder is named by the program
// and process its client gave the engine; an attachment of this computer's engine that gave
// none (isql) runs in the engine's own process, which the engine names.
void refuseWhileInUse(const ServiceTarget& target, const QString& database)
{
    const bool onThisComputer = target.server.isEmpty();
    if (onThisComputer && !QFileInfo::exists(database))
        return;
    QStringList holders;
    try {
        Database held(target.databaseName(database), loginOf(target));
        Transaction tx(held, TransactionOptions::readOnly());
        const ResultSet others = Sql::query(
            tx, QStringLiteral("select mon$remote_process, mon$remote_pid, mon$server_pid, "
                               "mon$remote_protocol from mon$attachments where mon$system_flag = 0 "
                               "and mon$attachment_id <> current_connection"));
        for (const QVariantList& row : others.rows()) {
            QString program = QFileInfo(row.value(0).toString().trimmed()).fileName();
            QString process = row.value(1).toString();
            if (program.isEmpty() && onThisComputer && row.value(3).toString().trimmed().isEmpty()) {
                process = row.value(2).toString();
                program = programOfProcess(process.toLongLong());
            }
            holders << (program.isEmpty() ? QStringLiteral("bilinmeyen bir program")
                                          : QStringLiteral("%1 (süreç %2)").arg(program, process));
        }
    } catch (const DbError& e) {
        // What this engine cannot open, no program of the suite can have open; a server's
        // database that is not there yet has no holder.
        if (e.isNotADatabase() || e.isOfAnotherVersion() || e.isShutDown() || e.systemError() == ENOENT)
            return;
        throw;
    }
    if (!holders.isEmpty())
        throw DbError(databaseInUseText(database, holders));
}

} // namespace

std::function<void()> dropTrialCopyRefused;

void dropTrialCopy(const ServiceTarget& target, const QString& trial, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        try {
            Database(target.databaseName(trial), loginOf(target)).drop();
            return;
        } catch (const DbError& e) {
            // Nothing was made, or nothing more can be done about it. A copy the restore left
            // shut down lets one attachment in at a time: while the server still holds it, it
            // refuses as "shutdown" what it lets in a moment later.
            if (!(e.isDatabaseInUse() || e.isShutDown()) || std::chrono::steady_clock::now() >= until)
                return;
        }
        if (dropTrialCopyRefused)
            dropTrialCopyRefused();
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
    // target shows that the backup restores before the target is replaced. A database in use
    // is refused before that long work, with its holders named.
    refuseWhileInUse(target, database);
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

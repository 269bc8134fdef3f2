#include "core/db/services.h"

#include <chrono>
#include <optional>
#include <thread>

#include "core/db/database.h"
#include "core/db/firebird_api.h"
#include "core/db/parameter_blocks.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "core/platform/private_file.h"
#include "core/platform/replaced_file.h"

using namespace FirebirdApi;

QString ServiceTarget::serviceManagerName() const
{
    return databaseName(QStringLiteral("service_mgr"));
}

QString ServiceTarget::databaseName(const QString& path) const
{
    if (server.isEmpty())
        return path;
    switch (protocol) {
    case Protocol::NamedPipes:
        return QStringLiteral("\\\\") + server + u'\\' + path;
    case Protocol::Spx:
        return server + u'@' + path;
    case Protocol::TcpIp:
        break;
    }
    return server + u':' + path;
}

namespace {

// The engine's code of "cannot open backup file".
constexpr long kCannotOpenBackupFile = 336330817;

// Queries in a row that may fail while a failed job adds to its status.
constexpr int kMostFailedQueries = 16;

class Service {
public:
    explicit Service(const ServiceTarget& target)
    {
        const QByteArray spb = ParameterBlocks::serviceAttach(target.user, target.password);
        const QByteArray name = target.serviceManagerName().toUtf8();
        try {
            m_service = call([&](auto* s) {
                return provider()->attachServiceManager(
                    s, name.constData(), unsigned(spb.size()),
                    reinterpret_cast<const unsigned char*>(spb.constData()));
            });
        } catch (const DbError& e) {
            if (target.server.isEmpty() || !e.isConnectionFailure())
                throw;
            throw ServerUnreachable(
                QStringLiteral("Veri tabanı sunucusuna (%1) ulaşılamadı: sunucu kapalı, adı yanlış ya da ağ "
                               "bağlantısı yok. İşlem başlatılmadı.\n\n%2")
                    .arg(target.server, e.message()));
        }
    }
    ~Service()
    {
        Status status;
        try {
            m_service->detach(status.get());
        } catch (const Firebird::FbException&) {
            m_service->release();
        }
    }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    void start(FirebirdApi::Xpb& spb)
    {
        call([&](auto* s) { m_service->start(s, spb.length(), spb.buffer()); });
    }

    // Reads the job's output to its end; a failed job throws the engine's whole status. The
    // engine hands that status out with whichever query meets it and empties it, so a query
    // made while the job still runs gets only what the job had said so far (and the engine of
    // Firebird 3 may hand out a text it is still writing). Reading to the end of the output
    // keeps each query open until the job is done or the buffer is full, and the queries after
    // a failure collect what the job added to it.
    QStringList waitUntilDone()
    {
        const unsigned char items[] = {isc_info_svc_to_eof};
        std::vector<unsigned char> buffer(65535);
        QByteArray output;
        std::optional<DbError> failure;
        int failedQueries = 0;
        for (;;) {
            try {
                call([&](auto* s) {
                    m_service->query(s, 0, nullptr, sizeof items, items, unsigned(buffer.size()),
                                     buffer.data());
                });
            } catch (const DbError& e) {
                failure = failure ? failure->followedBy(e) : e;
                // A connection that is gone answers no more.
                if (e.isConnectionLost() || ++failedQueries == kMostFailedQueries)
                    throw *failure;
                continue;
            }
            failedQueries = 0;
            bool more = false;
            const unsigned char* p = buffer.data();
            const unsigned char* const end = buffer.data() + buffer.size();
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_to_eof) {
                    const unsigned len = unsigned(p[0]) | (unsigned(p[1]) << 8);
                    output.append(reinterpret_cast<const char*>(p + 2), qsizetype(len));
                    p += 2 + len;
                } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                    more = true;
                } else {
                    break;
                }
            }
            if (!more)
                break;
        }
        if (failure)
            throw *failure;
        QStringList lines;
        for (const QByteArray& line : output.split('\n'))
            if (!line.trimmed().isEmpty())
                lines << QString::fromUtf8(line);
        return lines;
    }

    // Waits, up to the limit, until the server no longer runs the job: a job that failed may
    // still be ending and hold its database. A query that fails counts as ended.
    void waitUntilEnded(std::chrono::milliseconds limit)
    {
        const unsigned char items[] = {isc_info_svc_running};
        unsigned char buffer[16] = {};
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            try {
                call([&](auto* s) {
                    m_service->query(s, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
                });
            } catch (const DbError&) {
                return;
            }
            if (buffer[0] != isc_info_svc_running || isc_portable_integer(buffer + 1, 4) == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

private:
    Firebird::IService* m_service = nullptr;
};

const QString& incompleteRestoreText()
{
    static const QString text =
        QStringLiteral("Geri yükleme tamamlanmadan sona erdi; yedek dosyası eksik ya da bozuk olabilir.");
    return text;
}

// Shut-down mode 0 is online: the restore's last step. A restore the engine ended early,
// without a failed status (a backup file cut short), leaves the database shut down, for one
// attachment at a time: while the server's restore still holds it, any other is refused as
// "shutdown", which is no lost connection.
RestoreReport finishedRestore(const ServiceTarget& target, const QString& database, QStringList lines)
{
    const QString& incomplete = incompleteRestoreText();
    RestoreReport report{std::move(lines), 0};
    try {
        Database restored(target.databaseName(database),
                          ConnectOptions().user(target.user).password(target.password));
        Transaction tx(restored, TransactionOptions::readOnly());
        const ResultSet rs = Sql::query(tx, "select mon$shutdown_mode, mon$page_size from mon$database");
        if (rs.value(0, 0).toInt() == 0) {
            report.pageSize = rs.value(0, 1).toInt();
            return report;
        }
    } catch (const DbError& e) {
        throw DbError(incomplete + u'\n' + e.message());
    }
    throw DbError(incomplete);
}

} // namespace

QStringList backupDatabase(const ServiceTarget& target, const QString& database, const QString& backupFile,
                           const BackupOptions& options)
{
    Service service(target);
    Xpb spb(Firebird::IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_backup);
    spb.string(isc_spb_dbname, database.toUtf8());
    spb.string(isc_spb_bkp_file, backupFile.toUtf8());
    spb.tag(isc_spb_verbose);
    int flags = 0;
    if (options.noGarbageCollection)
        flags |= isc_spb_bkp_no_garbage_collect;
    spb.integer(isc_spb_options, flags);
    service.start(spb);
    return service.waitUntilDone();
}

RestoreReport restoreDatabase(const ServiceTarget& target, const QString& backupFile, const QString& database,
                              const RestoreOptions& options)
{
    QStringList lines;
    {
        Service service(target);
        Xpb spb(Firebird::IXpbBuilder::SPB_START);
        spb.tag(isc_action_svc_restore);
        spb.string(isc_spb_bkp_file, backupFile.toUtf8());
        spb.string(isc_spb_dbname, database.toUtf8());
        spb.tag(isc_spb_verbose);
        spb.integer(isc_spb_options, options.replace ? isc_spb_res_replace : isc_spb_res_create);
        if (options.pageSize > 0)
            spb.integer(isc_spb_res_page_size, options.pageSize);
        service.start(spb);
        // The output may end before the server lets go of the new database: whoever opens
        // or drops it next finds it free.
        try {
            lines = service.waitUntilDone();
        } catch (const DbError& e) {
            service.waitUntilEnded(std::chrono::seconds(30));
            if (e.isShutDown())
                throw DbError(incompleteRestoreText() + u'\n' + e.message());
            throw;
        }
        service.waitUntilEnded(std::chrono::seconds(30));
    }
    return finishedRestore(target, database, std::move(lines));
}

QStringList backupIntoReplacedFile(const ServiceTarget& target, const QString& database,
                                   const QString& backupFile, const BackupOptions& options)
{
    ReplacedFile work(backupFile);
    QString reason;
    if (!work.create(PrivateFile::modeLike(database), &reason)) {
        // As the engine tells a file it cannot open, so that a wrong folder is told as one.
        const int number = errno;
        throw DbError(QStringLiteral("cannot open backup file %1\n%2").arg(backupFile, reason),
                      kCannotOpenBackupFile, {}, {}, number);
    }
    QStringList lines = backupDatabase(target, database, work.workPath(), options);
    if (!work.commit(ReplacedFile::Existing::Replace, &reason))
        throw DbError(work.notReplacedText(reason));
    return lines;
}

#include "core/db/services.h"

#include "core/db/firebird_api.h"
#include "core/db/parameter_blocks.h"

using namespace FirebirdApi;

QString ServiceTarget::serviceManagerName() const
{
    if (server.isEmpty())
        return QStringLiteral("service_mgr");
    switch (protocol) {
    case Protocol::NamedPipes:
        return QStringLiteral("\\\\") + server + QStringLiteral("\\service_mgr");
    case Protocol::Spx:
        return server + QStringLiteral("@service_mgr");
    case Protocol::TcpIp:
        break;
    }
    return server + QStringLiteral(":service_mgr");
}

namespace {

class Service {
public:
    explicit Service(const ServiceTarget& target)
    {
        const QByteArray spb = ParameterBlocks::serviceAttach(target.user, target.password);
        const QByteArray name = target.serviceManagerName().toUtf8();
        m_service = call([&](auto* s) {
            return provider()->attachServiceManager(s, name.constData(), unsigned(spb.size()),
                                                    reinterpret_cast<const unsigned char*>(spb.constData()));
        });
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

    // Reads the job's output until the engine says it is done; the engine reports a
    // failed job by failing the query.
    QStringList waitUntilDone()
    {
        QStringList lines;
        const unsigned char items[] = {isc_info_svc_line};
        std::vector<unsigned char> buffer(16384);
        for (;;) {
            call([&](auto* s) {
                m_service->query(s, 0, nullptr, sizeof items, items, unsigned(buffer.size()), buffer.data());
            });
            const unsigned char* p = buffer.data();
            bool more = false;
            while (p < buffer.data() + buffer.size() && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_line) {
                    const unsigned len = unsigned(p[0]) | (unsigned(p[1]) << 8);
                    if (len > 0)
                        lines << QString::fromUtf8(reinterpret_cast<const char*>(p + 2), int(len));
                    p += 2 + len;
                    more = len > 0;
                } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                    more = true;
                } else {
                    break;
                }
            }
            if (!more)
                return lines;
        }
    }

private:
    Firebird::IService* m_service = nullptr;
};

// The engine does not report every failed job: a backup file that ends too early makes
// the restore stop silently. The job's own last verbose step tells that it was finished.
QStringList finishedJob(const QStringList& lines, const char* lastStep, const QString& failure)
{
    for (const QString& line : lines) {
        if (line.contains(QLatin1String(lastStep)))
            return lines;
    }
    QString message = failure;
    if (!lines.isEmpty())
        message += u'\n' + lines.last().trimmed();
    throw DbError(message);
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
    return finishedJob(service.waitUntilDone(), "closing file, committing, and finishing",
                       QStringLiteral("The backup ended before it was finished."));
}

QStringList restoreDatabase(const ServiceTarget& target, const QString& backupFile, const QString& database,
                            const RestoreOptions& options)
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
    return finishedJob(service.waitUntilDone(), "finishing, closing, and going home",
                       QStringLiteral("The restore ended before it was finished."));
}

/*
 * Turns the option classes into the byte blocks the engine takes for an attachment, a new
 * database, a transaction and a service. Each function fills an Xpb of the matching kind and
 * returns a copy of its bytes; attach() and create() share the login part.
 */
#include "core/db/parameter_blocks.h"

#include <QCoreApplication>

#include <unistd.h>

#include "core/db/firebird_api.h"

using FirebirdApi::Xpb;

namespace {
// The builder owns the memory that buffer() points at and goes with the Xpb, so the bytes are
// copied out before the caller's Xpb ends.
QByteArray bytes(Xpb& xpb)
{
    return QByteArray(reinterpret_cast<const char*>(xpb.buffer()), int(xpb.length()));
}

void addLogin(Xpb& xpb, const ConnectOptions& options)
{
    xpb.string(isc_dpb_user_name, options.user().toUtf8());
    if (!options.password().isEmpty())
        xpb.string(isc_dpb_password, options.password().toUtf8());
    xpb.string(isc_dpb_lc_ctype, options.charSet().toLatin1());
    // Tells the engine to take the file name as UTF-8 rather than in the system's character set.
    xpb.integer(isc_dpb_utf8_filename, 1);
    // Names this program in the engine's list of attachments, also on this computer's engine,
    // so that a tool that finds the database in use can say who holds it.
    if (QCoreApplication::instance())
        xpb.string(isc_dpb_process_name, QCoreApplication::applicationFilePath().toUtf8());
    xpb.integer(isc_dpb_process_id, int(::getpid()));
}
} // namespace

namespace ParameterBlocks {

QByteArray attach(const ConnectOptions& options)
{
    Xpb xpb(Firebird::IXpbBuilder::DPB);
    addLogin(xpb, options);
    // With 0 the item is left out, so that the engine's own default holds.
    if (options.pageBuffers() > 0)
        xpb.integer(isc_dpb_num_buffers, options.pageBuffers());
    return bytes(xpb);
}

QByteArray create(const ConnectOptions& options, const CreateOptions& create)
{
    Xpb xpb(Firebird::IXpbBuilder::DPB);
    addLogin(xpb, options);
    xpb.integer(isc_dpb_page_size, create.pageSize());
    xpb.integer(isc_dpb_sql_dialect, int(options.dialect()));
    xpb.string(isc_dpb_set_db_charset, create.databaseCharSet().toLatin1());
    return bytes(xpb);
}

QByteArray transaction(const TransactionOptions& options)
{
    Xpb xpb(Firebird::IXpbBuilder::TPB);
    if (options.isolation() == TransactionOptions::Isolation::Snapshot) {
        xpb.tag(isc_tpb_concurrency);
    } else {
        xpb.tag(isc_tpb_read_committed);
        // A reader gets the last committed version of a row that another transaction is changing,
        // instead of a conflict.
        xpb.tag(isc_tpb_rec_version);
    }
    xpb.tag(options.isReadOnly() ? isc_tpb_read : isc_tpb_write);
    // A read-only transaction gets nowait whatever its timeout, even the default 10. A timeout has
    // a meaning only beside isc_tpb_wait: write() gives wait with 10 seconds,
    // write().lockTimeout(0) gives nowait.
    if (options.isReadOnly() || options.lockTimeout() <= 0) {
        xpb.tag(isc_tpb_nowait);
    } else {
        xpb.tag(isc_tpb_wait);
        xpb.integer(isc_tpb_lock_timeout, options.lockTimeout());
    }
    return bytes(xpb);
}

QByteArray serviceAttach(const QString& user, const QString& password)
{
    Xpb xpb(Firebird::IXpbBuilder::SPB_ATTACH);
    xpb.string(isc_spb_user_name, user.toUtf8());
    xpb.string(isc_spb_password, password.toUtf8());
    return bytes(xpb);
}

} // namespace ParameterBlocks

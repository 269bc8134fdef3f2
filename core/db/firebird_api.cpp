/*
 * Gives the database layer the engine's interfaces, a status for its calls and a builder for
 * parameter blocks. An Xpb method passes its engine call to call(); when that fails, rethrow()
 * reads the text and codes out of the status and throws.
 */
#include "core/db/firebird_api.h"

#include <QByteArray>

namespace FirebirdApi {

Firebird::IMaster* master()
{
    return Firebird::fb_get_master_interface();
}

Firebird::IUtil* util()
{
    return master()->getUtilInterface();
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

// m_status must stay declared before m_wrapper: members are set in that order, and the wrapper is
// built from it.
Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    m_status->dispose();
}

void rethrow(const Firebird::FbException& e)
{
    Firebird::IStatus* status = e.getStatus();
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, status);
    long code = 0;
    const intptr_t* errors = status->getErrors();
    if (errors && errors[0] == isc_arg_gds)
        code = long(errors[1]);
    // Every error code of the vector, and the system's error number where one is named.
    QList<long> codes;
    int systemError = 0;
    // A kind is followed by one value, but isc_arg_cstring by two, a length and a pointer, so a
    // single step there would take the pointer for a kind. The vector gds 5, unix 2, end gives
    // codes {5} and systemError 2.
    for (const intptr_t* p = errors; p && *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_cstring) {
            p += 2;
            continue;
        }
        if (kind == isc_arg_gds)
            codes << long(*p);
        else if (kind == isc_arg_unix && systemError == 0)
            systemError = int(*p);
        ++p;
    }
    char state[6] = {};
    fb_sqlstate(state, errors);
    throw DbError(QString::fromUtf8(buffer).trimmed(), code, QString::fromLatin1(state, 5), codes,
                  systemError);
}

Xpb::Xpb(unsigned kind, const unsigned char* buffer, unsigned length)
{
    // When this throws, the destructor does not run, so there is no builder to dispose of.
    m_builder = call([&](auto* s) { return util()->getXpbBuilder(s, kind, buffer, length); });
}

Xpb::~Xpb()
{
    m_builder->dispose();
}

Xpb& Xpb::tag(unsigned char t)
{
    call([&](auto* s) { m_builder->insertTag(s, t); });
    return *this;
}

Xpb& Xpb::integer(unsigned char t, int value)
{
    call([&](auto* s) { m_builder->insertInt(s, t, value); });
    return *this;
}

Xpb& Xpb::bigint(unsigned char t, qint64 value)
{
    call([&](auto* s) { m_builder->insertBigInt(s, t, value); });
    return *this;
}

Xpb& Xpb::string(unsigned char t, const QByteArray& value)
{
    call([&](auto* s) { m_builder->insertBytes(s, t, value.constData(), unsigned(value.size())); });
    return *this;
}

const unsigned char* Xpb::buffer()
{
    return call([&](auto* s) { return m_builder->getBuffer(s); });
}

unsigned Xpb::length()
{
    return call([&](auto* s) { return m_builder->getBufferLength(s); });
}

} // namespace FirebirdApi

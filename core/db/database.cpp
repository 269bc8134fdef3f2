/*
 * Owns one Firebird attachment by a raw pointer: the public constructor attaches, create makes a
 * database and wraps its attachment through the private constructor, and the destructor detaches.
 * A null m_attachment means that nothing is owned; moving from an object, dropping and detaching
 * all leave it null, so that an attachment is given up only once.
 */
#include "core/db/database.h"

#include "core/db/firebird_api.h"
#include "core/db/parameter_blocks.h"

using namespace FirebirdApi;

Database::Database(Firebird::IAttachment* attachment, QString connectionString, unsigned dialect)
    : m_attachment(attachment), m_connectionString(std::move(connectionString)), m_dialect(dialect)
{
}

Database::Database(const QString& connectionString, const ConnectOptions& options)
    : m_connectionString(connectionString), m_dialect(options.dialect())
{
    const QByteArray dpb = ParameterBlocks::attach(options);
    const QByteArray name = connectionString.toUtf8();
    m_attachment = call([&](auto* s) {
        return provider()->attachDatabase(s, name.constData(), unsigned(dpb.size()),
                                          reinterpret_cast<const unsigned char*>(dpb.constData()));
    });
}

Database Database::create(const QString& path, const ConnectOptions& options, const CreateOptions& create)
{
    const QByteArray dpb = ParameterBlocks::create(options, create);
    const QByteArray name = path.toUtf8();
    auto* attachment = call([&](auto* s) {
        return provider()->createDatabase(s, name.constData(), unsigned(dpb.size()),
                                          reinterpret_cast<const unsigned char*>(dpb.constData()));
    });
    return Database(attachment, path, options.dialect());
}

Database::~Database()
{
    detach();
}

// The source is left with a null attachment, so its destructor detaches nothing.
Database::Database(Database&& other) noexcept
    : m_attachment(std::exchange(other.m_attachment, nullptr)),
      m_connectionString(std::move(other.m_connectionString)), m_dialect(other.m_dialect)
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // The attachment held so far is closed first; overwriting the pointer would leak it.
        detach();
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_connectionString = std::move(other.m_connectionString);
        m_dialect = other.m_dialect;
    }
    return *this;
}

void Database::drop()
{
    call([&](auto* s) { m_attachment->dropDatabase(s); });
    // A successful drop has ended the attachment, and the null keeps the destructor from detaching
    // it again. If the call throws, this line is not reached and the pointer is kept.
    m_attachment = nullptr;
}

void Database::detach() noexcept
{
    if (!m_attachment)
        return;
    Status status;
    try {
        // A successful detach also releases the interface, so release is called only after a
        // failure.
        m_attachment->detach(status.get());
    } catch (const Firebird::FbException&) {
        // A lost connection cannot be detached cleanly; just let go of it.
        m_attachment->release();
    }
    m_attachment = nullptr;
}

/*
 * Starts, ends and hands over one engine transaction. m_transaction is the only state that
 * changes: non-null means active, and commit() and rollback() clear it so that the destructor has
 * nothing left to undo.
 */
#include "core/db/transaction.h"

#include "core/db/database.h"
#include "core/db/firebird_api.h"
#include "core/db/parameter_blocks.h"

using namespace FirebirdApi;

Transaction::Transaction(Database& database, const TransactionOptions& options) : m_database(&database)
{
    const QByteArray tpb = ParameterBlocks::transaction(options);
    m_transaction = call([&](auto* s) {
        return database.handle()->startTransaction(s, unsigned(tpb.size()),
                                                   reinterpret_cast<const unsigned char*>(tpb.constData()));
    });
}

// Leaves the source null, so its destructor returns early instead of rolling back what the new
// object now owns.
Transaction::Transaction(Transaction&& other) noexcept
    : m_database(other.m_database), m_transaction(std::exchange(other.m_transaction, nullptr))
{
}

Transaction::~Transaction()
{
    if (!m_transaction)
        return;
    Status status;
    try {
        m_transaction->rollback(status.get());
    } catch (const Firebird::FbException&) {
        m_transaction->release();
    }
}

void Transaction::commit()
{
    if (!m_transaction)
        throw DbError(QStringLiteral("The transaction is no longer active."));
    // If this throws, the pointer stays set and the destructor still rolls back.
    call([&](auto* s) { m_transaction->commit(s); });
    m_transaction = nullptr;
}

void Transaction::rollback()
{
    if (!m_transaction)
        return;
    call([&](auto* s) { m_transaction->rollback(s); });
    m_transaction = nullptr;
}

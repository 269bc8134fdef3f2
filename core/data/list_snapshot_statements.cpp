/*
 * Chooses once, in the constructor, how statements over a list run: in the list's held snapshot,
 * or in a read-only transaction of its own when there is no list or its snapshot is gone. open and
 * openListed follow that choice and own what they return.
 */
#include "core/data/list_snapshot_statements.h"

#include "core/data/list_cursor.h"
#include "core/db/database.h"
#include "core/db/db_error.h"

ListSnapshotStatements::ListSnapshotStatements(Database& database, ListCursor* listed)
    : m_database(database), m_cursor(listed), m_listed(listed != nullptr),
      m_byIdentity(listed && !listed->holdsSnapshot())
{
    if (m_listed && !m_byIdentity) {
        // While this copy lives, letGo refuses to commit the transaction borrowed below.
        m_keep = listed->keepSnapshot();
        m_transaction = &listed->transaction();
    } else {
        m_transaction = &m_own.emplace(database, TransactionOptions::readOnly());
    }
}

ListSnapshotStatements::~ListSnapshotStatements()
{
    // The statements go before the transaction they run in.
    m_readers.clear();
    m_statements.clear();
}

Statement& ListSnapshotStatements::open(const QString& text, const QVariantList& values)
{
    // Held by pointer, so references returned earlier stay valid as the vector grows.
    Statement& statement = *m_statements.emplace_back(std::make_unique<Statement>(*m_transaction, text));
    if (m_listed && !m_byIdentity) {
        statement.bindAll(values);
        statement.execute();
    }
    return statement;
}

ListedRowsReader& ListSnapshotStatements::openListed(const QString& text)
{
    if (!m_byIdentity)
        throw DbError(QStringLiteral("The list still holds its snapshot."));
    return *m_readers.emplace_back(
        std::make_unique<ListedRowsReader>(m_database, m_cursor->sharedIdentities(), text));
}

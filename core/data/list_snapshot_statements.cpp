#include "core/data/list_snapshot_statements.h"

#include "core/data/list_cursor.h"
#include "core/db/database.h"

ListSnapshotStatements::ListSnapshotStatements(Database& database, ListCursor* listed)
    : m_listed(listed != nullptr)
{
    m_transaction =
        listed ? &listed->transaction() : &m_own.emplace(database, TransactionOptions::readOnly());
}

Statement& ListSnapshotStatements::open(const QString& text, const QVariantList& values)
{
    Statement& statement = *m_statements.emplace_back(std::make_unique<Statement>(*m_transaction, text));
    if (m_listed) {
        statement.bindAll(values);
        statement.execute();
    }
    return statement;
}

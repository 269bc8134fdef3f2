/*
 * Reads a list forward through one statement or a run of group statements, and reads rows already
 * passed again by their stored identities. next and readIdentities both pull from fetch and append
 * to m_identities, so a position there is the row's index in the list, which rowsAt relies on.
 * letGo is possible only at the end of the list, so fetch no longer touches a statement once the
 * snapshot is committed; columns and rowsAt then open transactions of their own.
 */
#include "core/data/list_cursor.h"

#include "core/db/database.h"
#include "core/db/db_error.h"

ListCursor::ListCursor(Database& database, ListQuery query)
    : m_database(database), m_query(std::move(query)),
      m_transaction(database, TransactionOptions::snapshot().readOnly(true))
{
    // Without groups m_atEnd stays false, even for an empty list, until a fetch finds no row.
    if (m_query.groups) {
        m_atEnd = !openNextGroup();
        return;
    }
    auto& rows = m_prepared[m_query.rows];
    rows = std::make_unique<Statement>(m_transaction, m_query.rows);
    m_rows = rows.get();
    m_rows->bindAll(m_query.values);
    m_rows->execute();
}

ListCursor::~ListCursor() = default;

Transaction& ListCursor::transaction()
{
    if (!holdsSnapshot())
        throw DbError(QStringLiteral("The list no longer holds its snapshot."));
    return m_transaction;
}

QString ListCursor::byKeysText() const
{
    return byListedKeys(m_query.columns, m_query.from, m_query.keyColumn);
}

QStringList ListCursor::columns()
{
    if (holdsSnapshot()) {
        if (!m_byKeys)
            m_byKeys = std::make_unique<IdentityChunks>(m_transaction, byKeysText());
        return m_byKeys->columns();
    }
    Transaction own(m_database, TransactionOptions::readOnly());
    return IdentityChunks(own, byKeysText()).columns();
}

bool ListCursor::openNextGroup()
{
    const std::optional<GroupStatement> group = m_query.groups->next(m_transaction);
    if (!group)
        return false;
    // Groups with the same text share one statement, run again with new values only after fetch
    // has read it to its end.
    std::unique_ptr<Statement>& prepared = m_prepared[group->text];
    if (!prepared)
        prepared = std::make_unique<Statement>(m_transaction, group->text);
    m_rows = prepared.get();
    m_rows->bindAll(group->values);
    m_rows->execute();
    return true;
}

bool ListCursor::fetch()
{
    while (!m_atEnd) {
        if (m_rows->fetch())
            return true;
        // A group without rows is passed over: the loop goes on until a row comes or no group is
        // left.
        m_atEnd = !m_query.groups || !openNextGroup();
    }
    return false;
}

QList<QVariantList> ListCursor::next(int count)
{
    QList<QVariantList> out;
    // The count is tested first, since a row fetched beyond it would be neither returned nor
    // recorded.
    while (out.size() < count && fetch()) {
        out.append(m_rows->row());
        m_identities->append(identityOf(out.last()));
    }
    return out;
}

int ListCursor::readIdentities(int count)
{
    int read = 0;
    while (read < count && fetch()) {
        // Only the last two values, the row's identity.
        const int columns = m_rows->columnCount();
        m_identities->append(identityOf({m_rows->value(columns - 2), m_rows->value(columns - 1)}));
        ++read;
    }
    return read;
}

QList<QVariantList> ListCursor::rowsAt(int first, int count)
{
    QList<QVariantList> out;
    const QString text = byKeysText();
    // In the snapshot while it is held; after, in a transaction of this read that holds back
    // nothing.
    std::optional<Transaction> own;
    // Declared after its transaction so that it is destroyed before it.
    std::optional<IdentityChunks> once;
    IdentityChunks* byKeys = nullptr;
    if (holdsSnapshot()) {
        if (!m_byKeys)
            m_byKeys = std::make_unique<IdentityChunks>(m_transaction, text);
        byKeys = m_byKeys.get();
    } else {
        own.emplace(m_database, TransactionOptions::readOnly());
        byKeys = &once.emplace(*own, text);
    }
    // With 300 rows read, first 200 and count 256 give rows 200 to 299.
    const int end = std::min(first + count, rowsRead());
    for (int at = std::max(first, 0); at < end; at += IdentityChunks::kRows) {
        const int n = std::min(IdentityChunks::kRows, end - at);
        // The empty row keeps the later entries at their indexes.
        for (QList<QVariantList>& rows : byKeys->read(m_identities->slice(size_t(at), size_t(n))))
            out.append(rows.isEmpty() ? QVariantList() : std::move(rows.first()));
    }
    return out;
}

bool ListCursor::letGo()
{
    if (!holdsSnapshot())
        return true;
    // The cursor's own m_keep counts as one; more means a keepSnapshot holder is alive.
    if (!m_atEnd || m_keep.use_count() > 1)
        return false;
    // The statements of the snapshot go first.
    m_rows = nullptr;
    m_prepared.clear();
    m_byKeys.reset();
    // Groups can hold a statement in the snapshot too, as DayGroups does.
    m_query.groups.reset();
    m_transaction.commit();
    return true;
}

#include "core/data/list_cursor.h"

#include "core/db/database.h"

ListCursor::ListCursor(Database& database, ListQuery query)
    : m_query(std::move(query)), m_transaction(database, TransactionOptions::snapshot().readOnly(true))
{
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

QStringList ListCursor::columns()
{
    if (!m_byKey)
        m_byKey = std::make_unique<Statement>(m_transaction, m_query.rowByKey);
    return m_byKey->columnNames();
}

bool ListCursor::openNextGroup()
{
    const std::optional<GroupStatement> group = m_query.groups->next(m_transaction);
    if (!group)
        return false;
    std::unique_ptr<Statement>& prepared = m_prepared[group->text];
    if (!prepared)
        prepared = std::make_unique<Statement>(m_transaction, group->text);
    m_rows = prepared.get();
    m_rows->bindAll(group->values);
    m_rows->execute();
    return true;
}

QList<QVariantList> ListCursor::next(int count)
{
    QList<QVariantList> out;
    while (!m_atEnd && out.size() < count) {
        if (m_rows->fetch()) {
            out.append(m_rows->row());
            continue;
        }
        m_atEnd = !m_query.groups || !openNextGroup();
    }
    return out;
}

QVariantList ListCursor::rowByKey(const QByteArray& key)
{
    if (!m_byKey)
        m_byKey = std::make_unique<Statement>(m_transaction, m_query.rowByKey);
    m_byKey->setOctets(0, key);
    m_byKey->execute();
    if (!m_byKey->fetch())
        return {};
    QVariantList row = m_byKey->row();
    while (m_byKey->fetch()) {
    }
    return row;
}

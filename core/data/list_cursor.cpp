#include "core/data/list_cursor.h"

#include "core/db/database.h"

ListCursor::ListCursor(Database& database, ListQuery query)
    : m_query(std::move(query)), m_transaction(database, TransactionOptions::snapshot().readOnly(true))
{
    m_rows = std::make_unique<Statement>(m_transaction, m_query.rows);
    if (m_query.groups.isEmpty()) {
        m_rows->bindAll(m_query.values);
        m_rows->execute();
        return;
    }
    m_groups = std::make_unique<Statement>(m_transaction, m_query.groups);
    m_groups->bindAll(m_query.groupValues);
    m_groups->execute();
    m_atEnd = !openNextGroup();
}

ListCursor::~ListCursor() = default;

bool ListCursor::openNextGroup()
{
    if (!m_groups->fetch())
        return false;
    QVariantList values = m_query.values;
    values += m_groups->row();
    m_rows->bindAll(values);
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
        m_atEnd = !m_groups || !openNextGroup();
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

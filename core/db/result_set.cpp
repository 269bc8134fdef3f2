/*
 * Holds a statement's rows in memory and offers three ways to run a statement in one call. Each
 * one prepares, binds and executes; they differ in what they fetch: query() takes every row,
 * scalar() the first column of the first row, execute() the first row if there is one.
 */
#include "core/db/result_set.h"

#include "core/db/db_error.h"
#include "core/db/statement.h"

ResultSet::ResultSet(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

int ResultSet::column(const QString& name) const
{
    // With two columns of the same name, the first one is found.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(QStringLiteral("The result has no column %1.").arg(name));
}

QVariant ResultSet::value(int row, int column) const
{
    // A position outside the result gives an invalid QVariant, whereas an unknown column name
    // throws in column().
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

QVariant ResultSet::value(int row, const QString& name) const
{
    return value(row, column(name));
}

namespace Sql {

ResultSet query(Transaction& transaction, const QString& sql, const QVariantList& params)
{
    Statement st(transaction, sql);
    st.bindAll(params);
    st.execute();
    QList<QVariantList> rows;
    // The rows are read to the end here, so the result does not need the statement afterwards.
    while (st.fetch())
        rows.append(st.row());
    return ResultSet(st.columnNames(), std::move(rows));
}

QVariant scalar(Transaction& transaction, const QString& sql, const QVariantList& params)
{
    Statement st(transaction, sql);
    st.bindAll(params);
    st.execute();
    if (!st.fetch() || st.columnCount() == 0)
        return {};
    return st.value(0);
}

QVariantList execute(Transaction& transaction, const QString& sql, const QVariantList& params)
{
    Statement st(transaction, sql);
    st.bindAll(params);
    st.execute();
    if (st.fetch())
        return st.row();
    return {};
}

} // namespace Sql

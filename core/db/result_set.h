#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Transaction;

// Rows fetched once and kept: what grids, lookups and reports show.
class ResultSet {
public:
    ResultSet() = default;
    ResultSet(QStringList columns, QList<QVariantList> rows);

    const QStringList& columns() const { return m_columns; }
    const QList<QVariantList>& rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // Column by name, without regard to case. A name the result does not have is an
    // error (DbError), never a null: a misspelt name must not read as an empty value.
    int column(const QString& name) const;
    // A value by row and column name; a row outside the result reads as null.
    QVariant value(int row, const QString& name) const;
    QVariant value(int row, int column) const;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// Statement helpers on an open transaction; values always go as bound parameters.
namespace Sql {
ResultSet query(Transaction& transaction, const QString& sql, const QVariantList& params = {});
// The first column of the first row, or a null QVariant when there is no row.
QVariant scalar(Transaction& transaction, const QString& sql, const QVariantList& params = {});
// Runs a statement that returns no rows, or its RETURNING row, which is answered.
QVariantList execute(Transaction& transaction, const QString& sql, const QVariantList& params = {});
} // namespace Sql

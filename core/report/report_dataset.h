#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Materialised rows under named columns, as a report reads them. Column names are found
// without regard to case. The rows belong to whoever built the dataset; a report only reads them.
class ReportDataset {
public:
    ReportDataset() = default;
    // A row shorter than the columns reads null in the missing cells.
    ReportDataset(QStringList columns, QList<QVariantList> rows);

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }

    // -1 when there is no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const { return value(row, columnIndex(column)); }

    void appendRow(const QVariantList& row) { m_rows.append(row); }

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // case-folded name -> column
    QList<QVariantList> m_rows;
};

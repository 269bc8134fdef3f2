#include "core/report/report_dataset.h"

ReportDataset::ReportDataset(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
    // A repeated name keeps its first column.
    for (int i = m_columns.size() - 1; i >= 0; --i)
        m_index.insert(m_columns[i].toCaseFolded(), i);
}

int ReportDataset::columnIndex(const QString& name) const
{
    return m_index.value(name.toCaseFolded(), -1);
}

QVariant ReportDataset::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QVariant();
    return m_rows[row].value(column);
}

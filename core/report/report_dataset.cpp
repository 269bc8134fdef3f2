#include "core/report/report_dataset.h"

#include <limits>
#include <mutex>

#include "core/report/compact_rows.h"

// The rows read from a source so far. The report reads them on the thread that prepares it,
// while another may read the rows of pages already shown: reads and the source are guarded.
struct ReportDataset::Stream {
    Stream(int columns, RowSource source, qint64 expected)
        : rows(columns), source(std::move(source)), expected(expected)
    {
    }

    // Reads from the source until the row is there or the source ends.
    bool reach(qsizetype row)
    {
        QVariantList next;
        while (row >= rows.size() && source) {
            next.clear();
            if (source(next)) {
                rows.append(next);
            } else {
                source = nullptr; // what it refers to may be gone after the last row
                expected = rows.size();
            }
        }
        return row < rows.size();
    }

    std::mutex mutex;
    CompactRows rows;
    RowSource source;
    qint64 expected;
};

ReportDataset::ReportDataset(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
    // A repeated name keeps its first column.
    for (int i = m_columns.size() - 1; i >= 0; --i)
        m_index.insert(m_columns[i].toCaseFolded(), i);
}

ReportDataset ReportDataset::fromSource(QStringList columns, RowSource source, qint64 expectedRows)
{
    ReportDataset data(std::move(columns), QList<QVariantList>());
    data.m_stream = std::make_shared<Stream>(data.columnCount(), std::move(source), expectedRows);
    return data;
}

int ReportDataset::columnIndex(const QString& name) const
{
    return m_index.value(name.toCaseFolded(), -1);
}

bool ReportDataset::hasRow(int row) const
{
    if (row < 0)
        return false;
    if (!m_stream)
        return row < m_rows.size();
    const std::lock_guard lock(m_stream->mutex);
    return m_stream->reach(row);
}

int ReportDataset::rowCount() const
{
    if (!m_stream)
        return int(m_rows.size());
    const std::lock_guard lock(m_stream->mutex);
    m_stream->reach(std::numeric_limits<qsizetype>::max());
    return int(m_stream->rows.size());
}

qint64 ReportDataset::expectedRowCount() const
{
    if (!m_stream)
        return m_rows.size();
    const std::lock_guard lock(m_stream->mutex);
    return m_stream->expected;
}

QVariant ReportDataset::value(int row, int column) const
{
    if (row < 0 || column < 0 || column >= m_columns.size())
        return QVariant();
    if (!m_stream)
        return row < m_rows.size() ? m_rows[row].value(column) : QVariant();
    const std::lock_guard lock(m_stream->mutex);
    return m_stream->reach(row) ? m_stream->rows.value(row, column) : QVariant();
}

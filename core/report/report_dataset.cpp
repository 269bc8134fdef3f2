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
        QVariantList kept;
        while (row >= rows.size() && source) {
            next.clear();
            if (!source(next)) {
                source = nullptr; // what it refers to may be gone after the last row
                expected = rows.size();
            } else if (!narrowed) {
                rows.append(next);
            } else {
                kept.clear();
                for (const int c : std::as_const(keptColumns))
                    kept << next.value(c);
                rows.append(kept);
            }
        }
        return row < rows.size();
    }

    int placeOf(int column) const { return narrowed ? place.value(column, -1) : column; }

    void keepOnly(const QList<int>& columns, int count)
    {
        if (rows.size() > 0 || !source)
            return;
        keptColumns.clear();
        place = QList<int>(count, -1);
        for (const int c : columns) {
            if (c < 0 || c >= count || place[c] >= 0)
                continue;
            place[c] = int(keptColumns.size());
            keptColumns << c;
        }
        // A report that names none of them (no template) reads no row: they stay as they come.
        narrowed = !keptColumns.isEmpty() && keptColumns.size() < count;
        rows = CompactRows(narrowed ? int(keptColumns.size()) : count);
    }

    std::mutex mutex;
    CompactRows rows;
    bool narrowed = false;  // only keptColumns are kept
    QList<int> keptColumns; // in the order kept
    QList<int> place;       // column -> its place in a kept row, -1 when not kept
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
    const int at = m_stream->placeOf(column);
    return at >= 0 && m_stream->reach(row) ? m_stream->rows.value(row, at) : QVariant();
}

void ReportDataset::keepOnlyColumns(const QList<int>& columns) const
{
    if (!m_stream)
        return;
    const std::lock_guard lock(m_stream->mutex);
    m_stream->keepOnly(columns, columnCount());
}

bool ReportDataset::columnKept(int column) const
{
    if (column < 0 || column >= columnCount())
        return false;
    if (!m_stream)
        return true;
    const std::lock_guard lock(m_stream->mutex);
    return m_stream->placeOf(column) >= 0;
}

#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QVariant>

#include "core/report/compact_value_codec.h"

// Rows of values kept compactly, for a report over a long list: a million joined rows take
// tens of megabytes here, where lists of QVariants take the better part of a gigabyte.
// Values come back as they went in, of the same type; a text that repeats in a column is
// kept once and comes back shared. Not safe across threads.
//
//   CompactRows rows(3);
//   rows.append({QStringLiteral("1001"), QDate(2026, 3, 2), 480});
//   rows.value(0, 1); // QDate(2026, 3, 2)
class CompactRows {
public:
    explicit CompactRows(int columns);

    int columnCount() const { return m_columns; }
    qsizetype size() const { return qsizetype(m_rowStart.size()); }
    // A row shorter than the columns reads null in the missing cells; extra cells are dropped.
    void append(const QVariantList& row);
    // Null outside the rows and columns.
    QVariant value(qsizetype row, int column) const;
    QVariantList row(qsizetype row) const;

private:
    const char* rowData(qsizetype row) const;

    int m_columns;
    CompactValueCodec m_codec; // a slot per column
    std::vector<std::unique_ptr<char[]>> m_chunks;
    qsizetype m_chunkUsed = 0;
    qsizetype m_chunkSize = 0;
    std::vector<std::pair<quint32, quint32>> m_rowStart; // chunk and offset of each row
    QByteArray m_scratch;
};

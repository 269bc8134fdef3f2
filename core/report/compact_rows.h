#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QVariant>

#include "core/platform/unnamed_temporary_file.h"
#include "core/report/compact_value_codec.h"

// Rows of values kept compactly, for a report over a long list: a million joined rows take
// tens of megabytes here, where lists of QVariants take the better part of a gigabyte.
// Values come back as they went in, of the same type; a text that repeats in a column is
// kept once and comes back shared. Rows are filled into chunks of a megabyte; a full chunk
// goes to a file without a name, and the last few read back stay in memory. Not safe across
// threads, reads neither.
//
//   CompactRows rows(3);
//   rows.append({QStringLiteral("1001"), QDate(2026, 3, 2), 480});
//   rows.value(0, 1); // QDate(2026, 3, 2)
class CompactRows {
public:
    explicit CompactRows(int columns);

    int columnCount() const { return m_columns; }
    qsizetype size() const { return qsizetype(m_rowOffset.size()); }
    // A row shorter than the columns reads null in the missing cells; extra cells are dropped.
    // Throws std::runtime_error, storing nothing, when a full chunk cannot be written.
    void append(const QVariantList& row);
    // Null outside the rows and columns.
    QVariant value(qsizetype row, int column) const;
    QVariantList row(qsizetype row) const;

private:
    struct ReadChunk {
        qsizetype chunk;
        QByteArray bytes;
    };

    const char* rowData(qsizetype row) const;

    int m_columns;
    CompactValueCodec m_codec; // a slot per column
    // Chunk k holds the rows from m_chunkFirstRow[k]; the full ones are the file's bytes from
    // m_chunkStart[k] to the next start (the file's end after the last).
    std::vector<qsizetype> m_chunkFirstRow;
    std::vector<qint64> m_chunkStart;
    std::unique_ptr<UnnamedTemporaryFile> m_file;
    QByteArray m_filling;                 // the last chunk, not full yet
    std::vector<quint32> m_rowOffset;     // where each row starts in its chunk
    mutable std::deque<ReadChunk> m_read; // full chunks read back, the last used first
    QByteArray m_scratch;
};

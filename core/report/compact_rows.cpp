/*
 * Stores rows as encoded bytes in chunks of about 1 MiB. append() fills the newest chunk in memory
 * and moves it to a temporary file when the next row does not fit. rowData() finds a row's chunk
 * and offset, and reads written chunks back through a small cache, from which value() and row()
 * decode.
 */
#include "core/report/compact_rows.h"

#include <algorithm>

namespace {

constexpr qsizetype ChunkBytes = 1 << 20;
// Reports read their rows mostly in order, a list and its details in two stores.
constexpr size_t ReadChunks = 4;

} // namespace

CompactRows::CompactRows(int columns) : m_columns(columns), m_codec(columns) {}

void CompactRows::append(const QVariantList& row)
{
    m_scratch.clear();
    for (int c = 0; c < columnCount(); ++c)
        m_codec.encode(m_scratch, row.value(c), c);
    // A chunk is written out only when it holds something, so a row larger than ChunkBytes gets a
    // chunk of its own.
    if (m_chunkFirstRow.empty()) {
        m_chunkFirstRow.push_back(0);
        m_filling.reserve(ChunkBytes);
    } else if (!m_filling.isEmpty() && m_filling.size() + m_scratch.size() > ChunkBytes) {
        // A failed write leaves the chunk filling, and this row not stored.
        if (!m_file)
            m_file = std::make_unique<UnnamedTemporaryFile>();
        m_chunkStart.push_back(m_file->append(m_filling.constData(), m_filling.size()));
        m_filling.resize(0);
        m_chunkFirstRow.push_back(size());
    }
    m_rowOffset.push_back(quint32(m_filling.size()));
    m_filling += m_scratch;
}

const char* CompactRows::rowData(qsizetype row) const
{
    // With first rows 0, 500 and 900, row 500 finds the entry 900 at index 2, and so belongs to
    // chunk 1.
    const auto next = std::upper_bound(m_chunkFirstRow.cbegin(), m_chunkFirstRow.cend(), row);
    const auto chunk = qsizetype(next - m_chunkFirstRow.cbegin()) - 1;
    const quint32 offset = m_rowOffset[size_t(row)];
    // Chunks before this index are in the file; the one equal to their count is still being filled
    // in memory.
    if (chunk == qsizetype(m_chunkStart.size()))
        return m_filling.constData() + offset;
    const auto it =
        std::find_if(m_read.begin(), m_read.end(), [&](const ReadChunk& r) { return r.chunk == chunk; });
    if (it != m_read.end()) {
        // The chunk used last moves to the front, so the one at the back is the longest unused and
        // gives way first. The returned pointer holds only until a later call drops that chunk.
        if (it != m_read.begin())
            std::rotate(m_read.begin(), it, it + 1);
        return m_read.front().bytes.constData() + offset;
    }
    const qint64 start = m_chunkStart[size_t(chunk)];
    const qint64 end =
        size_t(chunk) + 1 < m_chunkStart.size() ? m_chunkStart[size_t(chunk) + 1] : m_file->size();
    QByteArray bytes;
    if (m_read.size() >= ReadChunks) {
        bytes = std::move(m_read.back().bytes); // its buffer serves again
        m_read.pop_back();
    }
    bytes.resize(qsizetype(end - start));
    m_file->read(start, bytes.data(), bytes.size());
    m_read.push_front({chunk, std::move(bytes)});
    return m_read.front().bytes.constData() + offset;
}

QVariant CompactRows::value(qsizetype row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= columnCount())
        return QVariant();
    const char* p = rowData(row);
    // Encoded values differ in length and only row starts are recorded, so the columns before the
    // wanted one are stepped over.
    for (int c = 0; c < column; ++c)
        CompactValueCodec::skip(p);
    return m_codec.decode(p, column);
}

QVariantList CompactRows::row(qsizetype row) const
{
    QVariantList out;
    if (row < 0 || row >= size())
        return out;
    out.reserve(columnCount());
    const char* p = rowData(row);
    for (int c = 0; c < columnCount(); ++c)
        out << m_codec.decode(p, c);
    return out;
}

#include "core/report/compact_rows.h"

#include <cstring>

namespace {

constexpr qsizetype ChunkBytes = 1 << 20;

} // namespace

CompactRows::CompactRows(int columns) : m_columns(columns), m_codec(columns) {}

void CompactRows::append(const QVariantList& row)
{
    m_scratch.clear();
    for (int c = 0; c < columnCount(); ++c)
        m_codec.encode(m_scratch, row.value(c), c);
    const qsizetype length = m_scratch.size();
    if (m_chunks.empty() || m_chunkUsed + length > m_chunkSize) {
        m_chunkSize = std::max(ChunkBytes, length);
        m_chunks.push_back(std::make_unique<char[]>(size_t(m_chunkSize)));
        m_chunkUsed = 0;
    }
    std::memcpy(m_chunks.back().get() + m_chunkUsed, m_scratch.constData(), size_t(length));
    m_rowStart.emplace_back(quint32(m_chunks.size() - 1), quint32(m_chunkUsed));
    m_chunkUsed += length;
}

const char* CompactRows::rowData(qsizetype row) const
{
    const auto [chunk, offset] = m_rowStart[size_t(row)];
    return m_chunks[chunk].get() + offset;
}

QVariant CompactRows::value(qsizetype row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= columnCount())
        return QVariant();
    const char* p = rowData(row);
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

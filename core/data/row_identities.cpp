/*
 * Splits each identity into two parallel arrays, keys and version numbers, and joins it again on
 * reading. append fills the last block and opens another once that is full, so the blocks before
 * the last are full and a row's index alone gives its block and offset; at and slice rely on that.
 */
#include "core/data/row_identities.h"

#include <algorithm>

RowIdentities::RowIdentities() = default;
RowIdentities::~RowIdentities() = default;

void RowIdentities::append(const RowIdentity& identity)
{
    const size_t at = m_size % kBlockRows;
    // The offset is 0 for the first row and again after a full block: row 65536 opens the second
    // one.
    if (at == 0)
        m_blocks.push_back({std::make_unique_for_overwrite<quint64[]>(kBlockRows),
                            std::make_unique_for_overwrite<quint32[]>(kBlockRows)});
    Block& block = m_blocks.back();
    // Neighbours mostly share their version.
    const quint32* previous = at > 0       ? &block.versions[at - 1]
                              : m_size > 0 ? &m_blocks[m_blocks.size() - 2].versions[kBlockRows - 1]
                                           : nullptr;
    quint32 number = 0;
    if (previous && m_versions[*previous] == identity.version) {
        number = *previous;
    } else if (const auto known = m_versionNumbers.constFind(identity.version);
               known != m_versionNumbers.cend()) {
        number = *known;
    } else {
        // The number is the index the version is about to take in m_versions, so it is read before
        // the push.
        number = quint32(m_versions.size());
        m_versions.push_back(identity.version);
        m_versionNumbers.insert(identity.version, number);
    }
    block.keys[at] = identity.key;
    block.versions[at] = number;
    ++m_size;
}

RowIdentity RowIdentities::at(size_t index) const
{
    const Block& block = m_blocks[index / kBlockRows];
    return {block.keys[index % kBlockRows], m_versions[block.versions[index % kBlockRows]]};
}

std::vector<RowIdentity> RowIdentities::slice(size_t first, size_t count) const
{
    std::vector<RowIdentity> out;
    if (first >= m_size)
        return out;
    // Cut against what remains, as first + count could overflow: of 300 rows, slice(256, 256)
    // gives 44.
    count = std::min(count, m_size - first);
    out.reserve(count);
    for (size_t i = first; i < first + count; ++i)
        out.push_back(at(i));
    return out;
}

size_t RowIdentities::bytes() const
{
    return m_blocks.size() * kBlockRows * (sizeof(quint64) + sizeof(quint32)) +
           m_versions.size() * sizeof(qint64);
}

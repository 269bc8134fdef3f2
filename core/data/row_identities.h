#pragma once

#include <QHash>

#include <memory>
#include <vector>

#include "core/data/row_identity.h"

// The identities of a list's rows in list order, kept compactly: each row's key in 8 bytes and
// its version as the number of one of the list's versions in 4 (the rows of one import or one
// run share a version), in blocks of 64K rows, so that a long list grows without copying what it
// holds and without the spare room of a doubled array: a million rows take 12 MB. Appending is
// for one thread; once complete, any number of threads may read.
//
//   RowIdentities ids;
//   ids.append(identityOf(row));
//   const std::vector<RowIdentity> page = ids.slice(256, 256);
class RowIdentities {
public:
    static constexpr size_t kBlockRows = size_t(1) << 16;

    RowIdentities();
    ~RowIdentities();
    RowIdentities(const RowIdentities&) = delete;
    RowIdentities& operator=(const RowIdentities&) = delete;

    void append(const RowIdentity& identity);
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    RowIdentity at(size_t index) const;
    // Up to `count` identities from `first` on (fewer at the end).
    std::vector<RowIdentity> slice(size_t first, size_t count) const;
    // The bytes the identities take.
    size_t bytes() const;

private:
    struct Block {
        std::unique_ptr<quint64[]> keys;
        std::unique_ptr<quint32[]> versions; // numbers in m_versions
    };

    std::vector<Block> m_blocks;
    std::vector<qint64> m_versions;
    QHash<qint64, quint32> m_versionNumbers;
    size_t m_size = 0;
};

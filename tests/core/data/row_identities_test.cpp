#include "core/data/row_identities.h"

#include <gtest/gtest.h>

namespace {

// Keys and versions come back as they went in, across the blocks: versions repeated by
// neighbours, changing at a block's first row, coming back after others, and every row
// another.
TEST(RowIdentities, GiveBackEachIdentityAcrossTheBlocks)
{
    constexpr size_t kBlock = RowIdentities::kBlockRows;
    const auto versionOf = [&](size_t i) -> qint64 {
        if (i < kBlock)
            return 7; // one version for the whole first block
        if (i < kBlock + 10)
            return 8 + qint64(i % 2) * 5e9; // alternating, one beyond 32 bits
        if (i < 2 * kBlock)
            return 7;     // the first again
        return qint64(i); // each its own
    };
    const size_t count = 2 * kBlock + 300;
    RowIdentities ids;
    for (size_t i = 0; i < count; ++i)
        ids.append({quint64(i) * 0x100000001ULL + 5, versionOf(i)});
    ASSERT_EQ(ids.size(), count);
    for (size_t i : {size_t(0), kBlock - 1, kBlock, kBlock + 1, kBlock + 9, kBlock + 10, 2 * kBlock - 1,
                     2 * kBlock, count - 1})
        EXPECT_EQ(ids.at(i), (RowIdentity{quint64(i) * 0x100000001ULL + 5, versionOf(i)})) << i;
    const std::vector<RowIdentity> across = ids.slice(kBlock - 2, 5);
    ASSERT_EQ(across.size(), 5u);
    for (size_t n = 0; n < across.size(); ++n)
        EXPECT_EQ(across[n].version, versionOf(kBlock - 2 + n)) << n;
    EXPECT_EQ(ids.slice(count - 2, 10).size(), 2u);
    EXPECT_TRUE(ids.slice(count, 1).empty());
}

} // namespace

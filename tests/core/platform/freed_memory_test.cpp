#include "core/platform/freed_memory.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// A worker thread fills its own heap with small blocks (as a report's rows and pages) and keeps
// one last block; another thread frees the rest: the C library keeps them until they are given
// back, since the kept block holds the heap's top. Ends the process: 0 when they went back.
[[noreturn]] void fillFreeAndGiveBack()
{
    constexpr int kBlocks = 400'000; // 200 MB of 512-byte blocks
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    std::unique_ptr<char[]> kept;
    std::thread worker([&] {
        for (auto& block : blocks) {
            block = std::make_unique<char[]>(512);
            block[0] = 1;
            block[511] = 1;
        }
        kept = std::make_unique<char[]>(64);
    });
    worker.join();
    const double filled = residentMegabytes();
    blocks.clear();
    blocks.shrink_to_fit();

    releaseFreedMemory();

    const double released = residentMegabytes();
    std::fprintf(stderr, "resident %.0f MB, after giving back %.0f MB\n", filled, released);
    std::_Exit(filled > 0 && released < filled - 100 ? 0 : 1);
}

} // namespace

// In a fresh process: what the other tests of the binary left in the heaps (an arena the
// worker takes over, holes the kept block falls into) could give the blocks back without
// the release.
TEST(FreedMemory, SmallBlocksAWorkerAllocatedGoBackToTheSystem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fillFreeAndGiveBack(), ::testing::ExitedWithCode(0), "after giving back");
}

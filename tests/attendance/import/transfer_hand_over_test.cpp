#include <gtest/gtest.h>

#include "attendance/import/transfer_hand_over.h"

namespace {

TEST(TransferLines, EveryLineEndTheProgramsWrite)
{
    const struct {
        const char* bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\rb\n\nc", {"a", "", "b", "", "c"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transferLines(c.bytes), c.lines) << c.bytes;
}

} // namespace

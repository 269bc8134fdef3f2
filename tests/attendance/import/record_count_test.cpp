/*
 * Checks that the record count of a transfer file is its number of lines, whatever the line ends.
 */
#include "attendance/import/record_count.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

TEST(TransferFileRecordCount, CountsLines)
{
    TempFolder tmp;
    const struct {
        const char* bytes;
        int lines;
    } cases[] = {
        {"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\nb\r\n", 2}, {"a\r\nb", 2}, {"a\n\nb\n", 3},
    };
    // An unended last line counts, and so does an empty one between others.
    for (const auto& c : cases)
        EXPECT_EQ(TransferFileRecordCount(tmp.write("t.txt", c.bytes)), c.lines) << c.bytes;

    // Longer than one read.
    const QByteArray line = QByteArray(34, '7') + "\r\n";
    // 5000 lines of 36 bytes make 180000 bytes.
    EXPECT_EQ(TransferFileRecordCount(tmp.write("big.txt", line.repeated(5000))), 5000);

    EXPECT_EQ(TransferFileRecordCount(tmp.file("missing.txt")), 0);
    EXPECT_EQ(TransferFileRecordCount(tmp.path()), 0);
}

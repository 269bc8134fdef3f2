/*
 * Checks the reading of punch files, first on text in memory through parsePunchLines, then from
 * disk through readPunchFile. Both give back a content whose error is empty when the reading
 * worked and otherwise says what stopped it. One bad line empties the whole result, so the good
 * lines before it are not handed over either.
 */
#include "drivers/simulator/punch_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

TEST(PunchFile, ReadsTheDriversLines)
{
    // CRLF and LF are mixed, one line is blank and the last has no line end: four lines in, three
    // punches out.
    const PunchFileContent content = parsePunchLines("007,0000001234,1,2015/03/05,08:04:09\r\n"
                                                     "\r\n"
                                                     "100,0000000000,2,2015/13/31,23:59:59\n"
                                                     "001,9999999999,3,2015/03/05,17:00:00");
    ASSERT_TRUE(content.error.isEmpty()) << content.error.toStdString();
    ASSERT_EQ(content.punches.size(), 3u);
    const auto& first = content.punches[0];
    EXPECT_EQ(first.terminal, 7);
    EXPECT_EQ(first.enrolNumber, "1234");
    EXPECT_EQ(first.inOut, 0);
    EXPECT_EQ(std::tie(first.year, first.month, first.day, first.hour, first.minute, first.second),
              std::make_tuple(2015, 3, 5, 8, 4, 9));
    // A month that is none is served as written; any key but 1 is an exit.
    EXPECT_EQ(content.punches[1].enrolNumber, "0");
    EXPECT_EQ(content.punches[1].month, 13);
    EXPECT_EQ(content.punches[1].inOut, 1);
    // A card beyond what a driver converts stays as it is, for the driver to refuse.
    EXPECT_EQ(content.punches[2].enrolNumber, "9999999999");
    EXPECT_EQ(content.punches[2].inOut, 1);
}

TEST(PunchFile, NamesTheFirstLineThatIsNotOne)
{
    // Each entry differs from a good line in one place: a digit too few or too many, another
    // separator, or a letter, blank or sign where a digit belongs.
    const char* wrong[] = {
        "007,0000001234,1,2015/03/05,08:04:0",  "007,0000001234,1,2015/03/05,08:04:090",
        "007;0000001234,1,2015/03/05,08:04:09", "007,000000123A,1,2015/03/05,08:04:09",
        "007,0000001234,1,2015-03-05,08:04:09", "007,0000001234,E,2015/03/05,08:04:09",
        " 07,0000001234,1,2015/03/05,08:04:09", "007,-000001234,1,2015/03/05,08:04:09",
    };
    for (const char* line : wrong) {
        const PunchFileContent content =
            parsePunchLines(QByteArray("007,0000001234,1,2015/03/05,08:04:09\r\n") + line + "\r\n");
        // The good first line was already read, so its punch has to be dropped again.
        EXPECT_TRUE(content.punches.empty()) << line;
        EXPECT_TRUE(content.error.startsWith(QStringLiteral("line 2 "))) << line;
    }
}

TEST(PunchFile, AFileThatCannotBeReadSaysSo)
{
    TempFolder folder;
    EXPECT_FALSE(readPunchFile(folder.file(QStringLiteral("none.txt"))).error.isEmpty());
    const QString path =
        folder.write(QStringLiteral("AccessFile.txt"), "001,0000000002,2,2015/03/05,17:00:00\r\n");
    EXPECT_EQ(readPunchFile(path).punches.size(), 1u);
}

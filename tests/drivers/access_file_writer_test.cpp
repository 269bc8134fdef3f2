/*
 * Pins down the fixed-width text that PadField makes of a number and the lines that
 * AccessFileWriter appends to AccessFile.txt. The writer tests work in a temporary folder, call
 * WriteAccessLine and then read the file back, since the answer alone does not show what was
 * written.
 */
#include "drivers/frame/access_file_writer.h"

#include <QDate>
#include <QDir>
#include <QTime>

#include <gtest/gtest.h>

#include "tests/drivers/driver_test_support.h"
#include "tests/support/temp_folder.h"

TEST(PadField, CutsOrPadsToItsWidth)
{
    // A value that is too long keeps its leading digits, so 1234 and 1000 in width 3 become 123
    // and 100. Zeros go in front of the minus sign as well: -5 in width 4 gives 00-5.
    const struct {
        qint64 value;
        int width;
        const char* text;
    } cases[] = {
        {7, 3, "007"},
        {1234, 3, "123"},
        {1000, 3, "100"},
        {0, 10, "0000000000"},
        {-5, 4, "00-5"},
        {12, 2, "12"},
        {1234567890, 10, "1234567890"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadField(c.value, c.width), QString::fromLatin1(c.text)) << c.value << " in " << c.width;
}

TEST(WriteAccessLine, AppendsTheWorkedExamples)
{
    TempFolder folder;
    // Text already in the file must stay, and the first new line must follow its CR LF.
    folder.write(QStringLiteral("AccessFile.txt"), "earlier line\r\n");
    const struct {
        qint32 terminal;
        qint32 card;
        qint16 code;
        QDate date;
        QTime time;
        const char* line;
    } cases[] = {
        {7, 1234, 1, QDate(2015, 3, 5), QTime(8, 4, 9), "007,0000001234,1,2015/03/05,08:04:09"},
        {1, 0, 2, QDate(2015, 12, 31), QTime(23, 59, 59), "001,0000000000,2,2015/12/31,23:59:59"},
        {1234, 5, 1, QDate(2016, 1, 1), QTime(0, 0, 0), "123,0000000005,1,2016/01/01,00:00:00"},
        {1000, 2147483647, 2, QDate(2016, 2, 29), QTime(12, 30, 0), "100,2147483647,2,2016/02/29,12:30:00"},
    };
    AccessFileWriter writer(folder.path());
    QStringList expected{QStringLiteral("earlier line")};
    for (const auto& c : cases) {
        EXPECT_TRUE(writer.WriteAccessLine(c.terminal, c.card, c.code, c.date, c.time)) << c.line;
        expected << QString::fromLatin1(c.line);
        // 3 + 10 + 1 + 10 + 8 characters and four commas make 36.
        EXPECT_EQ(QByteArray(c.line).size(), 36);
    }
    EXPECT_EQ(accessLines(folder.path()), expected);
}

TEST(WriteAccessLine, AnswersFalseForALineItDidNotAppend)
{
    TempFolder folder;
    AccessFileWriter writer(folder.path());
    // Not a date or time the line can hold.
    EXPECT_FALSE(writer.WriteAccessLine(1, 1, 1, QDate(2015, 2, 30), QTime(8, 0)));
    EXPECT_FALSE(writer.WriteAccessLine(1, 1, 1, QDate(2015, 2, 3), QTime()));
    // QDate accepts this one, but a five-digit year would make the date wider than its ten
    // characters.
    EXPECT_FALSE(writer.WriteAccessLine(1, 1, 1, QDate(10000, 1, 1), QTime(8, 0)));
    EXPECT_TRUE(folder.read(QStringLiteral("AccessFile.txt")).isEmpty());
    // A file that cannot be opened for appending.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("AccessFile.txt")));
    // A folder now has the file's name, so opening it fails whatever rights the user has.
    EXPECT_FALSE(writer.WriteAccessLine(1, 1, 1, QDate(2015, 2, 3), QTime(8, 0)));
}

// The workbook's bytes and where its cells stand.
#include <QFile>

#include <gtest/gtest.h>

#include "payroll/export/transfer_sheet.h"
#include "tests/payroll/export/sheet_cells.h"
#include "tests/payroll/export/workbook_of.h"

namespace {

// Builds workbooks in memory with workbookOf and checks them in two ways: once byte for byte
// against a stored file, otherwise by the column in which readSheetCells finds each text.
// smallSheet gives the captions and kPersons the matching values, and tests that need another
// range or field list change a copy of the sheet. The creation time is fixed because it is handed
// to the writer and the stored file must match on each run.
const QDateTime kCreated(QDate(2026, 1, 31), QTime(17, 45, 9));

// Three days, two persons: the first with an ampersand and Turkish letters in a name and a
// day without a row, the second with one day only.
TransferSheet smallSheet()
{
    // With 2 personnel and 2 timesheet fields, the group of day d (from 0) starts at column 3 +
    // 2d. The wage follows the last group: for three days, column 3 + 2 * 3 = 9.
    TransferSheet sheet;
    sheet.from = QDate(2026, 1, 5);
    sheet.to = QDate(2026, 1, 7);
    sheet.personnel = {{"PKNO", "Kart No"}, {"AD", "Adı"}};
    sheet.timesheet = {{"GIRIS", "Gir St"}, {"SAAT1", "NÇ"}};
    sheet.wage = {{"NCUCRET", "NÇ Ucr"}};
    return sheet;
}

// Values stand in the order of the sheet's field lists. Day keys count from the start date, so 0
// and 2 are 5 and 7 January.
const QList<TransferPerson> kPersons{
    {"4711", {"4711", "Şükrü & Oğul"}, {{0, {"08:00", "08:00"}}, {2, {"08:15", "07:45"}}}, {"30000,5"}},
    {"4712", {"4712", "Ayşe <Çelik>"}, {{1, {"09:00", ""}}}, {"25000"}}};

QByteArray golden(const char* name)
{
    // The environment variable must name the folder above payroll/export/data. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value; the caller's comparison then
    // runs on empty bytes.
    QFile file(qEnvironmentVariable("TULVANEX_TEST_DATA") + "/payroll/export/data/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

TEST(TransferWorkbook, ASmallExportIsWrittenByteForByte)
{
    // Covers what the cell maps do not hold, such as attributes, the order of elements and white
    // space.
    EXPECT_EQ(workbookOf(smallSheet(), kPersons, kCreated), golden("small_export.xml"));
}

TEST(TransferWorkbook, EveryValueStandsUnderItsCaption)
{
    const SheetCells cells = readSheetCells(workbookOf(smallSheet(), kPersons, kCreated));
    // Two personnel columns, three groups of two, one wage column.
    EXPECT_EQ(cells.columnCount, "9");
    // A date stands at the first column of its group only, hence the steps of two.
    EXPECT_EQ(cells.row(0), (QMap<int, QString>{{3, "05.01.2026"}, {5, "06.01.2026"}, {7, "07.01.2026"}}));
    EXPECT_EQ(cells.row(1), (QMap<int, QString>{{1, "Kart No"},
                                                {2, "Adı"}, // personnel captions keep their letters
                                                {3, "Gir St"},
                                                {4, "NC"},
                                                {5, "Gir St"},
                                                {6, "NC"},
                                                {7, "Gir St"},
                                                {8, "NC"},
                                                {9, "NC Ucr"}}));
    // The middle day has no row: its cells stay empty.
    EXPECT_EQ(cells.row(2), (QMap<int, QString>{{1, "4711"},
                                                {2, "Sukru & Ogul"},
                                                {3, "08:00"},
                                                {4, "08:00"},
                                                {7, "08:15"},
                                                {8, "07:45"},
                                                {9, "30000,5"}}));
    // A person with the middle day alone: the wage still under its caption, not after the group.
    EXPECT_EQ(cells.row(3),
              (QMap<int, QString>{{1, "4712"}, {2, "Ayse <Celik>"}, {5, "09:00"}, {6, ""}, {9, "25000"}}));
    // Two caption rows and two persons. readSheetCells enters a row once it finds a text in it, so
    // a row without any would not count here.
    EXPECT_EQ(cells.rows.size(), 4);
}

TEST(TransferWorkbook, EachDayOfTheRangeHasOneGroupEndingWithTheEndDate)
{
    // A single day, a full month, a February of 29 days and a range across the new year, where 28
    // December to 3 January makes 4 + 3 = 7 groups.
    const struct {
        QDate from;
        QDate to;
        int groups;
        const char* last;
    } cases[] = {
        {QDate(2026, 3, 4), QDate(2026, 3, 4), 1, "04.03.2026"},
        {QDate(2026, 1, 1), QDate(2026, 1, 31), 31, "31.01.2026"},
        {QDate(2028, 2, 1), QDate(2028, 2, 29), 29, "29.02.2028"},
        {QDate(2026, 12, 28), QDate(2027, 1, 3), 7, "03.01.2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        TransferSheet sheet = smallSheet();
        sheet.from = c.from;
        sheet.to = c.to;
        // With no persons at all, the two caption rows are still written.
        const SheetCells cells = readSheetCells(workbookOf(sheet, {}, kCreated));
        const QMap<int, QString> days = cells.row(0);
        // Has to stop the test on a mismatch: firstKey and last need a map that is not empty.
        ASSERT_EQ(days.size(), c.groups);
        EXPECT_EQ(days.firstKey(), 3);
        EXPECT_EQ(days.lastKey(), 3 + 2 * (c.groups - 1));
        EXPECT_EQ(days.last(), c.last);
        // For 31 days the last group starts at 3 + 2 * 30 = 63 and the wage stands at 65, which is
        // also the column count 2 + 62 + 1.
        EXPECT_EQ(cells.row(1).lastKey(), 3 + 2 * c.groups);
        EXPECT_EQ(cells.columnCount, QString::number(2 + 2 * c.groups + 1));
    }
}

TEST(TransferWorkbook, AFieldChosenTwiceIsWrittenTwiceInEachGroup)
{
    // A single day, so the columns are 2 + 2 + 1 = 5. The person carries the value twice as well,
    // since values follow the field list by position.
    TransferSheet sheet = smallSheet();
    sheet.to = sheet.from;
    sheet.timesheet = {{"GIRIS", "Gir St"}, {"GIRIS", "Gir St"}};
    const SheetCells cells = readSheetCells(
        workbookOf(sheet, {{"4711", {"4711", "Ali"}, {{0, {"08:00", "08:00"}}}, {"1"}}}, kCreated));
    EXPECT_EQ(cells.row(1),
              (QMap<int, QString>{{1, "Kart No"}, {2, "Adı"}, {3, "Gir St"}, {4, "Gir St"}, {5, "NC Ucr"}}));
    EXPECT_EQ(cells.row(2),
              (QMap<int, QString>{{1, "4711"}, {2, "Ali"}, {3, "08:00"}, {4, "08:00"}, {5, "1"}}));
}

} // namespace

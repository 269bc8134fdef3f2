/*
 * Checks that writing a workbook row by row to disk gives the same bytes as SpreadsheetMlWriter,
 * which holds its rows in memory. The first test feeds both with equal cells and styles and
 * compares the files. The second leaves a stream unfinished, stops one while it copies and opens
 * one in a folder that does not exist, and looks at what remains on disk and in the error text.
 */
#include "core/report/spreadsheet_ml_stream.h"

#include <QDir>

#include <gtest/gtest.h>

#include "core/report/spreadsheet_ml_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using Cell = SpreadsheetMl::Cell;
using Style = SpreadsheetMl::Style;

struct SheetCase {
    const char* name;
    QList<double> widths;
    QList<QList<Cell>> rows;
};

// The text holds angle brackets and Turkish letters, so escaping and encoding take part in the
// comparison. The number asks for column 3, which leaves a gap after the first cell. The remainder
// keeps the dates within March: row 31 is back at 1 March.
QList<QList<Cell>> manyRows(int count)
{
    QList<QList<Cell>> rows;
    for (int r = 0; r < count; ++r)
        rows << QList<Cell>{Cell::string(QStringLiteral("Satır %1 <Şti>").arg(r)),
                            Cell::numeric(r * 0.5, "s2", 3),
                            Cell::date(QDateTime(QDate(2026, 3, 1).addDays(r % 31), QTime(8, 30)), "s1")};
    return rows;
}

const QList<Style> Styles = {{"s1", true, {}}, {"s2", false, "#,##0.00"}};

// Hidden files are listed too, so a leftover working file cannot escape the comparison by its
// name.
QList<QString> filesIn(const TempFolder& folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// The styles come after the rows, as a report's cells find them, yet stand first in the file.
TEST(SpreadsheetMlStream, WritesTheSameWorkbookAsTheWriterHoldingItsRows)
{
    const QList<SheetCase> cases = {
        {"columns and rows", {40, 120.5}, manyRows(3)},
        {"rows without columns", {}, manyRows(2)},
        {"columns without rows", {40}, {}},
        {"nothing", {}, {}},
        {"rows beyond a copied chunk", {40, 60, 80}, manyRows(20000)},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetMlWriter writer("Liste");
        for (const Style& s : Styles)
            writer.addStyle(s);
        writer.setColumnWidths(c.widths);
        for (const QList<Cell>& row : c.rows)
            writer.addRow(row);

        TempFolder folder;
        SpreadsheetMlStream stream(folder.file("liste.xml"), "Liste", c.widths);
        QString error;
        ASSERT_TRUE(stream.open(&error)) << error.toStdString();
        for (const QList<Cell>& row : c.rows)
            stream.addRow(row);
        for (const Style& s : Styles)
            stream.addStyle(s);
        qint64 copied = 0;
        // Starts at -1 so that the later comparison with copied fails if finish never reports
        // progress, even for the empty workbook.
        qint64 total = -1;
        ASSERT_TRUE(stream.finish(&error, [&](qint64 done, qint64 of) {
            // Progress must rise strictly, beginning above 0.
            EXPECT_GT(done, copied);
            copied = done;
            total = of;
            return true;
        })) << error.toStdString();
        EXPECT_EQ(copied, total);
        EXPECT_EQ(stream.rowCount(), c.rows.size());
        EXPECT_EQ(folder.read("liste.xml"), writer.toXml());
        EXPECT_EQ(filesIn(folder), QList<QString>({"liste.xml"})); // the rows' file is gone
    }
}

TEST(SpreadsheetMlStream, KeepsAnExistingFileUnlessWrittenWhole)
{
    TempFolder folder;
    const QString path = folder.write("eski.xml", "eski");
    const QList<QList<Cell>> rows = manyRows(20000); // more than one chunk to copy
    const auto filled = [&](SpreadsheetMlStream& stream) {
        EXPECT_TRUE(stream.open());
        for (const QList<Cell>& row : rows)
            stream.addRow(row);
    };

    {
        // The inner block destroys the stream without a call to finish; the old file must survive
        // that and the working file must go.
        SpreadsheetMlStream left(path, "Liste", {40});
        filled(left);
    }
    EXPECT_EQ(folder.read("eski.xml"), "eski");
    EXPECT_EQ(filesIn(folder), QList<QString>({"eski.xml"}));

    SpreadsheetMlStream stopped(path, "Liste", {40});
    filled(stopped);
    // Filled beforehand so that the empty text after the stop shows that finish cleared it: a stop
    // by the caller is no error to report.
    QString error = "x";
    EXPECT_FALSE(stopped.finish(&error, [](qint64, qint64) { return false; }));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(folder.read("eski.xml"), "eski");
    EXPECT_EQ(filesIn(folder), QList<QString>({"eski.xml"}));

    SpreadsheetMlStream nowhere(folder.file("yok/liste.xml"), "Liste", {40});
    EXPECT_FALSE(nowhere.open(&error));
    EXPECT_TRUE(error.startsWith("Dosya yazılamadı: " + folder.file("yok/liste.xml"))) << error.toStdString();
    // Cleared so that the next message can come from finish alone, which must fail as well when
    // open did.
    error.clear();
    EXPECT_FALSE(nowhere.finish(&error));
    EXPECT_TRUE(error.startsWith("Dosya yazılamadı")) << error.toStdString();
}

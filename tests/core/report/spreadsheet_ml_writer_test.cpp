/*
 * Checks the workbook that SpreadsheetMlWriter builds in memory by parsing it again and comparing
 * sheet name, number format and cells with what went in. It then checks that write puts those same
 * bytes on disk and reports a folder that does not exist.
 */
#include "core/report/spreadsheet_ml_writer.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

TEST(SpreadsheetMlWriter, WritesTypedCellsInAUtf8Workbook)
{
    using Cell = SpreadsheetMlWriter::Cell;
    SpreadsheetMlWriter writer("Personel");
    writer.addStyle({"money", true, "#,##0.00"});
    writer.setColumnWidths({40, 120.5});
    writer.addRow({Cell::string("Çağ & <Şti> \"A\""), Cell::numeric(1234.5, "money", 3)});
    writer.addRow({Cell::date(QDateTime(QDate(2026, 3, 9), QTime(0, 0)))});
    const QByteArray xml = writer.toXml();

    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).toStdString();
    EXPECT_TRUE(xml.contains("<?mso-application progid=\"Excel.Sheet\"?>"));

    // Read back: worksheet name, styles, and per cell its index, type and data.
    QXmlStreamReader r(xml);
    const QString ss = "urn:schemas-microsoft-com:office:spreadsheet";
    QStringList cells;
    QString sheet;
    QString styleFormat;
    // Start elements alone are of interest. Data elements are taken inside the Cell branch, so the
    // namespace check below sees the others.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        EXPECT_EQ(r.namespaceUri(), ss);
        if (r.name() == u"Worksheet")
            sheet = r.attributes().value(ss, "Name").toString();
        if (r.name() == u"NumberFormat")
            styleFormat = r.attributes().value(ss, "Format").toString();
        if (r.name() == u"Cell") {
            const QString index = r.attributes().value(ss, "Index").toString();
            const QString style = r.attributes().value(ss, "StyleID").toString();
            // Steps from the Cell to its Data child. The index and style had to be read before
            // this, because the reader then shows the child's attributes.
            r.readNextStartElement();
            const QString type = r.attributes().value(ss, "Type").toString();
            cells << index + "|" + style + "|" + type + "|" + r.readElementText();
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(sheet, "Personel");
    EXPECT_EQ(styleFormat, "#,##0.00");
    // An empty first part means that the cell has no Index of its own and follows its neighbour;
    // the number was asked into column 3 and so carries one. The escaped characters come back as
    // plain text.
    EXPECT_EQ(cells, QStringList({"||String|Çağ & <Şti> \"A\"", "3|money|Number|1234.5",
                                  "||DateTime|2026-03-09T00:00:00.000"}));

    TempFolder folder;
    ASSERT_TRUE(writer.write(folder.file("a.xml")));
    EXPECT_EQ(folder.read("a.xml"), xml);
    QString error;
    EXPECT_FALSE(writer.write(folder.file("yok/yok/a.xml"), &error));
    EXPECT_TRUE(error.startsWith("Dosya yazılamadı")) << error.toStdString();
}

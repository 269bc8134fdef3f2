#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

// The cells of a workbook's worksheet as a spreadsheet places them: row by row (0-based),
// column by column (1-based, ss:Index or the column after the previous cell and its merge).
// Reading fails the test when the file is not well-formed XML.
struct SheetCells {
    QMap<int, QMap<int, QString>> rows;
    QString columnCount; // the table's ss:ExpandedColumnCount

    QString at(int row, int column) const { return rows.value(row).value(column); }
    QMap<int, QString> row(int row) const { return rows.value(row); }
};

inline SheetCells readSheetCells(const QByteArray& workbook)
{
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    SheetCells cells;
    QXmlStreamReader xml(workbook);
    int row = -1;
    int next = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("Table")) {
            cells.columnCount = xml.attributes().value(ss, QStringLiteral("ExpandedColumnCount")).toString();
        } else if (name == QLatin1String("Row")) {
            ++row;
            next = 1;
        } else if (name == QLatin1String("Cell")) {
            const QXmlStreamAttributes a = xml.attributes();
            if (a.hasAttribute(ss, QStringLiteral("Index")))
                next = a.value(ss, QStringLiteral("Index")).toInt();
            const int column = next;
            next += 1 + a.value(ss, QStringLiteral("MergeAcross")).toInt();
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("Data"))
                    cells.rows[row][column] = xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    return cells;
}

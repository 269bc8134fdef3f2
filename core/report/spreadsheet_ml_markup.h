#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class QXmlStreamWriter;

// The parts of a SpreadsheetML 2003 workbook (the XML spreadsheet of Excel 2003) with one
// worksheet: its head (styles, the worksheet and its column widths), its rows and its end.
// Written one after the other on one QXmlStreamWriter they make the whole workbook.
namespace SpreadsheetMl {

struct Cell {
    enum class Type { String, Number, DateTime };
    Type type = Type::String;
    QString text;       // String
    double number = 0;  // Number
    QDateTime dateTime; // DateTime
    QString styleId;    // empty: the default style
    int index = 0;      // 1-based column; 0 follows the previous cell

    static Cell string(const QString& text, const QString& styleId = QString(), int index = 0);
    static Cell numeric(double number, const QString& styleId = QString(), int index = 0);
    static Cell date(const QDateTime& dateTime, const QString& styleId = QString(), int index = 0);
};

struct Style {
    QString id;
    bool bold = false;
    QString numberFormat; // Excel format code: "#,##0.00", "dd\.mm\.yyyy"
};

// Up to the column widths (points, from the first column on). The writer is left in the same
// state whatever the styles are: only the widths decide how the rows go on.
void writeHead(QXmlStreamWriter& xml, const QString& worksheetName, const QList<Style>& styles,
               const QList<double>& columnWidths);
void writeRow(QXmlStreamWriter& xml, const QList<Cell>& cells);
void writeEnd(QXmlStreamWriter& xml);

} // namespace SpreadsheetMl

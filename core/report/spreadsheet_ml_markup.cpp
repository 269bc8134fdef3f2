/*
 * Builds worksheet cells and emits them as SpreadsheetML elements on a QXmlStreamWriter that the
 * caller owns. writeHead() stops inside the open Table, writeRow() adds one row to it and
 * writeEnd() closes what the head opened, so they must be called in that order on one writer.
 * Nothing is kept between the calls except the writer's own stack of open elements.
 */
#include "core/report/spreadsheet_ml_markup.h"

#include <QXmlStreamWriter>

namespace SpreadsheetMl {

namespace {

const QString SpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

} // namespace

// The factories fill just the value field that goes with their type; writeRow() chooses by type
// and does not read the other two.
Cell Cell::string(const QString& text, const QString& styleId, int index)
{
    Cell c;
    c.type = Type::String;
    c.text = text;
    c.styleId = styleId;
    c.index = index;
    return c;
}

Cell Cell::numeric(double number, const QString& styleId, int index)
{
    Cell c;
    c.type = Type::Number;
    c.number = number;
    c.styleId = styleId;
    c.index = index;
    return c;
}

Cell Cell::date(const QDateTime& dateTime, const QString& styleId, int index)
{
    Cell c;
    c.type = Type::DateTime;
    c.dateTime = dateTime;
    c.styleId = styleId;
    c.index = index;
    return c;
}

void writeHead(QXmlStreamWriter& xml, const QString& worksheetName, const QList<Style>& styles,
               const QList<double>& columnWidths)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument(); // declares UTF-8
    xml.writeProcessingInstruction(QStringLiteral("mso-application"),
                                   QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    // Unprefixed elements take this default namespace, but XML does not apply it to attributes.
    // The same URI is therefore bound to ss below as well, so that attributes come out as ss:ID or
    // ss:Name.
    xml.writeDefaultNamespace(SpreadsheetNs);
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:office"), QStringLiteral("o"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:excel"), QStringLiteral("x"));
    xml.writeNamespace(SpreadsheetNs, QStringLiteral("ss"));

    xml.writeStartElement(QStringLiteral("Styles"));
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeAttribute(SpreadsheetNs, QStringLiteral("ID"), QStringLiteral("Default"));
    xml.writeAttribute(SpreadsheetNs, QStringLiteral("Name"), QStringLiteral("Normal"));
    // An element from writeEmptyElement() still takes the attributes that follow and closes itself
    // at the next write, so the writeEndElement() below ends the Style, not the Alignment.
    xml.writeEmptyElement(QStringLiteral("Alignment"));
    xml.writeAttribute(SpreadsheetNs, QStringLiteral("Vertical"), QStringLiteral("Bottom"));
    xml.writeEndElement();
    for (const Style& s : styles) {
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(SpreadsheetNs, QStringLiteral("ID"), s.id);
        if (s.bold) {
            xml.writeEmptyElement(QStringLiteral("Font"));
            xml.writeAttribute(SpreadsheetNs, QStringLiteral("Bold"), QStringLiteral("1"));
        }
        if (!s.numberFormat.isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("NumberFormat"));
            xml.writeAttribute(SpreadsheetNs, QStringLiteral("Format"), s.numberFormat);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // Styles

    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(SpreadsheetNs, QStringLiteral("Name"), worksheetName);
    xml.writeStartElement(QStringLiteral("Table"));
    for (const double w : columnWidths) {
        xml.writeEmptyElement(QStringLiteral("Column"));
        // The decimal sign is a point whatever the locale: 72.5 gives 72.50. The last tag stays
        // unfinished until something else is written: the last Column's, or Table's when there are
        // no widths.
        xml.writeAttribute(SpreadsheetNs, QStringLiteral("Width"), QString::number(w, 'f', 2));
    }
}

void writeRow(QXmlStreamWriter& xml, const QList<Cell>& cells)
{
    xml.writeStartElement(QStringLiteral("Row"));
    for (const Cell& c : cells) {
        xml.writeStartElement(QStringLiteral("Cell"));
        // An index skips columns: after a cell in column 1, index 5 leaves 2 to 4 empty, and a
        // following cell with index 0 lands in column 6.
        if (c.index > 0)
            xml.writeAttribute(SpreadsheetNs, QStringLiteral("Index"), QString::number(c.index));
        if (!c.styleId.isEmpty())
            xml.writeAttribute(SpreadsheetNs, QStringLiteral("StyleID"), c.styleId);
        xml.writeStartElement(QStringLiteral("Data"));
        switch (c.type) {
        case Cell::Type::String:
            xml.writeAttribute(SpreadsheetNs, QStringLiteral("Type"), QStringLiteral("String"));
            xml.writeCharacters(c.text);
            break;
        case Cell::Type::Number:
            xml.writeAttribute(SpreadsheetNs, QStringLiteral("Type"), QStringLiteral("Number"));
            // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 is written
            // as 0.3, not 0.30000000000000004.
            xml.writeCharacters(QString::number(c.number, 'g', 15));
            break;
        case Cell::Type::DateTime:
            xml.writeAttribute(SpreadsheetNs, QStringLiteral("Type"), QStringLiteral("DateTime"));
            // Written without a time zone: 5 March 2024, 14:30 gives 2024-03-05T14:30:00.000.
            xml.writeCharacters(c.dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
            break;
        }
        xml.writeEndElement(); // Data
        xml.writeEndElement(); // Cell
    }
    xml.writeEndElement(); // Row
}

void writeEnd(QXmlStreamWriter& xml)
{
    xml.writeEndElement(); // Table
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
}

} // namespace SpreadsheetMl

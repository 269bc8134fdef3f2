/*
 * Builds the workbook as text, block by block, and hands each block to the device as UTF-8. The
 * constructor opens the workbook, worksheet and table and writes both heading rows, writePerson
 * adds one row, and finish closes what the constructor opened, so the calls must come in that
 * order. Captions and values take their columns from the same TransferSheet, which keeps them
 * aligned.
 */
#include "payroll/export/transfer_workbook.h"

#include <QIODevice>
#include <QStringList>

#include "core/platform/turkish_format.h"
#include "payroll/export/cell_text.h"

namespace {

const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

QString header(const QDateTime& created)
{
    // The XML declaration has to stay the first text of the file. The style IDs s21 and s64
    // declared here are named again by the caption and day cells, so an ID must be changed in both
    // places. The Worksheet element stays open for the table.
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<?mso-application progid=\"Excel.Sheet\"?>"),
        QStringLiteral("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""),
        QStringLiteral(" xmlns:o=\"urn:schemas-microsoft-com:office:office\""),
        QStringLiteral(" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""),
        QStringLiteral(" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""),
        QStringLiteral(" xmlns:html=\"http://www.w3.org/TR/REC-html40\">"),
        QStringLiteral(" <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">"),
        QStringLiteral("  <Author>Tessmark</Author>"),
        QStringLiteral("  <LastAuthor>Tessmark</LastAuthor>"),
        QStringLiteral("  <Created>%1Z</Created>")
            .arg(created.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))),
        QStringLiteral("  <Company>HOME</Company>"),
        QStringLiteral("  <Version>11.6568</Version>"),
        QStringLiteral(" </DocumentProperties>"),
        QStringLiteral(" <ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">"),
        QStringLiteral("  <WindowHeight>9210</WindowHeight>"),
        QStringLiteral("  <WindowWidth>11355</WindowWidth>"),
        QStringLiteral("  <WindowTopX>480</WindowTopX>"),
        QStringLiteral("  <WindowTopY>60</WindowTopY>"),
        QStringLiteral("  <ProtectStructure>False</ProtectStructure>"),
        QStringLiteral("  <ProtectWindows>False</ProtectWindows>"),
        QStringLiteral(" </ExcelWorkbook>"),
        QStringLiteral(" <Styles>"),
        QStringLiteral("  <Style ss:ID=\"Default\" ss:Name=\"Normal\">"),
        QStringLiteral("   <Alignment ss:Vertical=\"Bottom\"/>"),
        QStringLiteral("   <Borders/>"),
        QStringLiteral("   <Font ss:FontName=\"Arial Tur\" x:CharSet=\"162\"/>"),
        QStringLiteral("   <Interior/>"),
        QStringLiteral("   <NumberFormat/>"),
        QStringLiteral("   <Protection/>"),
        QStringLiteral("  </Style>"),
        QStringLiteral("  <Style ss:ID=\"s21\">"),
        QStringLiteral("   <Font ss:FontName=\"Arial Tur\" x:CharSet=\"162\" ss:Bold=\"1\"/>"),
        QStringLiteral("  </Style>"),
        QStringLiteral("  <Style ss:ID=\"s64\">"),
        QStringLiteral("   <Alignment ss:Horizontal=\"Center\" ss:Vertical=\"Bottom\"/>"),
        QStringLiteral("   <Font ss:FontName=\"Arial Tur\" x:CharSet=\"162\" ss:Bold=\"1\"/>"),
        QStringLiteral("  </Style>"),
        QStringLiteral(" </Styles>"),
        QStringLiteral(" <Worksheet ss:Name=\"Tessmark\">"),
    };
    return lines.join(CR) + CR;
}

QString footer()
{
    // Closes the Table opened by tableStart, then the Worksheet and Workbook opened by header; a
    // change of nesting there needs its counterpart here.
    const QStringList lines{
        QStringLiteral("  </Table>"),
        QStringLiteral("<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">"),
        QStringLiteral("   <Print>"),
        QStringLiteral("    <ValidPrinterInfo/>"),
        QStringLiteral("    <PaperSizeIndex>9</PaperSizeIndex>"),
        QStringLiteral("    <HorizontalResolution>-3</HorizontalResolution>"),
        QStringLiteral("    <VerticalResolution>0</VerticalResolution>"),
        QStringLiteral("   </Print>"),
        QStringLiteral("   <Selected/>"),
        QStringLiteral("   <ProtectObjects>False</ProtectObjects>"),
        QStringLiteral("   <ProtectScenarios>False</ProtectScenarios>"),
        QStringLiteral("  </WorksheetOptions>"),
        QStringLiteral(" </Worksheet>"),
        QStringLiteral("</Workbook>"),
    };
    return lines.join(CR) + CR;
}

// One cell line: the start tag's attributes, what stands between the tags, the text.
QString cell(const QString& attributes, const QString& between, const QString& text)
{
    // The three texts are filled in by one arg call, so a "%1" inside a caption or value is left
    // as it is; chained calls would replace it. Only the text goes through xmlText: attributes and
    // between are inserted as markup and must be well formed already.
    return QStringLiteral("    <Cell%1>%2<Data ss:Type=\"String\">%3</Data></Cell>")
               .arg(attributes, between, xmlText(text)) +
           CR;
}

QString index(int column)
{
    // ss:Index puts a cell in the given column, counted from 1. A cell without it takes the column
    // after the cell before it.
    return QStringLiteral(" ss:Index=\"%1\"").arg(column);
}

QString dayCell(int mergeAcross, int column, const QString& date)
{
    // MergeAcross counts the cells added to the first one, not the width of the merged cell.
    return cell(QStringLiteral(" ss:MergeAcross=\"%1\" ss:StyleID=\"s64\"").arg(mergeAcross) + index(column),
                {}, date);
}

QString personnelCaption(const QString& caption)
{
    // Needs no index: these cells open the caption row and so fall into columns 1, 2 and onwards.
    return cell(QStringLiteral(" ss:StyleID=\"s21\""), {}, caption);
}

QString timesheetCaption(int column, const QString& caption)
{
    // The index ties each caption to its day's group instead of relying on the cells before it.
    return cell(QStringLiteral(" ss:StyleID=\"s21\"") + index(column), {}, AsciiFold(caption));
}

QString wageCaption(const QString& caption)
{
    // Needs no index: the cell follows the last day's last caption, which is where wageColumn
    // lies. Without days it follows the personnel captions, and wageColumn gives that same column.
    return cell({}, QStringLiteral(" "), AsciiFold(caption));
}

QString valueCell(int column, const QString& value)
{
    return cell(index(column), {}, AsciiFold(value));
}

QString tableStart(int columnCount)
{
    // The table starts before any person has been read, so the row count is a fixed figure, while
    // the column count comes from the layout. The text ends inside an open Row, the day row, which
    // dayAndCaptionRows fills and closes.
    return QStringLiteral("     <Table ss:ExpandedColumnCount=\"%1\" ss:ExpandedRowCount=\"65535\" "
                          "x:FullColumns=\"1\"")
               .arg(columnCount) +
           CR + QStringLiteral("x:FullRows=\"1\">") + CR + QStringLiteral("<Row>") + CR;
}

QString personRow(const TransferSheet& sheet, const TransferPerson& person)
{
    QString row = QStringLiteral("<Row>") + CR;
    int column = 1;
    for (const QString& value : person.personnel)
        row += valueCell(column++, value);
    // QMap runs through its keys in ascending order, so the column indexes rise along the row as
    // the format expects. A day without an entry writes no cells, and its columns stay empty.
    for (auto day = person.days.cbegin(); day != person.days.cend(); ++day) {
        // With 3 personnel and 2 timesheet fields, day 2 starts at 3 + 1 + 2 * 2 = 8, whether or
        // not days 0 and 1 have entries.
        column = sheet.dayColumn(day.key());
        for (const QString& value : day.value())
            row += valueCell(column++, value);
    }
    // Set from the layout again, because the last day of the person may lie before the last day of
    // the sheet.
    column = sheet.wageColumn();
    for (const QString& value : person.wage)
        row += valueCell(column++, value);
    return row + QStringLiteral("</Row>") + CR;
}

// The table start with the day row, and the caption row.
QString dayAndCaptionRows(const TransferSheet& sheet)
{
    const int days = sheet.dayCount();
    const int groupWidth = int(sheet.timesheet.size());

    // Both rows are filled side by side, so that a date and the captions below it share the same
    // first column. The day row's opening tag is already part of tableStart.
    QString dayRow = tableStart(sheet.columnCount());
    QString captionRow = QStringLiteral("<Row>");
    for (const BordroField& field : sheet.personnel)
        captionRow += personnelCaption(field.caption);
    for (int day = 0; day < days; ++day) {
        const int first = sheet.dayColumn(day);
        // A group of 2 fields is merged with 1 further cell, a group of a single field with 0.
        dayRow += dayCell(groupWidth - 1, first, TurkishFormat::shortDate(sheet.from.addDays(day)));
        for (int i = 0; i < groupWidth; ++i)
            captionRow += timesheetCaption(first + i, sheet.timesheet[i].caption);
    }
    dayRow += QStringLiteral("</Row>") + CR;
    for (const BordroField& field : sheet.wage)
        captionRow += wageCaption(field.caption);
    captionRow += QStringLiteral("   </Row>") + CR;
    return dayRow + CRLF + captionRow + CRLF;
}

} // namespace

TransferWorkbookWriter::TransferWorkbookWriter(QIODevice& out, const TransferSheet& sheet,
                                               const QDateTime& created)
    : m_out(out), m_sheet(sheet)
{
    // The heading blocks go out during construction, so the device must be open for writing by
    // then and may already hold an error before the first person.
    write(header(created) + CRLF + dayAndCaptionRows(sheet));
}

void TransferWorkbookWriter::writePerson(const TransferPerson& person)
{
    write(personRow(m_sheet, person));
}

void TransferWorkbookWriter::finish()
{
    write(CRLF + footer() + CRLF);
}

void TransferWorkbookWriter::write(const QString& text)
{
    // The encoding must match the one declared in the first line of header. The result is not
    // passed on; callers learn of a refused write from the device's error state.
    m_out.write(text.toUtf8());
}

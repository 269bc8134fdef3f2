#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/report/spreadsheet_ml_markup.h"

class QIODevice;

// A SpreadsheetML 2003 workbook (the XML spreadsheet of Excel 2003) with one worksheet,
// written as UTF-8 and declared so in its XML header. Holds its rows until written;
// SpreadsheetMlStream writes them as they come.
class SpreadsheetMlWriter {
public:
    using Cell = SpreadsheetMl::Cell;
    using Style = SpreadsheetMl::Style;

    explicit SpreadsheetMlWriter(const QString& worksheetName = QStringLiteral("Sayfa1"));

    void addStyle(const Style& style) { m_styles << style; }
    // Widths in points, from the first column on.
    void setColumnWidths(const QList<double>& points) { m_columnWidths = points; }
    void addRow(const QList<Cell>& cells) { m_rows << cells; }
    int rowCount() const { return int(m_rows.size()); }

    QByteArray toXml() const;
    // Written aside and renamed at the end; false with the reason in `error`. `rowWritten`,
    // told the rows written so far, answers false to stop: then nothing is written and
    // `error` is empty.
    bool write(const QString& path, QString* error = nullptr,
               const std::function<bool(int rowsWritten)>& rowWritten = {}) const;

private:
    // False when rowWritten stopped it.
    bool writeTo(QIODevice* device, const std::function<bool(int)>& rowWritten) const;

    QString m_worksheetName;
    QList<Style> m_styles;
    QList<double> m_columnWidths;
    QList<QList<Cell>> m_rows;
};

#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include "core/report/spreadsheet_ml_markup.h"

// The workbook of SpreadsheetMlWriter written while its rows are made, none of them kept:
// the rows go to a file beside `path` as they come, the styles may follow them, and finish()
// writes the workbook aside, head first, and renames it into place. Until then, and when it
// fails or is stopped, a file at `path` stays as it was.
//
//     SpreadsheetMlStream sheet(path, "Liste", widths);
//     if (!sheet.open(&error)) return false;
//     sheet.addStyle({"s1", true, {}});
//     sheet.addRow({Cell::string("Ad", "s1")});
//     return sheet.finish(&error);
class SpreadsheetMlStream {
public:
    using Cell = SpreadsheetMl::Cell;
    using Style = SpreadsheetMl::Style;

    // Widths in points, from the first column on: they open the table, so they come first.
    SpreadsheetMlStream(const QString& path, const QString& worksheetName, const QList<double>& columnWidths);

    // Makes the rows' file; false with the reason in `error`.
    bool open(QString* error = nullptr);
    void addStyle(const Style& style) { m_styles << style; }
    void addRow(const QList<Cell>& cells);
    qint64 rowCount() const { return m_rowCount; }

    // False with the reason in `error`. `copied`, told the bytes of rows copied of their total,
    // answers false to stop: then `error` is empty. The rows' file is gone afterwards.
    bool finish(QString* error = nullptr, const std::function<bool(qint64 done, qint64 total)>& copied = {});

private:
    QString m_path;
    QString m_worksheetName;
    QList<double> m_columnWidths;
    QList<Style> m_styles;
    QTemporaryFile m_rows;
    QXmlStreamWriter m_xml;
    qint64 m_headEnd = 0; // the rows' file starts with a head without the styles
    qint64 m_rowCount = 0;
};

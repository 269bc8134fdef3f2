#pragma once

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QIODevice;

// A SpreadsheetML 2003 workbook (the XML spreadsheet of Excel 2003) with one worksheet,
// written as UTF-8 and declared so in its XML header.
class SpreadsheetMlWriter {
public:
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

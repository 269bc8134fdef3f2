/*
 * Keeps the whole sheet in memory and writes it in one pass, to a byte array or to a file. Both
 * ways go through writeTo(), which changes nothing in the object, so the same sheet can be written
 * again.
 */
#include "core/report/spreadsheet_ml_writer.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "core/platform/private_file.h"

SpreadsheetMlWriter::SpreadsheetMlWriter(const QString& worksheetName) : m_worksheetName(worksheetName) {}

QByteArray SpreadsheetMlWriter::toXml() const
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    writeTo(&buffer, {});
    return out;
}

bool SpreadsheetMlWriter::writeTo(QIODevice* device, const std::function<bool(int)>& rowWritten) const
{
    QXmlStreamWriter xml(device);
    SpreadsheetMl::writeHead(xml, m_worksheetName, m_styles, m_columnWidths);
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        // Asked before each row: for three rows it is told 0, 1 and 2. A stop leaves the markup
        // unclosed, so the caller has to discard the output.
        if (rowWritten && !rowWritten(int(r)))
            return false;
        SpreadsheetMl::writeRow(xml, m_rows[r]);
    }
    SpreadsheetMl::writeEnd(xml);
    return true;
}

bool SpreadsheetMlWriter::write(const QString& path, QString* error,
                                const std::function<bool(int rowsWritten)>& rowWritten) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        PrivateFile::narrow(file);
        if (!writeTo(&file, rowWritten)) {
            file.cancelWriting();
            if (error)
                error->clear();
            return false;
        }
        // writeTo() returns true even when the device failed, so the file's own error is checked
        // before it replaces the old one.
        if (file.error() == QFileDevice::NoError && file.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, file.errorString());
    return false;
}

/*
 * Spools rows as markup into a temporary file, then joins a head holding the final styles to those
 * bytes. open() must succeed before rows are added, and finish() ends the object's use because it
 * removes the spool. The join works only if both heads leave their writers in the same state.
 */
#include "core/report/spreadsheet_ml_stream.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/platform/private_file.h"

namespace {

QString writeFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, reason);
}

} // namespace

SpreadsheetMlStream::SpreadsheetMlStream(const QString& path, const QString& worksheetName,
                                         const QList<double>& columnWidths)
    : m_path(path), m_worksheetName(worksheetName), m_columnWidths(columnWidths)
{
    // Beside the workbook rather than in the temporary folder, which may be kept in memory.
    const QFileInfo info(path);
    // For Liste.xml the name is .Liste.xml.XXXXXX, the X's replaced when open() creates the file.
    m_rows.setFileTemplate(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
}

bool SpreadsheetMlStream::open(QString* error)
{
    if (!m_rows.open()) {
        if (error)
            *error = writeFailure(m_path, m_rows.errorString());
        return false;
    }
    // The styles are only known at the end; the head written now is left out of the workbook and
    // only puts the writer where the rows begin, as the head written at the end does.
    m_xml.setDevice(&m_rows);
    SpreadsheetMl::writeHead(m_xml, m_worksheetName, {}, m_columnWidths);
    m_headEnd = m_rows.pos();
    return true;
}

void SpreadsheetMlStream::addRow(const QList<Cell>& cells)
{
    // A failed write is not reported here; the writer remembers it and finish() checks for it.
    SpreadsheetMl::writeRow(m_xml, cells);
    ++m_rowCount;
}

bool SpreadsheetMlStream::finish(QString* error, const std::function<bool(qint64 done, qint64 total)>& copied)
{
    const auto failed = [&](const QString& reason) {
        m_rows.remove();
        if (error)
            *error = writeFailure(m_path, reason);
        return false;
    };
    if (!m_rows.isOpen())
        return failed(m_rows.errorString());
    SpreadsheetMl::writeEnd(m_xml);
    // Reading resumes right after the provisional head, so that head is not copied.
    if (m_xml.hasError() || !m_rows.flush() || !m_rows.seek(m_headEnd))
        return failed(m_rows.errorString());

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    PrivateFile::narrow(file);
    QXmlStreamWriter head(&file);
    // This head must not be closed: its last tag is still unfinished, and the characters that
    // finish it are the first ones copied from the rows' file.
    SpreadsheetMl::writeHead(head, m_worksheetName, m_styles, m_columnWidths);

    const qint64 total = m_rows.size() - m_headEnd;
    qint64 done = 0;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (done < total) {
        const qint64 read = m_rows.read(chunk.data(), chunk.size());
        // Reading nothing before the total is reached counts as a failure; otherwise the loop
        // would not end.
        if (read <= 0)
            return failed(m_rows.errorString());
        if (file.write(chunk.constData(), read) != read)
            return failed(file.errorString());
        done += read;
        // Asked after the last chunk too, so a stop is still honoured when done equals total.
        if (copied && !copied(done, total)) {
            file.cancelWriting();
            m_rows.remove();
            if (error)
                error->clear();
            return false;
        }
    }
    m_rows.remove();
    if (head.hasError() || !file.commit())
        return failed(file.errorString());
    return true;
}

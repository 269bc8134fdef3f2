#pragma once

#include <QByteArray>
#include <QString>

// A template file's text as the template editor shows it, and the file's bytes back from
// a text: in the encoding the XML declaration names (UTF-8 when it names none), with the
// file's UTF-8 byte-order mark and CR LF line ends kept, so that an unchanged text gives
// the file's own bytes again.
class TemplateFileText {
public:
    // The form of a new file: UTF-8 (or what its declaration names), no mark, LF.
    TemplateFileText() = default;

    // Throws ReportTemplateError, naming `source`, for a file that would not be written
    // back as it is: an encoding this program does not know, bytes that are not of the
    // declared encoding, mixed line ends.
    static TemplateFileText fromBytes(const QByteArray& bytes, const QString& source);

    // The text, with "\n" line ends.
    const QString& text() const { return m_text; }

    // The bytes of a text in this file's form and the encoding the text's own declaration
    // names. Throws ReportTemplateError for an unknown encoding or a character that the
    // encoding cannot hold (with its line and column).
    QByteArray toBytes(const QString& text, const QString& source) const;

    // "UTF-8" when the text has no XML declaration or the declaration names no encoding.
    static QString declaredEncoding(const QString& text);

private:
    QString m_text;
    bool m_byteOrderMark = false;
    bool m_crlf = false;
};

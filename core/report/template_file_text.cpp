/*
 * Turns the bytes of a template file into text for editing and back again. fromBytes() decodes by
 * the encoding the XML declaration names, reduces line ends to LF and remembers the CRLF and byte
 * order mark that toBytes() must restore. Before returning, it runs toBytes() on the result and
 * refuses a file that would not come back byte for byte. Failures in either direction are thrown
 * as ReportTemplateError.
 */
#include "core/report/template_file_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/report/report_template_parser.h"

namespace {

const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

bool isUtf8(const QString& encoding)
{
    return encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
           encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

QString unknownEncoding(const QString& encoding)
{
    return QStringLiteral("Şablonun kodlaması bu programca bilinmiyor: %1").arg(encoding);
}

// The first character the encoder cannot hold: its line and column (from 1) and itself.
struct Unencodable {
    // Stays 0 when no such character was found, since real positions start at 1.
    qsizetype line = 0;
    qsizetype column = 0;
    QString character;
};

Unencodable firstUnencodable(const QString& text, const QString& encoding)
{
    qsizetype line = 1;
    qsizetype column = 1;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested as one character and counts as one column; its halves could
        // not be encoded separately.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        // New converters for each character, so that an error or state left by one does not affect
        // the next.
        QStringEncoder encoder(encoding.toLatin1().constData());
        QStringDecoder decoder(encoding.toLatin1().constData());
        const QByteArray bytes = encoder.encode(character);
        if (encoder.hasError() || QString(decoder.decode(bytes)) != character)
            return {line, column, character};
        if (character == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        i += length;
    }
    return {};
}

} // namespace

QString TemplateFileText::declaredEncoding(const QString& text)
{
    // The declaration must stand at the very start, after at most a byte order mark, and the
    // closing quote must match the opening one. With encoding='windows-1254' the result is
    // windows-1254; the name is not checked here, so callers test whether a converter exists for
    // it.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\x{FEFF}?<\?xml\s[^>]*?\bencoding\s*=\s*(["'])([A-Za-z][A-Za-z0-9._-]*)\1)"));
    const QRegularExpressionMatch match = declaration.match(text);
    return match.hasMatch() ? match.captured(2) : QStringLiteral("UTF-8");
}

TemplateFileText TemplateFileText::fromBytes(const QByteArray& bytes, const QString& source)
{
    TemplateFileText file;
    file.m_byteOrderMark = bytes.startsWith(Utf8Mark);
    const QByteArray body = file.m_byteOrderMark ? bytes.mid(Utf8Mark.size()) : bytes;
    // The declaration is in ASCII letters in every encoding this reads.
    const QString encoding = declaredEncoding(QString::fromLatin1(body.left(200)));
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid())
        throw ReportTemplateError(source, 0, 0, unknownEncoding(encoding));
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw ReportTemplateError(source, 0, 0,
                                  QStringLiteral("Dosya, bildirdiği %1 kodlamasına uymayan baytlar içeriyor; "
                                                 "düzenlenip kaydedilirse bozulur.")
                                      .arg(encoding));
    // One CRLF is enough to set this. A file with mixed line ends, such as "a\r\nb\n", would be
    // written back as "a\r\nb\r\n" and is therefore refused by the comparison below.
    file.m_crlf = text.contains(QLatin1String("\r\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    file.m_text = text;
    // What the editor would write back must be the file itself. The editor breaks lines
    // at a lone CR and at a paragraph separator too.
    bool same = !text.contains(u'\r') && !text.contains(QChar::ParagraphSeparator) &&
                (!file.m_byteOrderMark || isUtf8(encoding));
    try {
        // Relies on the mark and CRLF flags set above, because toBytes() reads both.
        same = same && file.toBytes(text, source) == bytes;
    } catch (const ReportTemplateError&) {
        same = false;
    }
    if (!same)
        throw ReportTemplateError(
            source, 0, 0,
            QStringLiteral("Dosya olduğu gibi geri yazılamaz (karışık satır sonları ya da "
                           "%1 kodlamasının korumadığı baytlar); düzenlenip kaydedilirse "
                           "bozulur.")
                .arg(encoding));
    return file;
}

QByteArray TemplateFileText::toBytes(const QString& text, const QString& source) const
{
    // Taken from the text being saved, not from the file as loaded: editing the declaration
    // changes the encoding written.
    const QString encoding = declaredEncoding(text);
    QStringEncoder encoder(encoding.toLatin1().constData());
    if (!encoder.isValid())
        throw ReportTemplateError(source, 0, 0, unknownEncoding(encoding));
    QString body = text;
    // Expects text with bare LF; a CRLF already in it would become CR CR LF.
    if (m_crlf)
        body.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QByteArray bytes = encoder.encode(body);
    if (encoder.hasError() ||
        QString(QStringDecoder(encoding.toLatin1().constData()).decode(bytes)) != body) {
        // Searches the LF text rather than body, so the position matches the lines the user edits.
        const Unencodable u = firstUnencodable(text, encoding);
        throw ReportTemplateError(
            source, u.line, u.column,
            QStringLiteral("\"%1\" harfi, şablonun bildirdiği %2 kodlamasında yazılamaz")
                .arg(u.character, encoding));
    }
    // The mark is dropped when the edited text now declares an encoding other than UTF-8.
    if (m_byteOrderMark && isUtf8(encoding))
        bytes.prepend(Utf8Mark);
    return bytes;
}

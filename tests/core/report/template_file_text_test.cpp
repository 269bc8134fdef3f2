/*
 * Checks how TemplateFileText turns the bytes of a template into text and back. Files in several
 * encodings and line end styles must return byte for byte, also after an edit. Text is written in
 * the encoding it declares itself, and a file that could not be restored exactly, or a letter its
 * encoding lacks, must raise ReportTemplateError with a message that names the place or the
 * reason.
 */
#include "core/report/template_file_text.h"

#include <gtest/gtest.h>

#include "core/platform/text_encoding.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/qt_test_printers.h"

namespace {

// Every character here, the no-break space included, exists in Windows-1254, so the same text
// serves all the encodings that must succeed.
const QString Turkish = QString::fromUtf8("Çalışan İşçi Ğ ş ı ö ü\u00A0TL");

QString templateText(const char* encoding)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"%1\"?>\n<TfrxReport>\n  <!-- %2 -->\n</TfrxReport>\n")
        .arg(QLatin1String(encoding), Turkish);
}

QByteArray crlf(QByteArray bytes)
{
    // Expects bytes with bare LF; a CR LF already present would become CR CR LF.
    return bytes.replace("\n", "\r\n");
}

TEST(TemplateFileText, KeepsTheFilesOwnBytes)
{
    const QString utf8Text = templateText("utf-8");
    const QString turkishText = templateText("windows-1254");
    const QString noDeclaration = QStringLiteral("<TfrxReport>\n<!-- %1 -->\n</TfrxReport>\n").arg(Turkish);
    // The text expected for the CR LF cases has bare LF and no byte order mark, so both must be
    // remembered apart from the text. ISO-8859-9 can borrow the Windows-1254 encoder because the
    // two agree on the characters used here.
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-8", utf8Text.toUtf8(), utf8Text},
        {"UTF-8, CR LF, mark", "\xEF\xBB\xBF" + crlf(utf8Text.toUtf8()), utf8Text},
        {"Windows-1254", encodeWindows1254(turkishText), turkishText},
        {"Windows-1254, CR LF", crlf(encodeWindows1254(turkishText)), turkishText},
        {"ISO-8859-9", encodeWindows1254(templateText("ISO-8859-9")), templateText("ISO-8859-9")},
        {"no declaration", noDeclaration.toUtf8(), noDeclaration},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TemplateFileText file = TemplateFileText::fromBytes(c.bytes, "Report/X.fr3");
        EXPECT_EQ(file.text(), c.text);
        EXPECT_EQ(file.toBytes(file.text(), "Report/X.fr3"), c.bytes);
        // The replacement brings in a letter that the text did not have, Ö, to show that edited
        // text is encoded afresh and not patched together from the old bytes.
        const QString edited =
            QString(file.text()).replace(QString::fromUtf8("İşçi"), QString::fromUtf8("Öğrenci"));
        EXPECT_EQ(TemplateFileText::fromBytes(file.toBytes(edited, "Report/X.fr3"), "Report/X.fr3").text(),
                  edited);
    }
}

TEST(TemplateFileText, WritesInTheEncodingTheTextNowDeclares)
{
    // The file was read as UTF-8, but the new text declares windows-1254, and the declaration in
    // the text wins.
    const TemplateFileText file = TemplateFileText::fromBytes(templateText("utf-8").toUtf8(), "X");
    EXPECT_EQ(file.toBytes(templateText("windows-1254"), "X"),
              encodeWindows1254(templateText("windows-1254")));
}

TEST(TemplateFileText, RefusesAFileItCouldNotWriteBack)
{
    // The last three cases can be decoded, yet their line ends or mark would be lost in the text,
    // so opening them would change the file at the next save.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"unknown encoding", templateText("x-tulvanex").toUtf8(),
         "kodlaması bu programca bilinmiyor: x-tulvanex"},
        {"Windows-1254 bytes declared as UTF-8", encodeWindows1254(templateText("utf-8")), "uymayan baytlar"},
        {"mixed line ends", "<TfrxReport>\r\n</TfrxReport>\n", "olduğu gibi geri yazılamaz"},
        {"a lone CR", "<TfrxReport>\r</TfrxReport>\r\n", "olduğu gibi geri yazılamaz"},
        {"a UTF-8 mark on Windows-1254", "\xEF\xBB\xBF" + encodeWindows1254(templateText("windows-1254")),
         "olduğu gibi geri yazılamaz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TemplateFileText::fromBytes(c.bytes, "Report/X.fr3");
            ADD_FAILURE() << "opened";
        } catch (const ReportTemplateError& e) {
            // The message starts with the name given to fromBytes, while reason() is searched for
            // the cause alone.
            EXPECT_TRUE(e.text().startsWith("Report/X.fr3: ")) << e.text().toStdString();
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.reason))) << e.text().toStdString();
        }
    }
}

TEST(TemplateFileText, RefusesALetterTheEncodingCannotHold)
{
    const TemplateFileText file =
        TemplateFileText::fromBytes(encodeWindows1254(templateText("windows-1254")), "X");
    const QString edited =
        QString(file.text()).replace(QStringLiteral("<!-- "), QString::fromUtf8("<!-- Āzer "));
    try {
        file.toBytes(edited, "Report/X.fr3");
        ADD_FAILURE() << "written";
    } catch (const ReportTemplateError& e) {
        EXPECT_EQ(e.text(),
                  QString::fromUtf8("Report/X.fr3, satır 3, sütun 8: \"Ā\" harfi, şablonun bildirdiği "
                                    "windows-1254 kodlamasında yazılamaz"));
    }
    EXPECT_THROW(file.toBytes(templateText("x-tulvanex"), "X"), ReportTemplateError);
}

} // namespace

/*
 * Checks the Turkish sentences that xmlErrorText makes from a QXmlStreamReader stopped at an
 * error, using one table of broken inputs. The table runs once as things stand and once under an
 * installed translator that rewords the reader's messages, and both runs must give the same text.
 * The last test goes through parseReportTemplate and looks at the file name and position set
 * before the sentence.
 */
#include "core/report/xml_error_text.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "core/report/report_template_parser.h"

namespace {

// Reads to the first error, as the template parser does.
QString errorOf(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // atEnd() also becomes true once the reader has an error, so the loop ends on malformed input
    // too.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_TRUE(reader.hasError()) << xml.toStdString();
    return xmlErrorText(reader);
}

// Stands for a loaded translation of Qt that words the reader's messages otherwise.
class OtherWording : public QTranslator {
public:
    // A translator with no loaded data counts as empty, and installTranslator returns false for an
    // empty one.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        // A null string tells Qt that this translator has no text for the message.
        if (qstrcmp(context, "QXmlStream") != 0)
            return QString();
        return QStringLiteral("«") + QString::fromLatin1(source) + (disambiguation ? "" : "»");
    }
};

// The \xFE in the last input is a byte that cannot occur in UTF-8, the encoding that input
// declares.
const struct {
    const char* xml;
    const char* turkish;
} kCases[] = {
    {"<TfrxReport><TfrxReportPage></TfrxReport>", "Açılış ve kapanış etiketleri uyuşmuyor."},
    {"<TfrxReport><TfrxReportPage>", "Belge beklenenden önce bitiyor; kapatılmamış bir öğe olabilir."},
    {"", "Belge beklenenden önce bitiyor; kapatılmamış bir öğe olabilir."},
    {"<TfrxReport Name=\"a\" Name=\"b\"/>", "'Name' özniteliği birden çok kez yazılmış."},
    {"<TfrxReport Name=a/>", "''' ya da '\"' bekleniyordu, '[a-zA-Z]' bulundu."},
    {"<TfrxReport/><TfrxReport/>", "Belgenin sonunda fazladan içerik var."},
    {"<TfrxReport Text=\"A & B\"/>", "'#' ya da '[a-zA-Z]' bekleniyordu, ' ' bulundu."},
    {"<TfrxReport><!-- a -- b --></TfrxReport>", "'>' bekleniyordu, ' ' bulundu."},
    {"<TfrxReport Text=\"&nbsp;\"/>", "'nbsp' varlığı tanımlanmamış."},
    {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Text=\"\xFE\"/>",
     "Dosyada bildirilen kodlamaya uymayan baytlar var."},
};

TEST(XmlErrorText, TheReadersMessagesInTurkish)
{
    for (const auto& c : kCases)
        EXPECT_EQ(errorOf(c.xml), QString::fromUtf8(c.turkish)) << c.xml;
}

TEST(XmlErrorText, TheSameWhenQtSpeaksAnotherLanguage)
{
    OtherWording wording;
    ASSERT_TRUE(QCoreApplication::installTranslator(&wording));
    // Proves that the reader's raw message really is reworded; without this the second run could
    // pass while repeating the first.
    QXmlStreamReader probe("<a></b>");
    while (!probe.atEnd())
        probe.readNext();
    EXPECT_TRUE(probe.errorString().startsWith(u'«')) << probe.errorString().toStdString();
    for (const auto& c : kCases)
        EXPECT_EQ(errorOf(c.xml), QString::fromUtf8(c.turkish)) << c.xml;
    QCoreApplication::removeTranslator(&wording);
}

TEST(XmlErrorText, TheTemplateErrorKeepsLineAndColumn)
{
    try {
        parseReportTemplate(
            QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport>\n  <TfrxReportPage>\n</TfrxReport>\n"),
            "Report/X.fr3");
        ADD_FAILURE() << "no error";
    } catch (const ReportTemplateError& e) {
        // Lines count from 1, with the XML declaration as the first. Column 13 is the length of
        // </TfrxReport>, so the position is the end of the mismatched tag, not its start.
        EXPECT_EQ(e.text(),
                  "Report/X.fr3, satır 4, sütun 13: XML hatası: Açılış ve kapanış etiketleri uyuşmuyor.");
    }
}

} // namespace

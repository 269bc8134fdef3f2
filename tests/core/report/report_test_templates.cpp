/*
 * Builds report templates as XML bytes from nested helpers and turns the prepared result back into
 * text. Bands made by band go into smallPage or a4Page, prepare parses and lays out the whole, and
 * pdfTextOf exports it for pdfText to read. The pieces are joined unescaped, so callers pass text
 * that is already valid inside XML.
 */
#include "tests/core/report/report_test_templates.h"

#include <QProcess>
#include <QTemporaryDir>

#include "core/report/report_pdf_export.h"
#include "core/report/report_preparer.h"
#include "core/report/report_template_parser.h"

namespace ReportTestTemplates {

QByteArray smallPage(const QByteArray& bands, double heightMm)
{
    return R"(<TfrxReport><TfrxReportPage PaperWidth="100" PaperHeight=")" + QByteArray::number(heightMm) +
           R"(" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">)" + bands +
           "</TfrxReportPage></TfrxReport>";
}

QByteArray a4Page(const QByteArray& bands)
{
    return "<TfrxReport><TfrxReportPage>" + bands + "</TfrxReportPage></TfrxReport>";
}

QByteArray band(const char* element, const char* name, const QByteArray& text, const QByteArray& attributes)
{
    return QByteArray("<") + element + " Name=\"" + name + "\" Height=\"20\" " + attributes + ">" +
           "<TfrxMemoView Name=\"" + name + "Text\" Width=\"300\" Height=\"20\" Text=\"" + text + "\"/></" +
           element + ">\n";
}

QByteArray field(const char* name)
{
    // The quotes are written as entities because a bare one would end the Text attribute that band
    // puts this into.
    return QByteArray("[frxDBDataset1.&quot;") + name + "&quot;]";
}

QByteArray detailField(const char* name)
{
    return QByteArray("[frxDBDataset2.&quot;") + name + "&quot;]";
}

PreparedReport prepare(const QByteArray& xml, const ReportDataset* master, const ReportDataset* detail,
                       const ReportVariables& variables)
{
    return prepareReport(parseReportTemplate(xml), master, detail, variables, Today);
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without pdftotext gives an empty text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfTextOf(const PreparedReport& report)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("rapor.pdf");
    if (!exportReportToPdf(report, path, "Rapor"))
        return QString();
    return pdfText(path);
}

} // namespace ReportTestTemplates

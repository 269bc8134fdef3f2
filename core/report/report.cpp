/*
 * Ties a template, the bound rows, the variables and the prepared pages together. loadFile() or
 * loadText() sets the template, and prepare() lays out pages from it and from what is bound at
 * that moment. loadFile() first empties what the former file left, while loadText() replaces only
 * text and template, so earlier pages stay until the next prepare() or load.
 */
#include "core/report/report.h"

#include <QFile>
#include <QFileInfo>

#include "core/platform/program_paths.h"
#include "core/report/report_preparer.h"
#include "core/report/report_template_parser.h"

QString Report::templatePath(const QString& programRoot, const QString& name)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Report/%1.fr3").arg(name));
}

QString Report::blankTemplateText()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<TfrxReport Version=\"4.0\">\n"
        "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" Orientation=\"poPortrait\"\n"
        "                  LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">\n"
        "  </TfrxReportPage>\n"
        "</TfrxReport>\n");
}

void Report::loadTemplate(const QString& programRoot, const QString& name)
{
    loadFile(templatePath(programRoot, name));
}

void Report::loadFile(const QString& path)
{
    // Reset before the file is touched, so that each early return or throw below leaves an empty
    // report that still knows its path.
    m_path = path;
    m_text.clear();
    m_fileText = TemplateFileText();
    m_fileProblem.clear();
    m_template = std::make_shared<const ReportTemplate>();
    m_prepared = PreparedReport();
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw ReportTemplateError(path, 0, 0, QStringLiteral("Dosya okunamadı: %1").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    // The text is kept even when it does not parse, so that it can be mended.
    try {
        m_fileText = TemplateFileText::fromBytes(bytes, path);
        m_text = m_fileText.text();
    } catch (const ReportTemplateError& e) {
        // Noted, not thrown: the parser below gets the raw bytes and decides by itself whether the
        // load fails.
        m_fileProblem = e.text();
    }
    m_template = std::make_shared<const ReportTemplate>(
        parseReportTemplate(bytes, path, QFileInfo(path).absolutePath()));
}

void Report::loadText(const QString& text)
{
    // Parsed before any member changes; a throw here leaves text and template as they were.
    auto parsed = std::make_shared<const ReportTemplate>(
        parseReportTemplate(text, m_path, QFileInfo(m_path).absolutePath()));
    m_text = text;
    m_template = std::move(parsed);
}

const PreparedReport& Report::prepare(const QDate& today)
{
    m_prepared = prepareReport(m_template, m_master, m_detail, m_variables, today);
    return m_prepared;
}

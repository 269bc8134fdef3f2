#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "core/report/prepared_report.h"
#include "core/report/report_template.h"
#include "core/report/report_variables.h"
#include "core/report/template_file_text.h"

class ReportDataset;

// A report: its template, the rows bound to it, its variables and its prepared pages.
// Used by the report window, and alone where pages are only inspected or exported.
// The datasets belong to the caller and must outlive the report's use of them.
class Report {
public:
    // "<programRoot>/Report/<name>.fr3"
    static QString templatePath(const QString& programRoot, const QString& name);
    // The text of a template with one empty A4 page, where a new template starts.
    static QString blankTemplateText();

    // Loads Report/<name>.fr3 below the program root; see loadFile.
    void loadTemplate(const QString& programRoot, const QString& name);
    // A missing file leaves an empty report and is no error. A file that is not a template
    // leaves an empty report and throws ReportTemplateError.
    void loadFile(const QString& path);
    // Replaces the template by a text, as the template editor does; on ReportTemplateError
    // the report keeps its template.
    void loadText(const QString& text);

    const QString& path() const { return m_path; }
    // The text as loaded or last replaced, also when it did not parse; empty for a missing
    // file and for one that fileProblem() names.
    const QString& text() const { return m_text; }
    // How the loaded file holds its text, to write an edited text back in the same form.
    const TemplateFileText& fileText() const { return m_fileText; }
    // Why the loaded file could not be written back as it is; empty when it can.
    const QString& fileProblem() const { return m_fileProblem; }
    const ReportTemplate& reportTemplate() const { return *m_template; }
    // The same for a preparation that may outlive the next load.
    const std::shared_ptr<const ReportTemplate>& sharedTemplate() const { return m_template; }
    const ReportDataset* master() const { return m_master; }
    const ReportDataset* detail() const { return m_detail; }
    const ReportVariables& variables() const { return m_variables; }

    // frxDBDataset1 and frxDBDataset2; null binds nothing.
    void bindMaster(const ReportDataset* rows) { m_master = rows; }
    void bindDetail(const ReportDataset* rows) { m_detail = rows; }

    ReportVariables& variables() { return m_variables; }
    void setVariables(const ReportVariables& variables) { m_variables = variables; }

    // Lays the pages out anew, discarding the pages prepared before.
    const PreparedReport& prepare(const QDate& today = QDate::currentDate());
    const PreparedReport& prepared() const { return m_prepared; }

private:
    QString m_path;
    QString m_text;
    TemplateFileText m_fileText;
    QString m_fileProblem;
    std::shared_ptr<const ReportTemplate> m_template = std::make_shared<const ReportTemplate>();
    const ReportDataset* m_master = nullptr;
    const ReportDataset* m_detail = nullptr;
    ReportVariables m_variables;
    PreparedReport m_prepared;
};

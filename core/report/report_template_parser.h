#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QString>

#include "core/report/report_template.h"

// A template file that is not in the template language: where and why.
class ReportTemplateError : public std::runtime_error {
public:
    ReportTemplateError(const QString& source, qint64 line, qint64 column, const QString& reason);

    const QString& source() const { return m_source; }
    qint64 line() const { return m_line; }
    qint64 column() const { return m_column; }
    const QString& reason() const { return m_reason; }
    // "Report/Liste.fr3, satır 12, sütun 5: Bilinmeyen öğe: TfrxMemo"
    QString text() const;

private:
    QString m_source;
    qint64 m_line;
    qint64 m_column;
    QString m_reason;
};

// Reads a template in the .fr3 subset of reports/README.md. `source` names it in errors;
// picture files are looked up below `folder`. Throws ReportTemplateError.
ReportTemplate parseReportTemplate(const QByteArray& xml, const QString& source = QString(),
                                   const QString& folder = QString());
// The same for a text already decoded (as the template editor holds it): the encoding
// its XML declaration names is not applied again.
ReportTemplate parseReportTemplate(const QString& text, const QString& source = QString(),
                                   const QString& folder = QString());

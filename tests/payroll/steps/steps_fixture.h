#pragma once

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "core/report/report.h"
#include "core/report/report_pdf_export.h"
#include "core/report/report_window.h"
#include "tests/personnel/register/register_fixture.h"

// The register's fixture (groups 1 with 160 and 2 with 180 hours a period) with the helpers
// the payroll steps' tests share.
class StepsTest : public RegisterTest {
protected:
    // Runs the click and works the report window it opens; false when none opened.
    static bool withReport(const std::function<void()>& click,
                           const std::function<void(TfrmReportView&)>& work)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* report = qobject_cast<TfrmReportView*>(QApplication::activeModalWidget())) {
                seen = true;
                work(*report);
                report->close();
            }
        });
        click();
        QCoreApplication::processEvents(); // the check above, when nothing opened
        return seen;
    }

    // The shipped template over the rows as PDF text; the template must find every field it names.
    static QString pdfTextOf(const QString& name, const ReportDataset& rows, const ReportVariables& variables)
    {
        Report report;
        report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" + name + ".fr3");
        EXPECT_TRUE(report.fileProblem().isEmpty()) << report.fileProblem().toStdString();
        report.bindMaster(&rows);
        report.setVariables(variables);
        const PreparedReport& prepared = report.prepare(QDate(2026, 3, 9));
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
        QTemporaryDir folder;
        const QString path = folder.filePath("rapor.pdf");
        QString error;
        EXPECT_TRUE(exportReportToPdf(prepared, path, "Rapor", &error)) << error.toStdString();
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", path, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

#include "core/report/report.h"
#include "core/report/report_window.h"
#include "tests/core/report/report_test_templates.h"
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
        const QString text = ReportTestTemplates::pdfTextOf(prepared);
        EXPECT_FALSE(text.isEmpty()) << "no PDF text";
        return text;
    }
};

// The shipped timesheet templates over the fixture's rows: every field they name exists, and
// the totals print.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/report/report.h"
#include "core/report/report_dataset_from_query.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/reports/timesheet_list_query.h"
#include "payroll/reports/timesheet_summary_query.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/payroll/reports/timesheet_reports_fixture.h"

namespace {

using TimesheetList::Kind;
using TimesheetList::Order;

class TimesheetTemplatesTest : public TimesheetReportsTest {
protected:
    ResultSet list(Order order, Kind kind)
    {
        return TimesheetList::rows(dmod(), {.from = d1, .to = d3, .kind = kind, .order = order},
                                   TimesheetList::overtimeConditions(PayrollFields::list(dmod())));
    }
    ResultSet items(Order order, Kind kind)
    {
        return TimesheetList::itemRows(dmod(), {.from = d1, .to = d3, .kind = kind, .order = order},
                                       TimesheetList::overtimeConditions(PayrollFields::list(dmod())));
    }

    // The template prepared over the rows without a problem; its PDF's text.
    static QString pdfText(const QString& name, const ResultSet& rows, const ReportVariables& variables = {},
                           const ResultSet& items = {})
    {
        const ReportDataset master = reportDatasetOf(rows);
        const ReportDataset detail = reportDatasetOf(items);
        Report report;
        report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" + name + ".fr3");
        EXPECT_TRUE(report.fileProblem().isEmpty()) << report.fileProblem().toStdString();
        EXPECT_FALSE(report.text().isEmpty()) << "no template " << name.toStdString();
        report.bindMaster(&master);
        report.bindDetail(&detail);
        report.setVariables(variables);
        const PreparedReport& prepared = report.prepare(QDate(2026, 3, 9));
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
        EXPECT_GE(prepared.pageCount(), 1);
        const QString text = ReportTestTemplates::pdfTextOf(prepared);
        EXPECT_FALSE(text.isEmpty()) << "no PDF text";
        return text;
    }
};

TEST_F(TimesheetTemplatesTest, EveryTimesheetTemplateFindsItsFields)
{
    for (Order order : {Order::DateCard, Order::NameDate, Order::DepartmentDate}) {
        for (int kind = 0; kind <= int(Kind::Working); ++kind) {
            const QString name = TimesheetList::reportTemplate(order, Kind(kind));
            SCOPED_TRACE(name.toStdString());
            const ResultSet rows = list(order, Kind::All);
            const QString text = pdfText(name, rows, {}, items(order, Kind::All));
            EXPECT_TRUE(text.contains("PUANTAJ BİLGİLERİ")) << text.toStdString();
            EXPECT_TRUE(text.contains("GENEL TOPLAM (7 kayıt)")) << text.toStdString();
        }
    }
}

TEST_F(TimesheetTemplatesTest, ListsPrintTheirGroupsAndTotals)
{
    const struct {
        Order order;
        Kind kind;
        QStringList shown;
    } cases[] = {
        // required 7 x 9 h less card 99's; present 10:30 + 8:40 + 8:00 + 9:00
        {Order::DateCard,
         Kind::All,
         {"GENEL PUANTAJ LİSTESİ", "02.03.2026 Pazartesi", "Gün Toplamı (4 kayıt)", "27:00", "19:10",
          "GENEL TOPLAM (7 kayıt)", "54:00", "36:10", "Devamsız", "İsmail Ünal", "02.03.2026 Pzt"}},
        {Order::DepartmentDate,
         Kind::Late,
         {"GEÇ KALANLAR LİSTESİ", "Bölüm: Çevre", "Bölüm Toplamı (1 kayıt)", "GENEL TOPLAM (1 kayıt)",
          "00:20", "00:40"}},
        // the items' times below their rows
        {Order::DateCard,
         Kind::Overtime,
         {"MESAİYE KALANLAR LİSTESİ", "Nor: 09:00", "Faz: 01:30", "Gec: 00:45", "GENEL TOPLAM (2 kayıt)",
          "18:00", "10:30"}},
        {Order::NameDate,
         Kind::Short,
         {"EKSİK ÇALIŞANLAR LİSTESİ", "2 - Ayşe Çelik", "1 - Şükrü Öztürk", "Personel Toplamı (1 kayıt)",
          "GENEL TOPLAM (2 kayıt)", "18:00", "16:40"}},
    };
    for (const auto& c : cases) {
        const QString name = TimesheetList::reportTemplate(c.order, c.kind);
        SCOPED_TRACE(name.toStdString());
        const ResultSet rows = list(c.order, c.kind);
        const QString text = pdfText(name, rows, {}, items(c.order, c.kind));
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(TimesheetTemplatesTest, TheSummaryPrintsDayAndGrandTotals)
{
    const ResultSet rows = TimesheetSummary::rows(dmod(), {d1, d3, OrgUnit::Department, {}});
    const QString text = pdfText("OzetPuantaj", rows, TimesheetSummary::variables(OrgUnit::Department),
                                 TimesheetSummary::itemRows(dmod(), rows));
    for (const char* shown :
         {"ÖZET PUANTAJ", "Gruplama: Bölüm Adı", "03.03.2026 Salı", "(Tanımsız)", "Üretim", "Gün Toplamı"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // present, absent, late, early, missing
    EXPECT_TRUE(QRegularExpression("GENEL TOPLAM\\s+7\\s+1\\s+1\\s+1\\s+1").match(text).hasMatch())
        << text.toStdString();
    // the department Üretim of the 2nd: the normal and the first overtime item
    EXPECT_TRUE(QRegularExpression("Üretim\\s+1\\s+0\\s+0\\s+0\\s+0\\s+Nor: 1\\s+Faz: 1\\s+Gec: 0")
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression("Gün Toplamı\\s+4\\s+1\\s+1\\s+0\\s+0").match(text).hasMatch())
        << text.toStdString();
}

} // namespace

// The shipped templates of the extra items, leave, head-count and personnel-list reports over
// the fixture's rows: every field they name is found, and the PDF shows the rows and totals.
#include <gtest/gtest.h>

#include "core/report/report.h"
#include "core/report/report_dataset_from_query.h"
#include "payroll/reports/extra_items_report_query.h"
#include "payroll/reports/head_count_query.h"
#include "payroll/reports/leave_report_query.h"
#include "payroll/reports/personnel_list_query.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/payroll/reports/report_lists_fixture.h"

namespace {

// Each test queries rows, prints them through a template and searches the PDF text, so an unknown
// field shows up as a report problem and a wrong figure as a missing text.
class ReportListTemplatesTest : public ReportListsTest {
protected:
    // The shipped template over the rows as PDF text.
    QString pdfTextOf(const QString& name, const ResultSet& rows, int pages = 1,
                      const ReportVariables& variables = {})
    {
        // Bound by address below, so it is declared before the report and outlives it. These
        // reports have master data only, without a detail dataset.
        const ReportDataset data = reportDatasetOf(rows);
        Report report;
        report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" + name + ".fr3");
        // Checked before preparing, so that a template that fails to load is reported with its own
        // message.
        EXPECT_TRUE(report.fileProblem().isEmpty()) << report.fileProblem().toStdString();
        report.bindMaster(&data);
        report.setVariables(variables);
        // The fixed date keeps the printed one the same on every run; the extra items report shows
        // it as 09.02.2026.
        const PreparedReport& prepared = report.prepare(QDate(2026, 2, 9));
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
        EXPECT_EQ(prepared.pageCount(), pages);
        return ReportTestTemplates::pdfTextOf(prepared);
    }

    void expectShown(const QString& text, const QStringList& shown)
    {
        // Finds a text anywhere on the pages, whatever its order or place. The loop goes on after
        // a miss, so one run names every missing text.
        for (const QString& s : shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
};

TEST_F(ReportListTemplatesTest, ExtraItemsPrintEachDaysTotalAndTheGrandTotal)
{
    // Deductions keep their minus sign in the sums, so the grand total over the six records is
    // negative although the day total shown, over three records, is positive.
    const QString text = pdfTextOf("Avans", ExtraItemsReportQuery::rows(dmod(), {.from = from, .to = to}), 1,
                                   ReportVariables::dateRange(from, to));
    expectShown(text, {"EK KAZANÇ VE KESİNTİ RAPORU", "Tarih Aralığı: 01.01.2026 - 31.01.2026", "09.02.2026",
                       "05.01.2026 Pazartesi", "Şükrü Öztürk", "Yemek Yardımı", "Üretim", "06.01.2026",
                       "750,50", "-1.000,00", "Kartsız", "Gün toplamı (3 kayıt)", "250,50",
                       "GENEL TOPLAM (6 kayıt)", "-199,75", "Sayfa 1 / 1"});
}

TEST_F(ReportListTemplatesTest, LeaveListsCountTheRecordsPerPersonOrDay)
{
    // Both layouts print the same five leave records and must end in the same total; they differ
    // in the grouping, which gives a subtotal of records per person in one and of persons per day
    // in the other.
    const struct {
        LeaveReportQuery::Layout layout;
        QStringList shown;
    } cases[] = {
        {LeaveReportQuery::Layout::PerPerson,
         {"KİŞİ BAZINDA İZİN RAPORU", "Kart No: 4711", "Şükrü Öztürk", "06.01.2020", "12.01.2026",
          "Yıllık İzin", "İzin kaydı: 2", "Tam Gün", "10:00", "12:00", "Ücretsiz", "TOPLAM İZİN KAYDI: 5"}},
        {LeaveReportQuery::Layout::PerDay,
         {"GÜN BAZINDA İZİN RAPORU", "12.01.2026 Pazartesi", "Ece Ay", "İzinli personel: 2", "Raporlu",
          "Raporu", "Çevre", "TOPLAM İZİN KAYDI: 5"}},
    };
    for (const auto& c : cases) {
        // The template and the rows are both chosen by the layout, so they have to be given the
        // same one.
        const QString name = LeaveReportQuery::templateName(c.layout);
        SCOPED_TRACE(name.toStdString());
        expectShown(pdfTextOf(name,
                              LeaveReportQuery::rows(dmod(), {.from = from, .to = to, .layout = c.layout}), 1,
                              ReportVariables::dateRange(from, to)),
                    c.shown + QStringList{"Tarih Aralığı: 01.01.2026 - 31.01.2026"});
    }
}

TEST_F(ReportListTemplatesTest, HeadCountsPrintEachUnitAndTheTotal)
{
    // A unit with no matching person gets no line and is not counted: the active persons are
    // spread over three departments, those who left over a single one, so the totals read 3 and 1.
    // The total line also names the kind of unit, which is why departments and groups have
    // different wording.
    const struct {
        OrgUnit unit;
        HeadCountQuery::Employment employment;
        QStringList shown;
    } cases[] = {
        {OrgUnit::Department,
         HeadCountQuery::Employment::Active,
         {"BÖLÜMLERE GÖRE PERSONEL SAYISI", "Çalışma Durumu: Aktif Çalışan", "Bölüm Adı", "Çevre", "Üretim",
          "TOPLAM (3 bölüm)", "5"}},
        {OrgUnit::Department,
         HeadCountQuery::Employment::Left,
         {"BÖLÜMLERE GÖRE PERSONEL SAYISI", "Çalışma Durumu: İşten Ayrılanlar", "Üretim",
          "TOPLAM (1 bölüm)"}},
        {OrgUnit::Group,
         HeadCountQuery::Employment::All,
         {"GRUPLARA GÖRE PERSONEL SAYISI", "Çalışma Durumu: Tümü", "Depo", "Merkez",
          "TOPLAM (2 çalışma grubu)", "7"}},
        {OrgUnit::Position, HeadCountQuery::Employment::All, {"GÖREVLERE GÖRE PERSONEL SAYISI", "Operatör"}},
        {OrgUnit::Service, HeadCountQuery::Employment::All, {"SERVİSLERE GÖRE PERSONEL SAYISI", "Servis 1"}},
        {OrgUnit::Status, HeadCountQuery::Employment::All, {"DURUMA GÖRE PERSONEL SAYISI", "Daimi"}},
        {OrgUnit::Company,
         HeadCountQuery::Employment::All,
         {"FİRMALARA GÖRE PERSONEL SAYISI", "Kepla Tekstil"}},
    };
    for (const auto& c : cases) {
        const QString name = HeadCountQuery::templateName(c.unit);
        SCOPED_TRACE(name.toStdString());
        // The employment goes in twice: to the query, where it selects the persons, and to the
        // variables, from which the heading prints it. Passing two different values would put a
        // wrong heading over the counts.
        expectShown(pdfTextOf(name, HeadCountQuery::rows(dmod(), c.unit, c.employment), 1,
                              HeadCountQuery::variables(c.employment)),
                    c.shown);
    }
}

TEST_F(ReportListTemplatesTest, PersonnelListsPrintTheirColumnsAndTotals)
{
    // Expected in every list whatever its columns, so the choices below name only what their own
    // template adds.
    const QStringList everyone{"PERSONEL LİSTESİ", "Şükrü", "Öztürk", "Deniz", "Kaya", "TOPLAM: 6 kişi"};
    // The two lists with a salary column, choices 2 and 3, must print the same salary total of
    // 93.000,50.
    const struct {
        int choice;
        QStringList shown;
    } cases[] = {
        {0, {"Adı", "Soyadı"}},
        {1, {"Kart No", "4721"}},
        {2, {"Maaşı", "25.000,50", "93.000,50"}},
        {3, {"İşe Giriş Tarihi", "15.01.2026", "93.000,50"}},
        {4, {"Bölümü", "Çevre"}},
    };
    // One result serves all five templates: the choice selects which columns are printed, not
    // which persons or fields are read. The empty second argument sets no condition on the
    // persons.
    const ResultSet rows = PersonnelListQuery::rows(dmod(), {}, QDate::currentDate());
    for (const auto& c : cases) {
        const QString name = PersonnelListQuery::reportTemplate(c.choice);
        SCOPED_TRACE(name.toStdString());
        // Without variables, as this report is given no date range or employment to print.
        const QString text = pdfTextOf(name, rows);
        expectShown(text, everyone + c.shown);
    }
}

} // namespace

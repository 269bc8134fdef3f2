// The shipped timesheet templates over the fixture's rows: every field they name exists, and
// the totals print.
#include <algorithm>
#include <cmath>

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

// Each test queries the fixture's rows, binds them to a template file and checks the prepared
// bands or the text of the PDF.
class TimesheetTemplatesTest : public TimesheetReportsTest {
protected:
    ResultSet list(Order order, Kind kind)
    {
        // The overtime conditions are built from the payroll items in the database, so a change to
        // the fixture's items reaches the query too. The range d1 to d3 leaves out the rows of 1
        // and 6 March.
        return TimesheetList::rows(dmod(), {.from = d1, .to = d3, .kind = kind, .order = order},
                                   TimesheetList::overtimeConditions(PayrollFields::list(dmod())));
    }
    ResultSet items(Order order, Kind kind)
    {
        // The detail rows belong to the master rows of list(), so a test passes the same order and
        // kind to both.
        return TimesheetList::itemRows(dmod(), {.from = d1, .to = d3, .kind = kind, .order = order},
                                       TimesheetList::overtimeConditions(PayrollFields::list(dmod())));
    }

    // The days listed, as the window hands them over.
    ReportVariables days() const { return ReportVariables::dateRange(d1, d3); }

    // The template prepared over the rows without a problem; its PDF's text.
    static QString pdfText(const QString& name, const ResultSet& rows, const ReportVariables& variables = {},
                           const ResultSet& items = {})
    {
        // The report gets the addresses of both datasets, so they have to live as long as it uses
        // them. Declared before the report, they are destroyed after it.
        const ReportDataset master = reportDatasetOf(rows);
        const ReportDataset detail = reportDatasetOf(items);
        Report report;
        // With the environment variable unset the path would begin at "/reports", so the tests
        // need it set to the source tree.
        report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" + name + ".fr3");
        EXPECT_TRUE(report.fileProblem().isEmpty()) << report.fileProblem().toStdString();
        EXPECT_FALSE(report.text().isEmpty()) << "no template " << name.toStdString();
        report.bindMaster(&master);
        report.bindDetail(&detail);
        report.setVariables(variables);
        // A fixed day instead of the current one keeps the result the same whenever the test runs.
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
        // Kinds are counted as integers from 0 up to Working, so a kind placed after Working would
        // not be tried. The kind picks the template alone: the rows are those of Kind::All for
        // each one, which is why a single expected total of 7 rows fits them all, even a template
        // meant for a narrower list.
        for (int kind = 0; kind <= int(Kind::Working); ++kind) {
            const QString name = TimesheetList::reportTemplate(order, Kind(kind));
            SCOPED_TRACE(name.toStdString());
            const ResultSet rows = list(order, Kind::All);
            const QString text = pdfText(name, rows, days(), items(order, Kind::All));
            EXPECT_TRUE(text.contains("PUANTAJ BİLGİLERİ")) << text.toStdString();
            EXPECT_TRUE(text.contains("Tarih Aralığı: 02.03.2026 - 05.03.2026")) << text.toStdString();
            EXPECT_TRUE(text.contains("GENEL TOPLAM (7 kayıt)")) << text.toStdString();
        }
    }
}

TEST_F(TimesheetTemplatesTest, ListsPrintTheirGroupsAndTotals)
{
    // How the totals come about: on 2 March three of the four rows require 9 hours, giving 27:00,
    // and 10:30 + 8:40 + 0 present gives 19:10. The late list holds card 2 with its 20 minutes and
    // the penalty of 40. Overtime is 90 + 45 = 135 minutes, 02:15, beside 2 x 9 required hours.
    // The short list has card 2 on the 2nd and card 1 on the 3rd, 8:40 + 8:00 = 16:40, without
    // card 10, who was absent all day.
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
        // the items' times below their rows; the overtime items' total beside the totals (the
        // normal item's 09:00 not in it)
        {Order::DateCard,
         Kind::Overtime,
         {"MESAİYE KALANLAR LİSTESİ", "Nor: 09:00", "Faz: 01:30", "Gec: 00:45",
          "Gün Toplamı (1 kayıt) 09:00 10:30 Fazla Mesai 01:30",
          "Gün Toplamı (1 kayıt) 09:00 00:00 Fazla Mesai 00:45",
          "GENEL TOPLAM (2 kayıt) 18:00 10:30 Fazla Mesai 02:15"}},
        {Order::NameDate,
         Kind::Overtime,
         {"Personel Toplamı (1 kayıt) 09:00 10:30 Fazla Mesai 01:30",
          "Personel Toplamı (1 kayıt) 09:00 00:00 Fazla Mesai 00:45"}},
        {Order::NameDate,
         Kind::Short,
         {"EKSİK ÇALIŞANLAR LİSTESİ", "2 - Ayşe Çelik", "1 - Şükrü Öztürk", "Personel Toplamı (1 kayıt)",
          "GENEL TOPLAM (2 kayıt)", "18:00", "16:40"}},
    };
    for (const auto& c : cases) {
        const QString name = TimesheetList::reportTemplate(c.order, c.kind);
        SCOPED_TRACE(name.toStdString());
        const ResultSet rows = list(c.order, c.kind);
        // A line's texts one blank apart, however wide their columns.
        const QString text = pdfText(name, rows, days(), items(c.order, c.kind)).simplified();
        // Each text may stand anywhere in the PDF, so the order of the groups is not checked.
        // Longer texts such as a total with its hours and overtime do tie the values of one line
        // together.
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

// The heights at which a page draws a horizontal rule: a line, or the top or bottom side of a
// framed text.
QList<double> rulesOf(const PreparedPage& page)
{
    // The heights come in object order, unsorted and possibly repeated, which is enough for
    // callers that test each one by itself.
    QList<double> out;
    for (const PreparedObject& o : page.objects) {
        const int sides = o.style().frame.sides;
        // A line with any height is vertical or slanted and is no horizontal rule.
        if (o.kind() == ReportObject::Kind::Line && o.rect.height() == 0)
            out << o.rect.top();
        if (o.kind() == ReportObject::Kind::Text && (sides & ReportFrame::Top))
            out << o.rect.top();
        if (o.kind() == ReportObject::Kind::Text && (sides & ReportFrame::Bottom))
            out << o.rect.bottom();
    }
    return out;
}

// The items' times of a row print below it and above the rule before the next row: between the
// rules that frame their own row, not under the next person's.
TEST_F(TimesheetTemplatesTest, ARowsItemTimesStandInsideItsFrame)
{
    for (Order order : {Order::DateCard, Order::NameDate, Order::DepartmentDate}) {
        const QString name = TimesheetList::reportTemplate(order, Kind::Overtime);
        SCOPED_TRACE(name.toStdString());
        const ResultSet rows = list(order, Kind::Overtime);
        // Named variables, because the report is given their addresses and prepares from them
        // further down.
        const ReportDataset master = reportDatasetOf(rows);
        const ReportDataset detail = reportDatasetOf(items(order, Kind::Overtime));
        Report report;
        report.loadFile(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports/" + name + ".fr3");
        report.bindMaster(&master);
        report.bindDetail(&detail);
        report.setVariables(days());
        const PreparedReport& prepared = report.prepare(QDate(2026, 3, 9));
        // Rules and bands are compared by their height on page 0, so a second page would leave
        // rows unchecked.
        ASSERT_EQ(prepared.pageCount(), 1);
        const PreparedPage page = prepared.page(0);
        const QList<double> rules = rulesOf(page);
        int items = 0;
        // Starts at 1 because the band before is read as well.
        for (qsizetype b = 1; b < page.bands.size(); ++b) {
            // Stops at the first item band of each run; the later ones are taken in when the end
            // of the run is worked out.
            if (page.bands[b].name() != "DetailData1" || page.bands[b - 1].name() == "DetailData1")
                continue;
            ++items;
            const PreparedBand& row = page.bands[b - 1];
            ASSERT_EQ(row.name(), "MasterData1");
            // The end moves down with each further item band, so a row with several items is
            // measured to the bottom of its last one.
            double end = page.bands[b].top + page.bands[b].height;
            for (qsizetype d = b + 1; d < page.bands.size() && page.bands[d].name() == "DetailData1"; ++d)
                end = page.bands[d].top + page.bands[d].height;
            // The half unit of tolerance lets a rule lie on the row's top edge or on the end of
            // its items, but not between them.
            for (const double y : rules)
                EXPECT_FALSE(y > row.top + 0.5 && y < end - 0.5)
                    << "a rule at " << y << " between the row at " << row.top << " and its items' end at "
                    << end;
            // The check above would also pass on a page without rules, so one has to lie at the
            // end itself.
            EXPECT_TRUE(
                std::any_of(rules.cbegin(), rules.cend(), [&](double y) { return std::abs(y - end) < 0.5; }))
                << "no rule closes the items at " << end;
        }
        // Without this count the loop would pass on a template that prints no item bands at all.
        EXPECT_EQ(items, 2); // card 1 on the 2nd, card 3 on the 3rd
    }
}

TEST_F(TimesheetTemplatesTest, TheSummaryPrintsDayAndGrandTotals)
{
    // Grouping by department puts card 99, who has no person record and so no department, under
    // "(Tanımsız)".
    const TimesheetSummary::Query query{d1, d3, OrgUnit::Department, {}};
    const ResultSet rows = TimesheetSummary::rows(dmod(), query);
    const QString text = pdfText("OzetPuantaj", rows, TimesheetSummary::variables(query),
                                 TimesheetSummary::itemRows(dmod(), rows));
    // In the figures checked below, the first column counts rows, so the absent card 10 is among
    // the 7 and also the 1 absent. Card 1's row of the 3rd counts twice, as early and as missing,
    // having 60 minutes of each. Üretim has one row on the 2nd, card 1's, with minutes on items 1
    // and 2 and none on item 3.
    for (const char* shown : {"ÖZET PUANTAJ", "Tarih Aralığı: 02.03.2026 - 05.03.2026", "Gruplama: Bölüm Adı",
                              "03.03.2026 Salı", "(Tanımsız)", "Üretim", "Gün Toplamı"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // present, absent, late, early, missing
    EXPECT_TRUE(QRegularExpression("GENEL TOPLAM\\s+7\\s+1\\s+1\\s+1\\s+1").match(text).hasMatch())
        << text.toStdString();
    // the department Üretim of the 2nd: the normal and the first overtime item
    EXPECT_TRUE(QRegularExpression("Üretim\\s+1\\s+0\\s+0\\s+0\\s+0\\s+Nor: 1\\s+Faz: 1\\s+Gec: 0")
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    // The 2nd has four rows, one absent and one late; the early and missing minutes belong to the
    // 3rd, so both are 0 here.
    EXPECT_TRUE(QRegularExpression("Gün Toplamı\\s+4\\s+1\\s+1\\s+0\\s+0").match(text).hasMatch())
        << text.toStdString();
}

} // namespace

/*
 * Lays out small report templates, written as XML in the tests, and compares the finished pages
 * with the bands and texts expected on them. A template and its rows go into prepare(), or in the
 * last test through parseReportTemplate() and then prepareReport(), and come back as a
 * PreparedReport: pages holding bands and objects in print order, plus a list of problems met on
 * the way. The tests share no state and can run in any order. Expected texts follow Turkish
 * writing, with a comma before decimals and dates as day, month, year, and the expected page
 * breaks depend on the exact heights of the bands.
 */
#include "core/report/report_preparer.h"

#include <QFile>

#include <gtest/gtest.h>

#include "core/platform/turkish_format.h"
#include "core/report/report_dataset.h"
#include "core/report/report_template_parser.h"
#include "core/report/report_variables.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/core/report/sample_report_data.h"

namespace {

using namespace ReportTestTemplates;

// Rows of (PKNO, BOLUM, GOREV, MAAS).
ReportDataset staff(const QList<std::tuple<const char*, const char*, const char*, int>>& rows)
{
    // The salary stays an integer in its QVariant, so SUM can add it up. The rows keep the order
    // given by the test, which is also the order in which they are expected in print.
    QList<QVariantList> out;
    for (const auto& [pkno, bolum, gorev, maas] : rows)
        out.append({QString::fromUtf8(pkno), QString::fromUtf8(bolum), QString::fromUtf8(gorev), maas});
    // These names must stand in the same order as the values appended in the loop above, because a
    // row carries only values and no names.
    return ReportDataset({"PKNO", "BOLUM", "GOREV", "MAAS"}, out);
}

} // namespace

TEST(ReportPreparer, PaginatesWithPageHeadersFootersAndPageNumbers)
{
    // Salaries of 100 to 1000 give every row a different weight, so a row that moved to the other
    // page would change both page sums.
    QList<QVariantList> rows;
    for (int n = 1; n <= 10; ++n)
        rows.append({QString::number(n), n * 100});
    const ReportDataset data({"PKNO", "MAAS"}, rows);
    // The expressions sit in XML attributes, hence the escaped quotes and angle brackets; once
    // read, the sum is SUM(<frxDBDataset1."MAAS">). The row band asks for pkno in lower case while
    // the column is PKNO, so the test also needs field names to match regardless of case.
    const PreparedReport r = prepare(
        smallPage(band("TfrxPageHeader", "PH", "Başlık") +
                  band("TfrxMasterData", "MD", "[frxDBDataset1.&quot;pkno&quot;]") +
                  band("TfrxPageFooter", "PF",
                       "Sayfa [Page#]/[TotalPages#] Toplam [SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]")),
        &data);

    // ASSERT and not EXPECT, because the lines below index pages 0 and 1 and must not run if there
    // are fewer.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    // Bands are 20 high. The header takes 0 to 20 and seven rows reach 160; an eighth would reach
    // 180 and run into the footer, which starts at 172. The total pages are already 2 here,
    // although the second page is laid out after this one.
    EXPECT_EQ(r.page(0).texts(),
              QStringList({"Başlık", "1", "2", "3", "4", "5", "6", "7", "Sayfa 1/2 Toplam 2800"}));
    // A SUM in the page footer covers the rows of its own page and starts again on the next: 100 +
    // ... + 700 = 2800 on the first, 800 + 900 + 1000 = 2700 here.
    EXPECT_EQ(r.page(1).texts(), QStringList({"Başlık", "8", "9", "10", "Sayfa 2/2 Toplam 2700"}));
    // The page footer stands at the foot of the paper, also on a short last page.
    for (int p = 0; p < r.pageCount(); ++p) {
        EXPECT_EQ(r.page(p).bands.last().name(), "PF");
        EXPECT_DOUBLE_EQ(r.page(p).bands.last().top, 172.0);
    }
    // Object 0 is the header's text, so object 1 is the first row, standing directly under the 20
    // pixels of the header.
    EXPECT_EQ(r.page(0).objects[1].rect, QRectF(0, 20, 300, 20));
}

TEST(ReportPreparer, GroupsWithTotalsAndAReportTotal)
{
    // Groups of three, one and two rows: the single row of B checks that a group can open and
    // close around the same row.
    const ReportDataset data = staff({{"1", "A", "", 100},
                                      {"2", "A", "", 200},
                                      {"3", "A", "", 300},
                                      {"4", "B", "", 50},
                                      {"5", "C", "", 10},
                                      {"6", "C", "", 20}});
    // The same expression goes into the group footer, the list footer and the summary; the band it
    // stands in decides which rows it adds up.
    const QByteArray sum = "[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]";
    const PreparedReport r =
        prepare(a4Page(band("TfrxReportTitle", "Title", "Liste") + band("TfrxHeader", "Header", "Kart No") +
                       band("TfrxGroupHeader", "GH", "Bölüm " + field("BOLUM"),
                            R"(Condition="frxDBDataset1.&quot;BOLUM&quot;")") +
                       band("TfrxMasterData", "MD", field("PKNO")) +
                       band("TfrxGroupFooter", "GF", field("BOLUM") + ": [COUNT(MD)] / " + sum) +
                       band("TfrxFooter", "Footer", "Liste toplamı " + sum) +
                       band("TfrxReportSummary", "Summary", "Genel [COUNT(MD)] / " + sum)),
                &data);

    ASSERT_EQ(r.pageCount(), 1);
    // The last group has no following row to close it, so the end of the data must do so: its GF
    // has to come before Footer, and Footer before Summary.
    EXPECT_EQ(r.page(0).bandNames(), QStringList({"Title", "Header", "GH", "MD", "MD", "MD", "GF", "GH", "MD",
                                                  "GF", "GH", "MD", "MD", "GF", "Footer", "Summary"}));
    EXPECT_EQ(r.page(0).textsOf("GHText"), QStringList({"Bölüm A", "Bölüm B", "Bölüm C"}));
    // A group ends when the next row holds another value, yet its footer must still print the
    // value and totals of the rows just finished. The first footer therefore says A with 100 + 200
    // + 300 = 600, not B. Both COUNT and SUM start from zero for the next group.
    EXPECT_EQ(r.page(0).textsOf("GFText"), QStringList({"A: 3 / 600", "B: 1 / 50", "C: 2 / 30"}));
    EXPECT_EQ(r.page(0).textsOf("FooterText"), QStringList({"Liste toplamı 680"}));
    // Closing the groups must not clear the report's own totals: 3 + 1 + 2 = 6 rows and 600 + 50 +
    // 30 = 680.
    EXPECT_EQ(r.page(0).textsOf("SummaryText"), QStringList({"Genel 6 / 680"}));
}

TEST(ReportPreparer, NestedGroupsCloseInnermostFirst)
{
    // Rows 3 and 4 both have y as GOREV but differ in BOLUM. The inner condition alone would see
    // no change there, so this pair checks that a change in the outer group also ends the inner
    // one.
    const ReportDataset data =
        staff({{"1", "A", "x", 1}, {"2", "A", "x", 2}, {"3", "A", "y", 4}, {"4", "B", "y", 8}});
    const QByteArray sum = "[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]";
    const PreparedReport r = prepare(a4Page(band("TfrxGroupHeader", "Outer", field("BOLUM"),
                                                 R"(Condition="frxDBDataset1.&quot;BOLUM&quot;")") +
                                            band("TfrxGroupHeader", "Inner", field("GOREV"),
                                                 R"(Condition="frxDBDataset1.&quot;GOREV&quot;")") +
                                            band("TfrxMasterData", "MD", field("PKNO")) +
                                            band("TfrxGroupFooter", "InnerEnd", field("GOREV") + sum) +
                                            band("TfrxGroupFooter", "OuterEnd", field("BOLUM") + sum)),
                                     &data);

    ASSERT_EQ(r.pageCount(), 1);
    // Between rows 2 and 3 the inner group alone closes and opens. Between rows 3 and 4 InnerEnd
    // comes before OuterEnd, and then the headers open in the opposite order, Outer before Inner.
    EXPECT_EQ(r.page(0).bandNames(),
              QStringList({"Outer", "Inner", "MD", "MD", "InnerEnd", "Inner", "MD", "InnerEnd", "OuterEnd",
                           "Outer", "Inner", "MD", "InnerEnd", "OuterEnd"}));
    // The salaries 1, 2, 4 and 8 give a different sum for each choice of rows. Here x is 1 + 2 =
    // 3, and the two y groups stay apart as 4 and 8; a merged group would show y12.
    EXPECT_EQ(r.page(0).textsOf("InnerEndText"), QStringList({"x3", "y4", "y8"}));
    // The outer total runs on while inner groups close: 1 + 2 + 4 = 7 for A.
    EXPECT_EQ(r.page(0).textsOf("OuterEndText"), QStringList({"A7", "B8"}));
}

TEST(ReportPreparer, ColumnHeaderRepeatsAndAGroupHeaderKeepsItsFirstRow)
{
    // Five rows in A and three in B put the page break between the two groups, not inside one of
    // them.
    const ReportDataset data = staff({{"1", "A", "", 1},
                                      {"2", "A", "", 1},
                                      {"3", "A", "", 1},
                                      {"4", "A", "", 1},
                                      {"5", "A", "", 1},
                                      {"6", "B", "", 1},
                                      {"7", "B", "", 1},
                                      {"8", "B", "", 1}});
    const PreparedReport r =
        prepare(smallPage(band("TfrxHeader", "H", "Kart No", R"(ReprintOnNewPage="True")") +
                          band("TfrxGroupHeader", "GH", field("BOLUM"),
                               R"(Condition="frxDBDataset1.&quot;BOLUM&quot;")") +
                          band("TfrxMasterData", "MD", field("PKNO")) + band("TfrxGroupFooter", "GF", "son") +
                          band("TfrxPageFooter", "PF", "[Page#]")),
                &data);

    // Page 1 ends 12 pixels short of B's header and first row, so both move on.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.page(0).bandNames(), QStringList({"H", "GH", "MD", "MD", "MD", "MD", "MD", "GF", "PF"}));
    // H leads this page because it carries ReprintOnNewPage, while GH is here because group B
    // begins.
    EXPECT_EQ(r.page(1).bandNames(), QStringList({"H", "GH", "MD", "MD", "MD", "GF", "PF"}));
    // A single B shows that the header of the finished group A was not printed again at the top of
    // the page.
    EXPECT_EQ(r.page(1).textsOf("GHText"), QStringList({"B"}));
}

TEST(ReportPreparer, DetailBandPrintsTheRowsOfEachMasterRow)
{
    const ReportDataset persons({"PKNO", "AD"}, {{"10", "Şükrü"}, {"20", "Çiğdem"}, {"30", "Ömer"}});
    // The items are deliberately not in the order of the persons: 20 comes before 10 and appears
    // twice, 30 has none, and 99 belongs to nobody.
    const ReportDataset items(
        {"PKNO", "KALEM", "TUTAR"},
        {{"20", "Yemek", 150.5}, {"10", "Yol", 100.0}, {"20", "Prim", 1000.0}, {"99", "Yok", 1.0}});
    // TUTAR has no display format in this band, so it prints with as many decimals as it needs:
    // 100.0 as 100 and 150.5 as 150,5.
    const QByteArray detailField = "[frxDBDataset2.&quot;KALEM&quot;] [frxDBDataset2.&quot;TUTAR&quot;]";
    const PreparedReport r =
        prepare(a4Page(band("TfrxMasterData", "MD", field("AD")) +
                       band("TfrxDetailData", "DD", detailField, R"(MasterFields="PKNO=PKNO")") +
                       R"(<TfrxReportSummary Height="20">
                    <TfrxMemoView Width="100" Height="20" Text="[COUNT(DD)] kalem"/>
                    <TfrxMemoView Left="100" Width="100" Height="20" DisplayFormat.Kind="fkNumeric"
                                  DisplayFormat.FormatStr="#,##0.00"
                                  Text="[SUM(&lt;frxDBDataset2.&quot;TUTAR&quot;&gt;)]"/>
                  </TfrxReportSummary>)"),
                &persons, &items);

    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    // Items follow their person and keep their own order within it, Yemek before Prim. Ömer prints
    // without items. The item of 99 is neither printed nor counted, so the summary has 3 items and
    // 100 + 150.5 + 1000 = 1250.5, which its format turns into 1.250,50.
    EXPECT_EQ(r.page(0).texts(), QStringList({"Şükrü", "Yol 100", "Çiğdem", "Yemek 150,5", "Prim 1000",
                                              "Ömer", "3 kalem", "1.250,50"}));
}

TEST(ReportPreparer, VariablesAreValuesAndPrintAsTyped)
{
    ReportVariables vars;
    // The value looks like template text on purpose, with brackets, quotes and a field reference.
    // It must come out unchanged, since a variable's value is not parsed again after it is put in.
    vars.set("FIRMA", QString("Öz \"Çağ\" [Page#] 'A.Ş.' [frxDBDataset1.\"AD\"]"));
    vars.set("BASTAR", QDate(2026, 3, 1));
    vars.set("ORAN", 12.5);
    const PreparedReport r = prepare(
        a4Page(band("TfrxReportTitle", "T1", "[firma]") + band("TfrxPageHeader", "T2", "[BASTAR] - [Date]") +
               "<TfrxReportSummary Name=\"S\" Height=\"20\"><TfrxMemoView Name=\"Oran\" Width=\"300\" "
               "Height=\"20\" "
               "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%0.00\" Text=\"[ORAN]\"/>"
               "</TfrxReportSummary>"),
        nullptr, nullptr, vars);

    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    // The variable set as FIRMA is found through [firma], so names match regardless of case. The
    // dates print without any display format. In the format %0.00 the percent sign is plain text
    // in front of the number, and 12.5 is not multiplied by 100.
    EXPECT_EQ(r.page(0).texts(), QStringList({"Öz \"Çağ\" [Page#] 'A.Ş.' [frxDBDataset1.\"AD\"]",
                                              "01.03.2026 - 15.04.2026", "%12,50"}));
}

TEST(ReportPreparer, MissingFieldsAndVariablesAreReportedAndTheReportStillPrepares)
{
    const ReportDataset data = staff({{"1", "A", "", 100}, {"2", "B", "", 200}});
    const PreparedReport r =
        prepare(a4Page(band("TfrxReportTitle", "T", "[DONEM]") +
                       band("TfrxGroupHeader", "GH", "g", R"(Condition="frxDBDataset1.&quot;SUBE&quot;")") +
                       band("TfrxMasterData", "MD", field("PKNO") + "-" + field("TCKIMLIK")) +
                       band("TfrxReportSummary", "S", "[SUM(&lt;frxDBDataset1.&quot;UCRET&quot;&gt;)]")),
                &data);

    // Each missing name is listed once, although TCKIMLIK is asked for by both rows. The brackets
    // name where it was used: the text object for an expression, the band itself for a group
    // condition.
    EXPECT_EQ(r.problems, QStringList({"Tanımlanmamış değişken: [DONEM] (TText)",
                                       "Veri kümesinde olmayan alan: frxDBDataset1.\"SUBE\" (GH)",
                                       "Veri kümesinde olmayan alan: frxDBDataset1.\"TCKIMLIK\" (MDText)",
                                       "Veri kümesinde olmayan alan: frxDBDataset1.\"UCRET\" (SText)"}));
    ASSERT_EQ(r.pageCount(), 1);
    // What is missing prints as nothing, and a sum over a missing field is 0. The condition on the
    // missing SUBE has no value that could change, so both rows fall into one group and g prints
    // once.
    EXPECT_EQ(r.page(0).texts(), QStringList({"", "g", "1-", "2-", "0"}));
}

TEST(ReportPreparer, EmptyOrUnboundDataPrintsTitleAndSummaryOnly)
{
    const QByteArray xml =
        a4Page(band("TfrxReportTitle", "T", "Boş form") + band("TfrxHeader", "H", "Kart No") +
               band("TfrxMasterData", "MD", field("PKNO")) + band("TfrxFooter", "F", "son") +
               band("TfrxReportSummary", "S", "[COUNT(MD)] kişi"));
    // The column exists but there are no rows, so no problem about an unknown field may be
    // reported.
    const ReportDataset empty({"PKNO"}, {});
    const PreparedReport r = prepare(xml, &empty);
    ASSERT_EQ(r.pageCount(), 1);
    // H and F frame the list of rows and are left out with it; title and summary belong to the
    // report and still print, with COUNT giving 0.
    EXPECT_EQ(r.page(0).bandNames(), QStringList({"T", "S"}));
    EXPECT_EQ(r.page(0).texts(), QStringList({"Boş form", "0 kişi"}));
    EXPECT_TRUE(r.problems.isEmpty());

    // No dataset at all is allowed when the template has no data band: the page is made and
    // nothing is reported.
    const PreparedReport unbound = prepare(a4Page(band("TfrxReportTitle", "T", "Boş form")), nullptr);
    EXPECT_EQ(unbound.pageCount(), 1);
    EXPECT_TRUE(unbound.problems.isEmpty());
}

TEST(ReportPreparer, PageNumbersRunOnAcrossTemplatePages)
{
    const QByteArray page =
        "<TfrxReportPage>" + band("TfrxReportTitle", "T", "[Page#]/[TotalPages#]") + "</TfrxReportPage>";
    const PreparedReport r = prepare("<TfrxReport>" + page + page + "</TfrxReport>", nullptr);
    ASSERT_EQ(r.pageCount(), 2);
    // The first page shows 2 as the total, so the total has to take in pages made from template
    // pages that come later.
    EXPECT_EQ(r.page(0).texts(), QStringList({"1/2"}));
    EXPECT_EQ(r.page(1).texts(), QStringList({"2/2"}));
}

TEST(ReportPreparer, SampleListAddsUpOnEveryPage)
{
    QFile file(testTemplatePath("PersonelListesi.fr3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ReportDataset data = samplePersonnel();
    // The date is handed in rather than read from the clock, which keeps the expected texts the
    // same on every day the test runs.
    const PreparedReport r =
        prepareReport(parseReportTemplate(file.readAll()), &data, nullptr, sampleVariables(), Today);

    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 3);
    double total = 0;
    // The expected total is worked out from sampleSalary() and not from the report, so the pages
    // are checked against an independent sum.
    for (int n = 1; n <= 120; ++n)
        total += sampleSalary(n);
    double pageTotals = 0;
    QStringList departmentTotals;
    for (int i = 0; i < r.pageCount(); ++i) {
        const PreparedPage p = r.page(i);
        EXPECT_EQ(p.textsOf("Sayfa"), QStringList({QString("Sayfa %1 / 3").arg(i + 1)}));
        EXPECT_EQ(p.textsOf("HKartNo").size(), 1) << "column headings on page " << i + 1;
        double onPage = 0;
        // Adds the typed values held by the objects, not their printed texts, so no formatted
        // number has to be read back.
        for (const PreparedObject& o : p.objects)
            if (o.name() == "Maas")
                onPage += o.value.toDouble();
        EXPECT_EQ(p.textsOf("SayfaToplam"),
                  QStringList({"Sayfa Toplamı: " + TurkishFormat::moneyWithZero(onPage)}));
        pageTotals += onPage;
        // A page may hold no department footer or several, so they are gathered over the pages in
        // order and counted after the loop.
        departmentTotals << p.textsOf("BolumToplam");
    }
    // Adding page sums groups the additions differently from the loop over 120 people, so the last
    // bits may differ; EXPECT_DOUBLE_EQ allows for that.
    EXPECT_DOUBLE_EQ(pageTotals, total);
    ASSERT_EQ(departmentTotals.size(), 3);
    for (int d = 0; d < 3; ++d) {
        double sum = 0;
        // Each department is a block of 40 people in sequence: for d = 1 this runs from 41 to 80.
        for (int n = d * 40 + 1; n <= d * 40 + 40; ++n)
            sum += sampleSalary(n);
        EXPECT_EQ(departmentTotals[d], TurkishFormat::moneyWithZero(sum));
    }
    const PreparedPage last = r.lastPage();
    EXPECT_EQ(last.textsOf("GenelToplam"), QStringList({TurkishFormat::moneyWithZero(total)}));
    EXPECT_EQ(last.textsOf("GenelSayi"), QStringList({"GENEL TOPLAM (120 kişi)"}));
    EXPECT_EQ(r.page(0).textsOf("Firma"), QStringList({"Öz \"Çağ\" [Tekstil] Ltd. Şti."}));
    EXPECT_EQ(r.page(0).textsOf("Donem"), QStringList({"Dönem: 01.03.2026 - 31.03.2026"}));
    EXPECT_EQ(r.page(0).textsOf("Tarih"), QStringList({"Tarih: 15.04.2026"}));
    // The first person's entry date is 25 days after 1 January 2015, that is 26 January 2015.
    EXPECT_EQ(r.page(0).textsOf("Giris").first(), TurkishFormat::shortDate(QDate(2015, 1, 1).addDays(25)));
}

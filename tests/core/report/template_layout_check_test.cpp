// The layout check over small templates: each fault a clerk could see on paper is found, and a
// template without one passes.
#include <gtest/gtest.h>

#include "core/report/report_dataset.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/core/report/template_layout_check.h"

namespace {

using namespace ReportTestTemplates;

// Runs the check with the defaults: persons told apart by PKNO, no projected grand totals and no
// row sums. Tests of the last two rules call `faults` directly, since this helper has no way to
// switch them on.
QStringList faultsOf(const QByteArray& xml, const ReportDataset& master,
                     const ReportDataset* detail = nullptr)
{
    return TemplateLayoutCheck::faults(parseReportTemplate(xml), &master, detail, {}, Today);
}

// Builds one text object by pasting the arguments into XML attributes unescaped, so quotes and
// angle brackets in `text` must already be entities such as &quot; and &lt;. No Top is written;
// `at` adds one by searching for the opening of this element, so the two must change together.
QByteArray memo(const char* name, int left, int width, const QByteArray& text, const QByteArray& more = {})
{
    return QByteArray("<TfrxMemoView Name=\"") + name + "\" Left=\"" + QByteArray::number(left) +
           "\" Width=\"" + QByteArray::number(width) + "\" Height=\"18\" Font.Size=\"8\" " + more +
           " Text=\"" + text + "\"/>";
}

// With empty `attributes` the tag ends in `Height="18" >`, including the space before the bracket.
// `tallBand` looks for exactly that text, so a change of spacing here would leave its bands 18
// pixels high.
QByteArray bandOf(const char* element, const char* name, const QByteArray& objects,
                  const QByteArray& attributes = {})
{
    return QByteArray("<") + element + " Name=\"" + name + "\" Height=\"18\" " + attributes + ">" + objects +
           "</" + element + ">";
}

// Carries a thousands separator in its format, so totals of five digits or more printed with it do
// not raise the separator fault and a test sees just the fault it is about.
const QByteArray Money =
    R"(HAlign="haRight" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00")";
const QByteArray Bold = R"(Font.Style="1")";

// A payroll of amounts with its grand total: the total's cell `totalWidth` pixels wide.
QByteArray payroll(int totalWidth)
{
    // The total's left edge is 290 - `totalWidth`, so its right edge stays at 290, where the Tutar
    // column (200 + 90) ends. Being right-aligned, the figure remains under its column at either
    // width, and narrowing the cell can raise only the width fault.
    return a4Page(bandOf("TfrxMasterData", "MD",
                         memo("Ad", 0, 200, field("AD")) + memo("Tutar", 200, 90, field("NET"), Money)) +
                  bandOf("TfrxReportSummary", "S",
                         memo("Toplam", 0, 200, "TOPLAM", Bold) +
                             memo("Net", 290 - totalWidth, totalWidth,
                                  "[SUM(&lt;frxDBDataset1.&quot;NET&quot;&gt;)]", Money + " " + Bold)));
}

// The two amounts sum to -512071.81, printed as "-512.071,81". Both are negative, so the sign is
// the first character lost when a right-aligned figure is cut on the left.
const ReportDataset Nets({"AD", "NET"}, {{"Ahmet Demir", -256035.9}, {"Ayşe Kaya", -256035.91}});

TEST(TemplateLayoutCheck, AWholeTemplatePassesAndACutTotalCellFails)
{
    EXPECT_EQ(faultsOf(payroll(90), Nets), QStringList());

    // "-512.071,81" in bold needs more than 50 pixels: printed it loses its sign.
    const QStringList cut = faultsOf(payroll(50), Nets);
    // An ASSERT rather than an EXPECT, because the next line indexes the list and must not run on
    // an empty one.
    ASSERT_EQ(cut.size(), 1) << cut.join('\n').toStdString();
    EXPECT_TRUE(cut[0].startsWith("S.Net, page 1: \"-512.071,81\" needs")) << cut[0].toStdString();
}

TEST(TemplateLayoutCheck, FindsTextsThatDoNotStandWholeInTheirPlace)
{
    // A single row keeps each fault to one printing on page 1. SAYI has five digits, the fewest
    // for which a total without separators counts as a fault; printed as a plain field it raises
    // no such fault, so the right-aligned case still expects only the width fault.
    const ReportDataset names({"AD", "BOLUM", "SAYI"}, {{"Ali", "Muhasebe ve Finans", 12345}});
    // The first two cases differ just in WordWrap: the same text in the same 60 pixels fails by
    // width when kept on one line and by height when wrapped. In the overlay case the first text
    // starts at 0 in a wide enough cell but reaches past 50, where the second begins. The last
    // total stands beside a word, so it is no SUM alone and its place under a column is not
    // judged.
    const struct {
        const char* what;
        QByteArray objects;
        const char* fault;
    } cases[] = {
        {"a name wider than its column", memo("Bolum", 0, 60, field("BOLUM"), R"(WordWrap="False")"),
         "MD.Bolum, page 1: \"Muhasebe ve Finans\" needs"},
        {"a name wrapped into more lines than its row holds", memo("Bolum", 0, 60, field("BOLUM")),
         "MD.Bolum, page 1: \"Muhasebe ve Finans\" needs"},
        {"a right-aligned figure that starts left of its cell",
         memo("Sayi", 0, 20, field("SAYI"), R"(HAlign="haRight")"), "MD.Sayi, page 1: \"12345\" needs"},
        {"a text in a cell laid over another one",
         memo("Bolum", 0, 200, field("BOLUM")) + memo("Ad", 50, 100, field("AD")),
         "MD.Bolum and MD.Ad, page 1: \"Muhasebe ve Finans\" runs into \"Ali\""},
        {"a total without thousands separators",
         memo("Toplam", 0, 200, "Toplam [SUM(&lt;frxDBDataset1.&quot;SAYI&quot;&gt;)]"),
         "MD.Toplam, page 1: \"Toplam 12345\" prints a number without thousands separators"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = faultsOf(a4Page(bandOf("TfrxMasterData", "MD", c.objects)), names);
        ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
        // Only the beginning is compared; what follows "needs" in a width fault is left open.
        EXPECT_TRUE(faults[0].startsWith(QString::fromUtf8(c.fault))) << faults[0].toStdString();
    }
}

TEST(TemplateLayoutCheck, FindsTotalsOutsideTheirColumn)
{
    // Salaries, then hire days; the minutes of a time summed under the time printed as text.
    const ReportDataset rows({"AD", "MAAS", "IGTARIH", "SURE", "DAKIKA"},
                             {{"Ali", 30000.5, QDate(2020, 1, 6), "07:30", 450},
                              {"Ayşe", 41250.0, QDate(2021, 9, 1), "168:00", 10080}});
    // The cells cover 0-200, 200-290, 290-370 and 370-430. DAKIKA is printed by none of them, so a
    // total of it can be placed only by its values reading like printed ones: 450 minutes as
    // "07:30" and 10080 as "168:00".
    const QByteArray data =
        bandOf("TfrxMasterData", "MD",
               memo("Ad", 0, 200, field("AD")) + memo("Maas", 200, 90, field("MAAS"), Money) +
                   memo("Giris", 290, 80, field("IGTARIH")) +
                   memo("Sure", 370, 60, field("SURE"), R"(HAlign="haCenter")"));
    // The bracketed hours run on past 24, so 450 + 10080 = 10530 minutes print as "175:30".
    const QByteArray minutes =
        R"(HAlign="haCenter" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm")";
    const struct {
        const char* what;
        // In the second case the cell spans 200 to 370 and its figure is pushed to the right end,
        // under the hire days, although the cell itself begins at the salary column. This shows
        // that the place of the printed figure counts, not that of the cell.
        QByteArray total;
        const char* fault; // none when empty
    } cases[] = {
        {"under its column", memo("T", 200, 90, "[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]", Money), ""},
        {"right-aligned in a cell reaching over the next column",
         memo("T", 200, 170, "[SUM(&lt;frxDBDataset1.&quot;MAAS&quot;&gt;)]", Money),
         "S.T, page 1: the total \"71.250,50\""},
        {"minutes under the time they were printed as",
         memo("T", 370, 60, "[SUM(&lt;frxDBDataset1.&quot;DAKIKA&quot;&gt;)]", minutes), ""},
        {"minutes under the hire days",
         memo("T", 290, 80, "[SUM(&lt;frxDBDataset1.&quot;DAKIKA&quot;&gt;)]", minutes),
         "S.T, page 1: the total \"175:30\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = faultsOf(a4Page(data + bandOf("TfrxReportSummary", "S", c.total)), rows);
        // An empty expectation has to leave the loop here, since the checks below require one
        // fault and read it.
        if (!*c.fault) {
            EXPECT_EQ(faults, QStringList());
            continue;
        }
        ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
        EXPECT_TRUE(faults[0].startsWith(QString::fromUtf8(c.fault))) << faults[0].toStdString();
    }
}

// Replaces each occurrence of the element's opening, so pass one memo at a time; several joined
// together would all get the same Top.
QByteArray at(int top, const QByteArray& memoXml)
{
    QByteArray out = memoXml;
    return out.replace("<TfrxMemoView ", "<TfrxMemoView Top=\"" + QByteArray::number(top) + "\" ");
}

// Matches only the band's own height: in a memo `Height="18"` is followed by the font size, not by
// the closing bracket. It works just for bands built without extra attributes.
QByteArray tallBand(const char* element, const char* name, int height, const QByteArray& objects)
{
    QByteArray out = bandOf(element, name, objects);
    return out.replace("Height=\"18\" >", "Height=\"" + QByteArray::number(height) + "\" >");
}

// The entities become quotes and angle brackets once the XML is parsed, giving a SUM over the
// named field.
QByteArray sumOf(const char* name)
{
    return QByteArray("[SUM(&lt;frxDBDataset1.&quot;") + name + "&quot;&gt;)]";
}

// In the headed template the captions at 0 and 18 pair with the cells at 0 and 18, while the
// totals sit at 4 and 22. Captions must therefore be matched by order from the top, not by equal
// offsets.
TEST(TemplateLayoutCheck, FindsRowsWhoseAmountsDoNotAddUp)
{
    using TemplateLayoutCheck::RowSum;
    // Headed columns of two lines (wage over deduction), the paid amount and the net; the totals
    // below them; and a form with its labels on the left.
    const QByteArray headed =
        a4Page(tallBand("TfrxHeader", "H", 36,
                        at(0, memo("H1", 0, 100, "Ücret")) + at(18, memo("H2", 0, 100, "Kesinti")) +
                            at(0, memo("H3", 100, 100, "Ödenen")) + at(0, memo("H4", 200, 100, "Net"))) +
               tallBand("TfrxMasterData", "MD", 36,
                        at(0, memo("U", 0, 100, field("UCRET"), Money)) +
                            at(18, memo("K", 0, 100, field("KES"), Money)) +
                            at(0, memo("O", 100, 100, field("ODENEN"), Money)) +
                            at(0, memo("N", 200, 100, field("NET"), Money))) +
               tallBand("TfrxReportSummary", "S", 40,
                        at(4, memo("TU", 0, 100, sumOf("UCRET"), Money)) +
                            at(22, memo("TK", 0, 100, sumOf("KES"), Money)) +
                            at(4, memo("TO", 100, 100, sumOf("ODENEN"), Money)) +
                            at(4, memo("TN", 200, 100, sumOf("NET"), Money))));
    // Has no column headings and no summary, so captions can come only from the labels on the
    // left, and a wrong row yields one fault here where the headed template yields two.
    const QByteArray form = a4Page(tallBand(
        "TfrxMasterData", "MD", 72,
        at(0, memo("LU", 0, 100, "Ücret")) + at(0, memo("U", 100, 100, field("UCRET"), Money)) +
            at(18, memo("LK", 0, 100, "Kesinti")) + at(18, memo("K", 100, 100, field("KES"), Money)) +
            at(36, memo("LO", 0, 100, "Ödenen")) + at(36, memo("O", 100, 100, field("ODENEN"), Money)) +
            at(54, memo("LN", 0, 100, "Net")) + at(54, memo("N", 100, 100, field("NET"), Money))));
    // KES is stored as a negative amount, so its term is added with sign 1; ODENEN is stored
    // positive and is subtracted. For the first row: 1000.50 + (-100.25) - 300 = 600.25.
    const QList<RowSum> net{{"Net", {{"Ücret", 1}, {"Kesinti", 1}, {"Ödenen", -1}}}};
    const QStringList columns{"PKNO", "UCRET", "KES", "ODENEN", "NET"};
    // The second row tests one kuruş against two million: 2000000 - 0.01 = 1999999.99. The totals
    // agree as well: 2001000.50 - 100.26 - 300 = 2000600.24.
    const ReportDataset right(columns,
                              {{"1", 1000.5, -100.25, 300, 600.25}, {"2", 2000000, -0.01, 0, 1999999.99}});
    // The second row leaves out a payment of 3.000.
    const ReportDataset wrong(columns, {{"1", 1000.5, -100.25, 300, 600.25}, {"2", 5000, 0, 3000, 5000}});
    // `sums` is the last parameter, so the person field and the row count before it have to be
    // spelled out; both repeat their defaults.
    const auto faultsOfSums = [&](const QByteArray& xml, const ReportDataset& rows,
                                  const QList<RowSum>& sums) {
        return TemplateLayoutCheck::faults(parseReportTemplate(xml), &rows, nullptr, {}, Today,
                                           QStringLiteral("PKNO"), 0, sums);
    };
    const struct {
        const char* what;
        // The references bind to the templates and datasets declared above, which outlive the
        // table. Do not initialise them from temporaries.
        const QByteArray& xml;
        const ReportDataset& rows;
        QList<RowSum> sums;
        // Listed in the order reported, the data band before the summary. A missing term is named
        // for the first row only, although row 2 lacks it too, because one fault is reported once.
        QStringList faults; // their beginnings
    } cases[] = {
        {"rows and totals that add up", headed, right, net, {}},
        {"a row and the totals that do not",
         headed,
         wrong,
         net,
         {"MD, page 1 (PKNO 2): \"Net\" prints 5.000,00, its columns give 2.000,00",
          "S, page 1: \"Net\" prints 5.600,25, its columns give 2.600,25"}},
        {"a term no column is headed with",
         headed,
         right,
         {{"Net", {{"Ücret", 1}, {"Yol", 1}}}},
         {"MD, page 1 (PKNO 1): prints \"Net\" but no \"Yol\"", "S, page 1: prints \"Net\" but no \"Yol\""}},
        {"a result nothing is captioned with",
         headed,
         right,
         {{"Kalan", {{"Ücret", 1}}}},
         {"no band prints a figure captioned \"Kalan\""}},
        {"a form's labels", form, right, net, {}},
        {"a form's row that does not add up",
         form,
         wrong,
         net,
         {"MD, page 1 (PKNO 2): \"Net\" prints 5.000,00, its columns give 2.000,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = faultsOfSums(c.xml, c.rows, c.sums);
        // Equal sizes must be established first, as the loop reads both lists with one index; for
        // cases that expect nothing this is the whole check.
        ASSERT_EQ(faults.size(), c.faults.size()) << faults.join('\n').toStdString();
        for (qsizetype i = 0; i < faults.size(); ++i)
            EXPECT_TRUE(faults[i].startsWith(c.faults[i])) << faults[i].toStdString();
    }
}

TEST(TemplateLayoutCheck, FindsGroupsWhoseRowsAreNotTogether)
{
    // Two persons of one name ordered by name and date: grouped by card, the first comes back.
    const ReportDataset byName({"PKNO", "AD", "TARIH"}, {{"261", "Mehmet Yılmaz", QDate(2026, 3, 2)},
                                                         {"262", "Mehmet Yılmaz", QDate(2026, 3, 2)},
                                                         {"261", "Mehmet Yılmaz", QDate(2026, 3, 3)}});
    const QByteArray rows = bandOf("TfrxMasterData", "MD", memo("Tarih", 0, 100, field("TARIH")));
    // The heading prints PKNO, the default person field, which is what brings the rule about two
    // persons in one group into force.
    const QByteArray header = memo("Kisi", 0, 300, field("PKNO") + " - " + field("AD"));
    // By card the rows form the groups 261, 262, 261: each holds one person, but the first value
    // returns. By name all three rows form a single group that never returns but mixes two cards.
    // Each grouping thus raises exactly one of the two faults.
    const struct {
        const char* what;
        const char* condition;
        const char* fault;
    } cases[] = {
        {"grouped by card", "PKNO", "GH, page 1: the group of \"261\" comes again after other groups"},
        {"grouped by name", "AD", "GH, page 1: the group of 261 holds a row of 262"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = faultsOf(
            a4Page(bandOf("TfrxGroupHeader", "GH", header,
                          QByteArray("Condition=\"frxDBDataset1.&quot;") + c.condition + "&quot;\"") +
                   rows),
            byName);
        ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
        EXPECT_TRUE(faults[0].startsWith(QString::fromUtf8(c.fault))) << faults[0].toStdString();
    }
}

TEST(TemplateLayoutCheck, FindsADetailLinePrintedApartFromItsRow)
{
    // Ten rows of 18 pixels fill the small page; the tenth row's item goes to the next page.
    QList<QVariantList> persons;
    for (int i = 1; i <= 10; ++i)
        persons.append({QString::number(i)});
    const ReportDataset master({"PKNO"}, persons);
    // Only the tenth person has an item, so the first nine rows print no detail line and the page
    // fills with data rows alone.
    const ReportDataset items({"PKNO", "KALEM"}, {{"10", "Y.İzn: 08:30"}});
    const QByteArray xml =
        smallPage(bandOf("TfrxMasterData", "MD", memo("Kart", 0, 100, field("PKNO"))) +
                  bandOf("TfrxDetailData", "DD", memo("Kalem", 0, 100, detailField("KALEM")),
                         R"(MasterFields="PKNO=PKNO")"));
    const QStringList faults = faultsOf(xml, master, &items);
    ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
    // The whole message can be compared, as it holds page numbers and no measured width.
    EXPECT_EQ(faults[0], "DD, page 2: printed apart from its row on page 1");
}

} // namespace

// Minutes summed as hours: a week's rows fit a narrow cell, the whole range's do not.
TEST(TemplateLayoutCheck, FindsGrandTotalsTooWideForTheWholeRange)
{
    const QByteArray hours =
        R"(HAlign="haCenter" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm")";
    // Columns and totals share one `width`, so the totals stay under their columns at any size and
    // only their fit varies.
    const auto times = [&](int width) {
        const auto cell = [&](const char* name, int left, const char* field) {
            return memo(name, left, width,
                        QByteArray("[SUM(&lt;frxDBDataset1.&quot;") + field + "&quot;&gt;)]",
                        hours + " " + Bold);
        };
        return a4Page(
            bandOf("TfrxMasterData", "MD",
                   memo("Gereken", 200, width, "[frxDBDataset1.&quot;GEREKEN&quot;]", hours) +
                       memo("Bulunma", 200 + width, width, "[frxDBDataset1.&quot;BULUNMA&quot;]", hours)) +
            bandOf("TfrxReportSummary", "S",
                   cell("ToplamGereken", 200, "GEREKEN") + cell("ToplamBulunma", 200 + width, "BULUNMA")));
    };
    // The largest value of a column is what gets projected: 1439 for BULUNMA, not the 1200 of the
    // last row. The totals of these two rows, "16:00" and "43:59", are short.
    const ReportDataset days({"GEREKEN", "BULUNMA"}, {{480, 1439}, {480, 1200}});
    const auto check = [&](int width, qint64 rows) {
        return TemplateLayoutCheck::faults(parseReportTemplate(times(width)), &days, nullptr, {}, Today,
                                           QStringLiteral("PKNO"), rows);
    };
    // Zero rows turns the projection off, so the narrow cells are judged by the totals really
    // printed.
    EXPECT_EQ(check(63, 0), QStringList());
    // 2,000,000 rows of 23:59: "47966666:40".
    const QStringList cut = check(63, 2000000);
    // The number of faults is left open because the other total is projected too: 480 x 2,000,000
    // minutes make 16,000,000 hours, a text just as long. The product for BULUNMA, 2,878,000,000
    // minutes, exceeds a signed 32-bit integer, so this also covers the wide arithmetic.
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_TRUE(cut.join('\n').contains("S.ToplamBulunma, page 1: \"47966666:40\" needs"))
        << cut.join('\n').toStdString();
    // Same projection in wider cells: the fault must depend on the fit, not on the number of rows.
    EXPECT_EQ(check(100, 2000000), QStringList());
}

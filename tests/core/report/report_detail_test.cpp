// Detail rows with their own header and footer, down the page or across it.
#include <memory>

#include <gtest/gtest.h>

#include "core/report/report_dataset.h"
#include "core/report/report_preparer.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"

namespace {

using namespace ReportTestTemplates;
using Kind = ReportBand::Kind;

// Ties the rows of a detail band to the master row with the same PKNO.
const QByteArray Linked = R"(MasterFields="PKNO=PKNO")";

// (PKNO, KAD, SAAT, UCRET): `count` payroll fields of a person, field k with 60 + k minutes
// and 100 × k lira.
QList<QVariantList> fields(const char* pkno, int count)
{
    // fields("1", 8) runs from Kalem 1 with 61 minutes and 100 lira to Kalem 8 with 68 minutes and
    // 800 lira. Counting starts at 1, so a count of 0 gives an empty list.
    QList<QVariantList> rows;
    for (int k = 1; k <= count; ++k)
        rows.append({QString::fromUtf8(pkno), QString("Kalem %1").arg(k), 60 + k, 100.0 * k});
    return rows;
}

// A caption above every cell, cells of 118 pixels 2 apart (six to an A4 line), a footer after
// each person's fields.
const QByteArray AcrossBands = R"(
  <TfrxMasterData Name="MD" Top="10" Height="20">
    <TfrxMemoView Name="Kisi" Width="300" Height="20" Text="Kişi [frxDBDataset1.&quot;AD&quot;]"/>
  </TfrxMasterData>
  <TfrxHeader Name="DH" Top="20" Height="20">
    <TfrxMemoView Name="Baslik" Width="118" Height="20" Frame.Typ="15" Text="[frxDBDataset2.&quot;KAD&quot;]"/>
  </TfrxHeader>
  <TfrxDetailData Name="DD" Top="30" Height="36" MasterFields="PKNO=PKNO" ColumnWidth="118" ColumnGap="2">
    <TfrxMemoView Name="Sure" Width="118" Height="18" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm"
                  Text="[frxDBDataset2.&quot;SAAT&quot;]"/>
    <TfrxMemoView Name="Tutar" Top="18" Width="118" Height="18" DisplayFormat.Kind="fkNumeric"
                  DisplayFormat.FormatStr="#,##0.00" Text="[frxDBDataset2.&quot;UCRET&quot;]"/>
  </TfrxDetailData>
  <TfrxFooter Name="DF" Top="40" Height="20">
    <TfrxMemoView Name="Toplam" Width="400" Height="20" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="[hh]:mm"
                  Text="Toplam süre [SUM(&lt;frxDBDataset2.&quot;SAAT&quot;&gt;)]"/>
  </TfrxFooter>)";

// Keeps the order in which the page holds its bands, so a comparison checks both how each band was
// classed and where it was put.
QList<Kind> kinds(const ReportPage& page)
{
    QList<Kind> out;
    for (const ReportBand& b : page.bands)
        out << b.kind;
    return out;
}

} // namespace

// Ali's two items have to print together although Can's stands between them in the list.
TEST(ReportDetail, HeaderAndFooterAroundEachMasterRowsDetailRows)
{
    const ReportDataset persons({"PKNO", "AD"}, {{"1", "Ali"}, {"2", "Ayşe"}, {"3", "Can"}});
    const ReportDataset items({"PKNO", "KALEM", "TUTAR"},
                              {{"1", "Yol", 100}, {"3", "Prim", 1000}, {"1", "Yemek", 50}});
    // One expression serves two bands: in the detail footer it adds up the current person's rows
    // (100 + 50 = 150), in the summary all rows (150 + 1000 = 1150). Angle brackets and quotes are
    // escaped because the text goes into an XML attribute.
    const QByteArray sum = "[SUM(&lt;frxDBDataset2.&quot;TUTAR&quot;&gt;)]";
    const PreparedReport r = prepare(
        a4Page(band("TfrxMasterData", "MD", "Kişi " + field("AD")) + band("TfrxHeader", "DH", "Kalemler") +
               band("TfrxDetailData", "DD", detailField("KALEM") + " " + detailField("TUTAR"), Linked) +
               band("TfrxFooter", "DF", "Toplam " + sum + " ([COUNT(DD)])") +
               band("TfrxReportSummary", "S", "Genel " + sum)),
        &persons, &items);

    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    // Ayşe has no items: neither heading nor footer.
    EXPECT_EQ(r.page(0).texts(),
              QStringList({"Kişi Ali", "Kalemler", "Yol 100", "Yemek 50", "Toplam 150 (2)", "Kişi Ayşe",
                           "Kişi Can", "Kalemler", "Prim 1000", "Toplam 1000 (1)", "Genel 1150"}));
    // Band 0 is Ali's row, 1 his heading, 2 and 3 his items, 4 his footer.
    EXPECT_EQ(r.page(0).bands[1].kind(), Kind::DetailHeader);
    EXPECT_EQ(r.page(0).bands[4].kind(), Kind::DetailFooter);
    const QString pdf = pdfTextOf(r);
    EXPECT_TRUE(pdf.contains("Toplam 150 (2)")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Toplam 1000 (1)"));
}

TEST(ReportDetail, HeadersAndFootersBelongToTheBandsTheirPlaceSays)
{
    // Returns a copy of the page, since a lambda's deduced return type drops references; the
    // parsed template is gone after the call. Misplaced bands make this call throw.
    auto page = [](const QByteArray& bands) {
        return parseReportTemplate("<TfrxReport><TfrxReportPage>" + bands + "</TfrxReportPage></TfrxReport>")
            .pages[0];
    };
    // The Top values fix the frame: group header 50, master 100, detail 200, group footer 400.
    // Headers and footers get their Top from each case and fall above, between or below these.
    const QByteArray md = R"(<TfrxMasterData Name="MD" Top="100" Height="20"/>)";
    const QByteArray dd = R"(<TfrxDetailData Name="DD" Top="200" Height="20"/>)";
    const QByteArray gh =
        R"(<TfrxGroupHeader Name="GH" Top="50" Height="20" Condition="frxDBDataset1.&quot;A&quot;"/>)";
    const QByteArray gf = R"(<TfrxGroupFooter Name="GF" Top="400" Height="20"/>)";
    auto header = [](int top) {
        return QByteArray(R"(<TfrxHeader Height="20" Top=")") + QByteArray::number(top) + "\"/>";
    };
    auto footer = [](int top) {
        return QByteArray(R"(<TfrxFooter Height="20" Top=")") + QByteArray::number(top) + "\"/>";
    };
    struct Case {
        QByteArray bands;
        QList<Kind> kinds;
    };
    // In the first case the header is written first, but its Top of 150 puts it after the master
    // at 100: Top counts, not the order in the text. Of two footers below the detail, the one at
    // 300 goes to the detail and the one at 500 to the master. A single footer there is the
    // detail's, unless a group footer comes before it, as 400 does before 500.
    const Case cases[] = {
        {header(150) + md + dd, {Kind::MasterData, Kind::DetailHeader, Kind::DetailData}},
        {header(10) + md + dd, {Kind::Header, Kind::MasterData, Kind::DetailData}},
        {md + dd + footer(300), {Kind::MasterData, Kind::DetailData, Kind::DetailFooter}},
        {md + dd + footer(300) + footer(500),
         {Kind::MasterData, Kind::DetailData, Kind::DetailFooter, Kind::Footer}},
        {gh + md + dd + gf + footer(500),
         {Kind::GroupHeader, Kind::MasterData, Kind::DetailData, Kind::GroupFooter, Kind::Footer}},
        {gh + md + dd + footer(300) + gf + footer(500),
         {Kind::GroupHeader, Kind::MasterData, Kind::DetailData, Kind::DetailFooter, Kind::GroupFooter,
          Kind::Footer}},
        {md + footer(300), {Kind::MasterData, Kind::Footer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bands.toStdString());
        EXPECT_EQ(kinds(page(c.bands)), c.kinds);
    }
    // Both have to be refused: a header at 250, below the detail band at 200, and two footers, at
    // 300 and 350, between the detail and the group footer, where only one can belong to the
    // detail.
    for (const QByteArray& misplaced :
         {md + dd + header(250), gh + md + dd + footer(300) + footer(350) + gf}) {
        SCOPED_TRACE(misplaced.toStdString());
        EXPECT_THROW(page(misplaced), ReportTemplateError);
    }
}

// Six cells fill a line: 6 × 118 + 5 × 2 = 718 pixels, just within the 190 mm between the margins
// (about 718.1). Ali's eight fields therefore take two lines, and each line gives one DH and one
// DD in the band names, however many cells it has.
TEST(ReportDetail, CellsRunAcrossThePageAndGoOnOnANewLineUnderTheirCaptions)
{
    const ReportDataset persons({"PKNO", "AD"}, {{"1", "Ali"}, {"2", "Ayşe"}});
    QList<QVariantList> rows = fields("1", 8);
    rows << fields("2", 3);
    const ReportDataset items({"PKNO", "KAD", "SAAT", "UCRET"}, rows);
    const PreparedReport r = prepare(a4Page(AcrossBands), &persons, &items);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    const PreparedPage page = r.page(0);
    EXPECT_EQ(page.bandNames(), QStringList({"MD", "DH", "DD", "DH", "DD", "DF", "MD", "DH", "DD", "DF"}));

    // The margin of 10 mm at 96 pixels to the inch, about 37.8; the upper margin is the same.
    const double left = 10 * 96 / 25.4;
    const double top = left + 20; // below Ali's row
    const QList<const PreparedObject*> captions = page.objectsOf("Baslik");
    const QList<const PreparedObject*> minutes = page.objectsOf("Sure");
    ASSERT_EQ(captions.size(), 11);
    ASSERT_EQ(minutes.size(), 11);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // 120 is a cell and its gap. For k = 7, the second cell of the second line, x is left +
        // 120 and lineTop is top + 56.
        const double x = left + (k % 6) * 120;
        const double lineTop = top + (k / 6) * 56; // a line of captions and cells is 20 + 36 high
        EXPECT_EQ(captions[k]->text, QString("Kalem %1").arg(k + 1));
        EXPECT_EQ(captions[k]->rect, QRectF(x, lineTop, 118, 20));
        EXPECT_EQ(minutes[k]->rect, QRectF(x, lineTop + 20, 118, 18));
        EXPECT_EQ(page.objectsOf("Tutar")[k]->rect, QRectF(x, lineTop + 38, 118, 18));
    }
    EXPECT_EQ(minutes[0]->text, "01:01");
    // Ali's fields: 8 × 60 + 36 minutes; his footer below the second line.
    EXPECT_EQ(page.textsOf("Toplam"), QStringList({"Toplam süre 08:36", "Toplam süre 03:06"}));
    EXPECT_DOUBLE_EQ(page.objectsOf("Toplam")[0]->rect.top(), top + 112);
    // Ayşe's three fields on one line, from the left again.
    EXPECT_EQ(captions[8]->rect.left(), left);
    // Index 10 is her third field, two steps of 120 from the margin.
    EXPECT_EQ(captions[10]->rect.left(), left + 240);

    // 01:08 is the 68 minutes of the eighth field and 800,00 its 8 × 100 lira, printed with a
    // decimal comma although the format string is written with a point.
    const QString pdf = pdfTextOf(r);
    for (const char* text : {"Kalem 1", "Kalem 6", "Kalem 8", "01:08", "800,00", "Toplam süre 08:36"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text;
}

TEST(ReportDetail, ColumnsAloneDivideTheWidthBetweenTheMargins)
{
    // Works on a copy of the shared bands. A replace whose text is not found changes nothing, so
    // the pattern has to match AcrossBands letter by letter.
    QByteArray bands = AcrossBands;
    bands.replace(R"(ColumnWidth="118" ColumnGap="2")", R"(Columns="4" ColumnGap="6")");
    const ReportDataset persons({"PKNO", "AD"}, {{"1", "Ali"}});
    const ReportDataset items({"PKNO", "KAD", "SAAT", "UCRET"}, fields("1", 5));
    const PreparedReport r = prepare(a4Page(bands), &persons, &items);
    ASSERT_EQ(r.pageCount(), 1);
    const double left = 10 * 96 / 25.4;
    // Four columns have three gaps: (718.1 - 18) / 4 is about 175 pixels, so the fourth cell
    // starts 3 × 181, some 543 pixels, from the margin.
    const double width = (190 * 96 / 25.4 - 3 * 6) / 4;
    const PreparedPage page = r.page(0);
    const QList<const PreparedObject*> cells = page.objectsOf("Sure");
    ASSERT_EQ(cells.size(), 5);
    EXPECT_DOUBLE_EQ(cells[3]->rect.left(), left + 3 * (width + 6));
    EXPECT_DOUBLE_EQ(cells[4]->rect.left(), left); // a fifth starts the second line
    EXPECT_GT(cells[4]->rect.top(), cells[3]->rect.top());
}

TEST(ReportDetail, ALineOfCellsGoesToTheNextPageWithItsCaptions)
{
    // 100 pixels to a cell: three on the small page's line of 378. Ali takes 20 + 3 × 40
    // pixels; Ayşe's row fits below him, her first line (40) does not.
    QByteArray bands = AcrossBands;
    bands.replace(R"(ColumnWidth="118" ColumnGap="2")", R"(ColumnWidth="100")");
    bands.replace(R"(Height="36")", R"(Height="20")");
    // A footer without height takes no room from Ayşe's row, yet DF is still listed among the
    // bands.
    bands.replace(R"(<TfrxFooter Name="DF" Top="40" Height="20">)",
                  R"(<TfrxFooter Name="DF" Top="40" Height="0">)");
    const ReportDataset persons({"PKNO", "AD"}, {{"1", "Ali"}, {"2", "Ayşe"}});
    QList<QVariantList> rows = fields("1", 9);
    rows << fields("2", 2);
    const ReportDataset items({"PKNO", "KAD", "SAAT", "UCRET"}, rows);
    const PreparedReport r =
        prepare(smallPage(bands + band("TfrxPageFooter", "PF", "[Page#]")), &persons, &items);
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.page(0).bandNames(),
              QStringList({"MD", "DH", "DD", "DH", "DD", "DH", "DD", "DF", "MD", "PF"}));
    // The line moves whole: its captions stand above it on the second page and none stay on the
    // first. Ayşe's own row stays behind and is not repeated.
    EXPECT_EQ(r.page(1).bandNames(), QStringList({"DH", "DD", "DF", "PF"}));
    EXPECT_EQ(r.page(1).textsOf("Baslik"), QStringList({"Kalem 1", "Kalem 2"}));
}

namespace {

// Rows handed out one at a time, counting how many were asked for.
ReportDataset counted(QStringList columns, QList<QVariantList> rows, int* read)
{
    // Held by shared_ptr so that copies of the callback read the same rows. The counter read is
    // also the position in the list; it belongs to the caller, has to live as long as rows may
    // still be fetched, and stops at the number of rows.
    auto all = std::make_shared<QList<QVariantList>>(std::move(rows));
    return ReportDataset::fromSource(std::move(columns), [all, read](QVariantList& row) {
        if (*read >= all->size())
            return false;
        row = all->at((*read)++);
        return true;
    });
}

const QByteArray PersonWithItems = band("TfrxMasterData", "MD", "Kişi " + field("AD")) +
                                   band("TfrxDetailData", "DD", detailField("KALEM"), Linked);

} // namespace

// Detail rows in the order of their master rows are found as the list goes: the first page
// comes before the detail rows of the rest are read.
TEST(ReportDetail, DetailRowsInTheMastersOrderAreReadAsTheListGoes)
{
    QList<QVariantList> persons;
    QList<QVariantList> items;
    // Person 1 has one item, 2 has two, 3 has none: three items to every three persons, 3000 in
    // all.
    for (int p = 1; p <= 3000; ++p) {
        persons.append({QString::number(p), QString("K%1").arg(p)});
        for (int k = 0; k < p % 3; ++k) // every third person has none
            items.append({QString::number(p), QString("%1.%2").arg(p).arg(k)});
    }
    int masterRead = 0;
    int detailRead = 0;
    const ReportDataset master = counted({"PKNO", "AD"}, persons, &masterRead);
    const ReportDataset detail = counted({"PKNO", "KALEM"}, items, &detailRead);
    const auto report =
        std::make_shared<const ReportTemplate>(parseReportTemplate(smallPage(PersonWithItems)));
    int detailReadAtFirstPage = -1;
    QStringList texts;
    PreparationHooks hooks;
    // Only the first page sets detailReadAtFirstPage; -1 means that no page has come yet.
    hooks.pageDone = [&](PreparedPage&& page) {
        if (detailReadAtFirstPage < 0)
            detailReadAtFirstPage = detailRead;
        texts += page.texts();
    };
    bool restarted = false;
    hooks.restart = [&] { restarted = true; };
    const PreparationResult result = prepareReport(report, &master, &detail, {}, Today, hooks);

    EXPECT_TRUE(result.complete);
    EXPECT_FALSE(restarted);
    // Had the detail rows been read up front, this would be 3000.
    EXPECT_LT(detailReadAtFirstPage, 20);
    EXPECT_EQ(detailRead, items.size());
    EXPECT_EQ(texts.mid(0, 6), QStringList({"Kişi K1", "1.0", "Kişi K2", "2.0", "2.1", "Kişi K3"}));
    // Each row prints one text, so 3000 persons and 3000 items give 6000. The last person has no
    // item, as 3000 divides by 3, and so ends the list.
    EXPECT_EQ(texts.size(), persons.size() + items.size());
    EXPECT_EQ(texts.last(), "Kişi K3000");
}

// Detail rows in another order than their master rows', or of no master row, print as their
// master fields say: the report is laid out again, found through an index.
TEST(ReportDetail, DetailRowsOutOfTheMastersOrderPrintUnderTheirMasterRows)
{
    // PKNO 2 stands twice, so its items have to print twice: rows already passed must still be
    // there for the second Ayşe.
    const QList<QVariantList> persons = {{"1", "Ali"}, {"2", "Ayşe"}, {"2", "Ayşe"}, {"3", "Can"}};
    struct Case {
        const char* name;
        QList<QVariantList> items;
        bool laidOutAgain;
        QStringList texts;
    };
    // A restart is due when a detail row comes that cannot be placed by following both lists in
    // step. In the third case e of person 1 comes after b of person 2, when Ali's rows have been
    // passed. In the fourth no master row has PKNO 9, so x is never printed.
    const Case cases[] = {
        {"in order, a master row repeated",
         {{"1", "a"}, {"2", "b"}, {"2", "c"}, {"3", "d"}},
         false,
         {"Kişi Ali", "a", "Kişi Ayşe", "b", "c", "Kişi Ayşe", "b", "c", "Kişi Can", "d"}},
        {"reversed",
         {{"3", "d"}, {"2", "b"}, {"1", "a"}},
         true,
         {"Kişi Ali", "a", "Kişi Ayşe", "b", "Kişi Ayşe", "b", "Kişi Can", "d"}},
        {"a master's rows apart",
         {{"1", "a"}, {"2", "b"}, {"1", "e"}, {"3", "d"}},
         true,
         {"Kişi Ali", "a", "e", "Kişi Ayşe", "b", "Kişi Ayşe", "b", "Kişi Can", "d"}},
        {"of no master row",
         {{"1", "a"}, {"9", "x"}, {"3", "d"}},
         true,
         {"Kişi Ali", "a", "Kişi Ayşe", "Kişi Ayşe", "Kişi Can", "d"}},
    };
    const auto report = std::make_shared<const ReportTemplate>(parseReportTemplate(a4Page(PersonWithItems)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int masterRead = 0;
        int detailRead = 0;
        // Each case needs new datasets and counters, since a source hands out its rows only once.
        const ReportDataset master = counted({"PKNO", "AD"}, persons, &masterRead);
        const ReportDataset detail = counted({"PKNO", "KALEM"}, c.items, &detailRead);
        QStringList texts;
        int restarts = 0;
        PreparationHooks hooks;
        hooks.pageDone = [&](PreparedPage&& page) { texts += page.texts(); };
        hooks.restart = [&] {
            ++restarts;
            // Pages delivered before a restart no longer count; if kept, their texts would stand
            // in front of those of the second layout.
            texts.clear();
        };
        const PreparationResult result = prepareReport(report, &master, &detail, {}, Today, hooks);
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(restarts, c.laidOutAgain ? 1 : 0);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(result.pageCount, 1);
        // All at once the same.
        EXPECT_EQ(prepareReport(*report, &master, &detail, {}, Today).page(0).texts(), c.texts);
    }
}

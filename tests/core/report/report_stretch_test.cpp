// Texts that grow to their text, their band growing with them.
#include <gtest/gtest.h>

#include "core/report/report_dataset.h"
#include "tests/core/report/report_test_templates.h"

namespace {

using namespace ReportTestTemplates;

const QString LongAddress = "Atatürk Mahallesi Şehit Öğretmen Çiğdem Işıklı Sokağı No 17 Daire 4 "
                            "Kuştepe Şişli İstanbul Türkiye posta kodu 34387 kapıcı Ömer Bey";

// A person's row: the name's frame reaches the band's bottom, the address grows, the note below
// it moves down, the date beside the note (not under the address) stays.
const QByteArray PersonRow = R"(
  <TfrxMasterData Name="MD" Height="36" Stretched="True">
    <TfrxMemoView Name="Ad" Width="200" Height="36" StretchMode="smMaxHeight" Frame.Typ="15"
                  Text="[frxDBDataset1.&quot;AD&quot;]"/>
    <TfrxMemoView Name="Adres" Left="200" Width="300" Height="18" StretchMode="smActualHeight"
                  Text="[frxDBDataset1.&quot;ADRES&quot;]"/>
    <TfrxMemoView Name="Not" Left="200" Top="18" Width="300" Height="18" Text="not"/>
    <TfrxMemoView Name="Tarih" Left="520" Top="18" Width="100" Height="18" Text="tarih"/>
  </TfrxMasterData>
  <TfrxReportSummary Name="Son" Height="20"><TfrxMemoView Name="Bitti" Width="100" Height="20" Text="son"/></TfrxReportSummary>)";

const PreparedObject& only(const PreparedPage& page, const QString& name, int index = 0)
{
    return *page.objectsOf(name).at(index);
}

} // namespace

TEST(ReportStretch, AGrowingTextMovesWhatLiesBelowItAndGrowsItsBand)
{
    const ReportDataset data({"AD", "ADRES"}, {{"Ayşe", LongAddress}, {"Can", "Kısa adres"}});
    const PreparedReport r = prepare(a4Page(PersonRow), &data);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    const PreparedPage page = r.page(0);
    const double top = 10 * 96 / 25.4; // the top margin

    // The long address: at least three lines of a 10-point text.
    const PreparedObject& address = only(page, "Adres", 0);
    const double growth = address.rect.height() - 18;
    EXPECT_GT(address.rect.height(), 3 * 13.0);
    EXPECT_DOUBLE_EQ(address.rect.top(), top);
    EXPECT_DOUBLE_EQ(only(page, "Not", 0).rect.top(), top + 18 + growth);
    EXPECT_DOUBLE_EQ(only(page, "Tarih", 0).rect.top(), top + 18);
    ASSERT_EQ(page.bands[0].name(), "MD");
    EXPECT_DOUBLE_EQ(page.bands[0].height, 36 + growth);
    EXPECT_DOUBLE_EQ(only(page, "Ad", 0).rect.height(), 36 + growth);

    // The short address keeps the designed sizes, below the grown row.
    EXPECT_DOUBLE_EQ(page.bands[1].top, top + 36 + growth);
    EXPECT_DOUBLE_EQ(page.bands[1].height, 36.0);
    EXPECT_DOUBLE_EQ(only(page, "Adres", 1).rect.height(), 18.0);
    EXPECT_DOUBLE_EQ(only(page, "Ad", 1).rect.height(), 36.0);
    EXPECT_DOUBLE_EQ(page.bands[2].top, top + 72 + growth);

    // Every word of the address is printed, none cut off at the box.
    const QString pdf = pdfTextOf(r).simplified();
    for (const QString& word : LongAddress.split(u' '))
        EXPECT_TRUE(pdf.contains(word)) << word.toStdString();
    EXPECT_TRUE(pdf.contains("not") && pdf.contains("son"));
}

// A table row of framed and filled cells: when one cell wraps, every cell of its row reaches the
// row's new bottom, whatever its stretch mode; a text without frame or fill keeps its height.
TEST(ReportStretch, TheCellsOfARowGrowWithTheRow)
{
    const QByteArray rows = R"(
      <TfrxMasterData Name="MD" Height="36" Stretched="True">
        <TfrxMemoView Name="Kart" Width="60" Height="18" Frame.Typ="15" Text="[frxDBDataset1.&quot;PKNO&quot;]"/>
        <TfrxMemoView Name="Ad" Left="60" Width="120" Height="18" Frame.Typ="15" StretchMode="smActualHeight"
                      Text="[frxDBDataset1.&quot;AD&quot;]"/>
        <TfrxMemoView Name="Bolum" Left="180" Width="120" Height="18" Fill.BackColor="#F2F2F2"
                      StretchMode="smActualHeight" Text="[frxDBDataset1.&quot;BOLUM&quot;]"/>
        <TfrxMemoView Name="Not" Left="300" Width="100" Height="18" Text="not"/>
        <TfrxMemoView Name="Alt" Top="18" Width="300" Height="18" Frame.Typ="8" Text="alt"/>
        <TfrxMemoView Name="Yan" Left="400" Width="100" Height="36" Frame.Typ="15" Text="yan"/>
      </TfrxMasterData>)";
    const ReportDataset data(
        {"PKNO", "AD", "BOLUM"},
        {{"1002", "Muhammed Mümtaz Gümüşoğlu Karamehmet", "Üretim"}, {"1015", "Ali", "Üretim"}});
    const PreparedReport r = prepare(a4Page(rows), &data);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    const PreparedPage page = r.page(0);

    const double grown = only(page, "Ad", 0).rect.height();
    ASSERT_GT(grown, 30.0);
    const double top = only(page, "Ad", 0).rect.top();
    for (const char* cell : {"Kart", "Ad", "Bolum"}) {
        SCOPED_TRACE(cell);
        EXPECT_DOUBLE_EQ(only(page, cell, 0).rect.top(), top);
        EXPECT_DOUBLE_EQ(only(page, cell, 0).rect.bottom(), top + grown);
        EXPECT_DOUBLE_EQ(only(page, cell, 1).rect.height(), 18.0);
    }
    EXPECT_DOUBLE_EQ(only(page, "Not", 0).rect.height(), 18.0);
    EXPECT_DOUBLE_EQ(only(page, "Alt", 0).rect.top(), top + grown);
    // The cell beside both lines ends with the lower one, at the band's bottom.
    EXPECT_DOUBLE_EQ(only(page, "Yan", 0).rect.bottom(), top + grown + 18);
    EXPECT_DOUBLE_EQ(page.bands[0].height, grown + 18);
    EXPECT_DOUBLE_EQ(only(page, "Yan", 1).rect.height(), 36.0);
}

TEST(ReportStretch, PagesBreakAtTheGrownHeights)
{
    QList<QVariantList> rows;
    for (int n = 1; n <= 7; ++n)
        rows.append({QString("Kişi %1").arg(n), LongAddress});
    const ReportDataset data({"AD", "ADRES"}, rows);
    QByteArray bands = PersonRow;
    bands.replace(R"(Width="300" Height="18" StretchMode)", R"(Width="240" Height="18" StretchMode)");
    const PreparedReport r = prepare(smallPage(bands + band("TfrxPageFooter", "PF", "[Page#]"), 60), &data);
    ASSERT_GT(r.pageCount(), 1);
    const double bottom = 60 * 96 / 25.4 - 20; // above the page footer
    int printed = 0;
    for (int p = 0; p + 1 < r.pageCount(); ++p) {
        const QList<PreparedBand> bands = r.page(p).bands;
        const PreparedBand& last = bands[bands.size() - 2]; // before the page footer
        EXPECT_LE(last.top + last.height, bottom + 0.001) << "page " << p + 1;
        // The next page's first row would not have fitted below the last one.
        const PreparedBand next = r.page(p + 1).bands.first();
        EXPECT_GT(last.top + last.height + next.height, bottom) << "page " << p + 1;
        printed += int(r.page(p).objectsOf("Adres").size());
    }
    printed += int(r.lastPage().objectsOf("Adres").size());
    EXPECT_EQ(printed, 7);
}

TEST(ReportStretch, StretchModeInABandThatDoesNotStretchIsReported)
{
    QByteArray bands = PersonRow;
    bands.replace(R"(Stretched="True")", "");
    const ReportDataset data({"AD", "ADRES"}, {{"Ayşe", LongAddress}});
    const PreparedReport r = prepare(a4Page(bands), &data);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_DOUBLE_EQ(only(r.page(0), "Adres").rect.height(), 18.0);
    EXPECT_EQ(r.problems.size(), 2);
    for (const QString& p : r.problems)
        EXPECT_TRUE(p.startsWith("StretchMode, Stretched=\"True\" olmayan bantta işlemez"))
            << p.toStdString();
}

TEST(ReportStretch, ATextShowingThePageCountGrowsToItsWholeText)
{
    const PreparedReport r = prepare(a4Page(R"(<TfrxReportSummary Name="S" Height="20" Stretched="True">
                    <TfrxMemoView Name="Son" Width="120" Height="20" StretchMode="smActualHeight"
                                  Text="Bu raporun bütün sayfalarının sayısı [TotalPages#]"/>
                  </TfrxReportSummary>)"),
                                     nullptr);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.page(0).textsOf("Son"), QStringList({"Bu raporun bütün sayfalarının sayısı 1"}));
    EXPECT_GT(r.page(0).objectsOf("Son")[0]->rect.height(), 40);
}

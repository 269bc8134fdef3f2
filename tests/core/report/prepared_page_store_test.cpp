// Pages kept compactly come back exactly as they were laid out.
#include "core/report/prepared_page_store.h"

#include <QFile>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/report/prepared_report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_preparer.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/core/report/sample_report_data.h"

namespace {

using namespace ReportTestTemplates;

void expectSameRect(const QRectF& a, const QRectF& b)
{
    // Exactly: a page is painted and exported from what comes back.
    EXPECT_EQ(a.x(), b.x());
    EXPECT_EQ(a.y(), b.y());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
}

void expectSamePage(const PreparedPage& back, const PreparedPage& laidOut)
{
    EXPECT_EQ(back.paperSize, laidOut.paperSize);
    ASSERT_EQ(back.bands.size(), laidOut.bands.size());
    for (qsizetype i = 0; i < back.bands.size(); ++i) {
        EXPECT_EQ(back.bands[i].source, laidOut.bands[i].source);
        EXPECT_EQ(back.bands[i].top, laidOut.bands[i].top);
        EXPECT_EQ(back.bands[i].height, laidOut.bands[i].height);
    }
    ASSERT_EQ(back.objects.size(), laidOut.objects.size());
    for (qsizetype i = 0; i < back.objects.size(); ++i) {
        const PreparedObject& a = back.objects[i];
        const PreparedObject& b = laidOut.objects[i];
        SCOPED_TRACE(b.text.toStdString());
        EXPECT_EQ(a.source, b.source);
        expectSameRect(a.rect, b.rect);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.value.metaType(), b.value.metaType());
        EXPECT_EQ(a.value, b.value);
    }
    ASSERT_EQ(back.pageCountTexts.size(), laidOut.pageCountTexts.size());
    for (qsizetype i = 0; i < back.pageCountTexts.size(); ++i) {
        EXPECT_EQ(back.pageCountTexts[i].object, laidOut.pageCountTexts[i].object);
        EXPECT_EQ(back.pageCountTexts[i].pieces, laidOut.pageCountTexts[i].pieces);
    }
}

struct Case {
    const char* name;
    QByteArray xml;
    ReportDataset master;
    ReportDataset detail;
};

// Rows whose texts and dates come once each, more than a template object keeps apart.
ReportDataset distinctRows()
{
    QList<QVariantList> rows;
    for (int n = 0; n < 1500; ++n)
        rows.append({QString("Satır %1").arg(n), QDateTime(QDate(2020, 1, 1).addDays(n), QTime(8, n % 60)),
                     n * 0.5, n % 2 ? QVariant(n) : QVariant()});
    return ReportDataset({"AD", "TARIH", "TUTAR", "SAYI"}, rows);
}

QList<Case> cases()
{
    QFile list(testTemplatePath("PersonelListesi.fr3"));
    list.open(QIODevice::ReadOnly);
    QList<QVariantList> people;
    for (int n = 1; n <= 9; ++n)
        people.append({QString::number(n), QString("Ad %1").arg(n), QString("Uzun Sokak ").repeated(n * 3)});
    QList<QVariantList> items;
    for (int n = 1; n <= 9; ++n)
        for (int k = 0; k < n; ++k)
            items.append({QString::number(n), QString("Kalem %1").arg(k), k * 15});
    return {
        {"the sample list: groups, totals, fills, frames, page counts",
         list.readAll(),
         samplePersonnel(),
         {}},
        {"rows grown to their text",
         a4Page(R"(<TfrxMasterData Name="MD" Height="18" Stretched="True">
                     <TfrxMemoView Name="Ad" Width="100" Height="18" Text="[frxDBDataset1.&quot;AD&quot;]"/>
                     <TfrxMemoView Name="Adres" Left="100" Width="120" Height="18" StretchMode="smActualHeight"
                                   Text="[frxDBDataset1.&quot;ADRES&quot;]"/>
                     <TfrxMemoView Name="Cizgi" Left="220" Width="10" Height="18" StretchMode="smMaxHeight"
                                   Frame.Typ="15" Text=""/></TfrxMasterData>)"),
         ReportDataset({"PKNO", "AD", "ADRES"}, people),
         {}},
        {"detail cells across the page",
         a4Page(R"(<TfrxMasterData Name="MD" Height="20"><TfrxMemoView Name="Kisi" Width="300" Height="20"
                     Text="[frxDBDataset1.&quot;AD&quot;]"/></TfrxMasterData>
                   <TfrxDetailData Name="DD" Top="40" Height="20" MasterFields="PKNO=PKNO" ColumnWidth="118"
                                   ColumnGap="2">
                     <TfrxMemoView Name="Kalem" Width="118" Height="20" Frame.Typ="15"
                                   Text="[frxDBDataset2.&quot;KAD&quot;]"/>
                     <TfrxMemoView Name="Sure" Top="20" Width="118" Height="20" DisplayFormat.Kind="fkNumeric"
                                   DisplayFormat.FormatStr="[hh]:mm" Text="[frxDBDataset2.&quot;SAAT&quot;]"/>
                   </TfrxDetailData>
                   <TfrxPageFooter Name="PF" Height="20"><TfrxMemoView Name="Sayfa" Width="300" Height="20"
                     Text="[TotalPages#]"/></TfrxPageFooter>)"),
         ReportDataset({"PKNO", "AD", "ADRES"}, people), ReportDataset({"PKNO", "KAD", "SAAT"}, items)},
        {"texts and values that come once each",
         a4Page(R"(<TfrxMasterData Name="MD" Height="20">
                     <TfrxMemoView Name="Satir" Width="300" Height="20" Text="[frxDBDataset1.&quot;AD&quot;]
                       [frxDBDataset1.&quot;TARIH&quot;] [frxDBDataset1.&quot;TUTAR&quot;]"/>
                     <TfrxMemoView Name="Tarih" Left="300" Width="150" Height="20"
                                   Text="[frxDBDataset1.&quot;TARIH&quot;]"/>
                     <TfrxMemoView Name="Sayi" Left="450" Width="100" Height="20"
                                   Text="[frxDBDataset1.&quot;SAYI&quot;]"/></TfrxMasterData>)"),
         distinctRows(),
         {}},
    };
}

} // namespace

TEST(PreparedPageStore, PagesComeBackExactlyAsLaidOut)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto report = std::make_shared<const ReportTemplate>(parseReportTemplate(c.xml));
        QList<PreparedPage> laidOut;
        PreparationHooks hooks;
        hooks.pageDone = [&](PreparedPage&& page) { laidOut.append(page); };
        const PreparationResult result = prepareReport(
            report, &c.master, c.detail.columnCount() ? &c.detail : nullptr, sampleVariables(), Today, hooks);
        EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join('\n').toStdString();
        ASSERT_FALSE(laidOut.isEmpty());

        PreparedPageStore store(report);
        for (const PreparedPage& page : laidOut)
            store.append(page);
        ASSERT_EQ(store.size(), laidOut.size());
        for (int i = 0; i < store.size(); ++i) {
            SCOPED_TRACE(i);
            expectSamePage(store.page(i, 0), laidOut[i]);
            EXPECT_EQ(store.paperSize(i), laidOut[i].paperSize);
        }
    }
}

TEST(PreparedPageStore, TheNumberOfPagesIsWrittenIntoTheTextsThatShowIt)
{
    const auto report = std::make_shared<const ReportTemplate>(
        parseReportTemplate(smallPage(band("TfrxMasterData", "MD", field("NO")) +
                                      R"(<TfrxPageFooter Name="PF" Height="20">
                       <TfrxMemoView Name="Sayfa" Width="100" Height="20" Text="[Page#] / [TotalPages#]"/>
                       <TfrxMemoView Name="Toplam" Left="100" Width="100" Height="20" Text="[TotalPages#]"/>
                     </TfrxPageFooter>)")));
    const ReportDataset data({"NO"}, {{1}});
    QList<PreparedPage> laidOut;
    PreparationHooks hooks;
    hooks.pageDone = [&](PreparedPage&& page) { laidOut.append(page); };
    prepareReport(report, &data, nullptr, {}, Today, hooks);
    ASSERT_EQ(laidOut.size(), 1);
    PreparedPageStore store(report);
    store.append(laidOut[0]);
    const PreparedPage unknown = store.page(0, 0);
    EXPECT_EQ(unknown.textsOf("Sayfa"), QStringList({"1 / …"}));
    EXPECT_FALSE(unknown.objectsOf("Toplam").value(0)->value.isValid());
    const PreparedPage known = store.page(0, 12);
    EXPECT_EQ(known.textsOf("Sayfa"), QStringList({"1 / 12"}));
    EXPECT_EQ(known.textsOf("Toplam"), QStringList({"12"}));
    // A count alone is a number, for the spreadsheet.
    EXPECT_EQ(known.objectsOf("Toplam").value(0)->value, QVariant(12));
}

// The rows of a long list grown by their texts, as the shipped lists' rows are, take about as
// little as rows of their designed height: a million of them must not take gigabytes.
TEST(PreparedPageStore, RowsGrownToTheirTextAreKeptAsCompactlyAsRowsAsDesigned)
{
    const auto list = [](const char* stretched) {
        QByteArray cells;
        for (int c = 0; c < 6; ++c)
            cells += QByteArray(R"(<TfrxMemoView Left=")") + QByteArray::number(c * 100) +
                     R"(" Width="100" Height="16" Frame.Typ="15" StretchMode="smMaxHeight" GapY="2"
                                       Text="[frxDBDataset1.&quot;AD&quot;]"/>)";
        cells +=
            R"(<TfrxMemoView Left="600" Width="100" Height="16" Frame.Typ="15" StretchMode="smActualHeight"
                                  GapY="2" Text="[frxDBDataset1.&quot;BOLUM&quot;]"/>)";
        return std::make_shared<const ReportTemplate>(
            parseReportTemplate(a4Page(QByteArray(R"(<TfrxMasterData Name="MD" Height="16" Stretched=")") +
                                       stretched + "\">" + cells + "</TfrxMasterData>")));
    };
    QList<QVariantList> rows;
    for (int n = 0; n < 3000; ++n)
        rows.append({QString("Ad %1").arg(n % 40), QString("Bölüm %1").arg(n % 5)});
    const ReportDataset data({"AD", "BOLUM"}, rows);

    qint64 bytes[2] = {};
    for (const bool grown : {false, true}) {
        const auto report = list(grown ? "True" : "False");
        PreparedPageStore store(report);
        PreparationHooks hooks;
        hooks.pageDone = [&](PreparedPage&& page) {
            if (grown) { // the rows grew, or the case shows nothing
                EXPECT_GT(page.bands.value(0).height, page.bands.value(0).source->height);
            }
            store.append(page);
        };
        prepareReport(report, &data, nullptr, {}, Today, hooks);
        ASSERT_GT(store.size(), 1);
        bytes[grown] = store.storedBytes();
    }
    EXPECT_LE(bytes[true], bytes[false] * 5 / 4)
        << "as designed: " << bytes[false] << ", grown: " << bytes[true];
}

// An object or band of another template has no number here: it is refused, whole, rather than
// stored as the first of this one.
TEST(PreparedPageStore, APageWithAPartOfAnotherTemplateIsRefused)
{
    const auto own = std::make_shared<const ReportTemplate>(
        parseReportTemplate(smallPage(band("TfrxMasterData", "MD", field("NO")))));
    const auto other = std::make_shared<const ReportTemplate>(
        parseReportTemplate(smallPage(band("TfrxMasterData", "Yabanci", field("NO")))));
    const ReportDataset data({"NO"}, {{1}});
    PreparedPage page;
    PreparationHooks hooks;
    hooks.pageDone = [&](PreparedPage&& laidOut) { page = laidOut; };
    prepareReport(other, &data, nullptr, {}, Today, hooks);
    ASSERT_FALSE(page.objects.isEmpty());

    struct Swap {
        const char* name;
        std::function<void(PreparedPage&)> apply;
        const char* says;
    };
    const PreparedPage ownPage = [&] {
        PreparedPage p;
        PreparationHooks h;
        h.pageDone = [&](PreparedPage&& laidOut) { p = laidOut; };
        prepareReport(own, &data, nullptr, {}, Today, h);
        return p;
    }();
    const Swap swaps[] = {
        {"a band", [&](PreparedPage& p) { p.bands[0].source = page.bands[0].source; },
         "bant kondu (Yabanci)"},
        {"an object", [&](PreparedPage& p) { p.objects[0].source = page.objects[0].source; }, "nesne"},
        {"no object", [](PreparedPage& p) { p.objects[0].source = nullptr; }, "nesne kondu (boş)"},
    };
    for (const Swap& s : swaps) {
        SCOPED_TRACE(s.name);
        PreparedPageStore store(own);
        PreparedPage wrong = ownPage;
        s.apply(wrong);
        try {
            store.append(wrong);
            ADD_FAILURE() << "stored";
        } catch (const std::logic_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(s.says))) << e.what();
        }
        EXPECT_EQ(store.size(), 0);
        store.append(ownPage); // what was refused left nothing behind
        expectSamePage(store.page(0, 0), ownPage);
    }
}

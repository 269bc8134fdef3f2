// A band that starts a new page, and blocks kept together on one page.
#include <gtest/gtest.h>

#include "core/report/report_dataset.h"
#include "tests/core/report/report_test_templates.h"

namespace {

using namespace ReportTestTemplates;

// Rows of (PKNO, BOLUM) in groups: "A" with `a` rows, then "B" with `b` rows, and so on.
ReportDataset groups(const QList<int>& sizes)
{
    QList<QVariantList> rows;
    int n = 0;
    for (qsizetype g = 0; g < sizes.size(); ++g)
        for (int i = 0; i < sizes[g]; ++i)
            rows.append(QVariantList{QString::number(++n), QString(QChar(char16_t(u'A' + g)))});
    return ReportDataset({"PKNO", "BOLUM"}, rows);
}

QStringList pdfPages(const PreparedReport& report)
{
    QStringList pages = pdfTextOf(report).split(u'\f');
    pages.removeLast(); // after the last form feed
    return pages;
}

const QByteArray GroupCondition = R"(Condition="frxDBDataset1.&quot;BOLUM&quot;")";

} // namespace

TEST(ReportPageControl, OneSlipPerPage)
{
    const ReportDataset persons({"PKNO", "AD"}, {{"1", "Ali"}, {"2", "Ayşe"}, {"3", "Can"}});
    const ReportDataset items(
        {"PKNO", "KALEM"},
        {{"1", "Yol"}, {"1", "Yemek"}, {"2", "Prim"}, {"3", "Mesai"}, {"3", "İkramiye"}, {"3", "Avans"}});
    const PreparedReport r =
        prepare(smallPage(band("TfrxReportTitle", "T", "Pusulalar") +
                          band("TfrxMasterData", "MD", "Kişi " + field("AD"), R"(StartNewPage="True")") +
                          band("TfrxDetailData", "DD", detailField("KALEM"), R"(MasterFields="PKNO=PKNO")") +
                          band("TfrxPageFooter", "PF", "Sayfa [Page#] / [TotalPages#]")),
                &persons, &items);

    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 3);
    // The first slip follows the title; every other starts at the top of its page.
    EXPECT_EQ(r.page(0).bandNames(), QStringList({"T", "MD", "DD", "DD", "PF"}));
    EXPECT_EQ(r.page(1).bandNames(), QStringList({"MD", "DD", "PF"}));
    EXPECT_EQ(r.page(2).bandNames(), QStringList({"MD", "DD", "DD", "DD", "PF"}));
    EXPECT_DOUBLE_EQ(r.page(1).bands[0].top, 0.0);
    EXPECT_EQ(r.page(2).texts(), QStringList({"Kişi Can", "Mesai", "İkramiye", "Avans", "Sayfa 3 / 3"}));

    const QStringList pdf = pdfPages(r);
    ASSERT_EQ(pdf.size(), 3);
    EXPECT_TRUE(pdf[0].contains("Kişi Ali") && pdf[0].contains("Yemek") && !pdf[0].contains("Ayşe"));
    EXPECT_TRUE(pdf[1].contains("Kişi Ayşe") && pdf[1].contains("Sayfa 2 / 3") && !pdf[1].contains("Can"));
    EXPECT_TRUE(pdf[2].contains("İkramiye") && pdf[2].contains("Sayfa 3 / 3"));
}

TEST(ReportPageControl, GroupsAndTheSummaryCanStartNewPages)
{
    const ReportDataset data = groups({2, 1, 2});
    const PreparedReport r =
        prepare(a4Page(band("TfrxGroupHeader", "GH", "Bölüm " + field("BOLUM"),
                            GroupCondition + R"( StartNewPage="True")") +
                       band("TfrxMasterData", "MD", field("PKNO")) +
                       band("TfrxReportSummary", "S", "Genel [COUNT(MD)]", R"(StartNewPage="True")")),
                &data);
    ASSERT_EQ(r.pageCount(), 4);
    EXPECT_EQ(r.page(0).texts(), QStringList({"Bölüm A", "1", "2"}));
    EXPECT_EQ(r.page(1).texts(), QStringList({"Bölüm B", "3"}));
    EXPECT_EQ(r.page(2).texts(), QStringList({"Bölüm C", "4", "5"}));
    EXPECT_EQ(r.page(3).texts(), QStringList({"Genel 5"})); // the summary on a page of its own
}

// 172 pixels above the page footer hold a group of three rows (100 pixels with its header and
// footer), and then 72 pixels are left: too little for the second group.
TEST(ReportPageControl, AGroupKeptTogetherMovesWholeToTheNextPage)
{
    const ReportDataset data = groups({3, 3});
    struct Case {
        const char* keep;
        QStringList page1;
        QStringList page2;
    };
    const Case cases[] = {
        {"False", {"GH", "MD", "MD", "MD", "GF", "GH", "MD", "MD", "PF"}, {"MD", "GF", "PF"}},
        {"True", {"GH", "MD", "MD", "MD", "GF", "PF"}, {"GH", "MD", "MD", "MD", "GF", "PF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        const PreparedReport r = prepare(smallPage(band("TfrxGroupHeader", "GH", "Bölüm " + field("BOLUM"),
                                                        GroupCondition + " KeepTogether=\"" + c.keep + "\"") +
                                                   band("TfrxMasterData", "MD", field("PKNO")) +
                                                   band("TfrxGroupFooter", "GF", "[COUNT(MD)] kişi") +
                                                   band("TfrxPageFooter", "PF", "[Page#]")),
                                         &data);
        ASSERT_EQ(r.pageCount(), 2);
        EXPECT_EQ(r.page(0).bandNames(), c.page1);
        EXPECT_EQ(r.page(1).bandNames(), c.page2);
        if (QByteArray(c.keep) == "True") {
            EXPECT_DOUBLE_EQ(r.page(1).bands[0].top, 0.0);
            const QStringList pdf = pdfPages(r);
            ASSERT_EQ(pdf.size(), 2);
            EXPECT_FALSE(pdf[0].contains("Bölüm B"));
            for (const char* text : {"Bölüm B", "4", "5", "6", "3 kişi"})
                EXPECT_TRUE(pdf[1].contains(QString::fromUtf8(text))) << text;
        }
    }
}

TEST(ReportPageControl, AKeptGroupTallerThanAPageStartsANewPageAndRunsOn)
{
    // Group B needs 200 pixels: more than a page holds.
    const ReportDataset data = groups({3, 8});
    const PreparedReport r = prepare(
        smallPage(band("TfrxGroupHeader", "GH", field("BOLUM"), GroupCondition + R"( KeepTogether="True")") +
                  band("TfrxMasterData", "MD", field("PKNO")) + band("TfrxGroupFooter", "GF", "son") +
                  band("TfrxPageFooter", "PF", "[Page#]")),
        &data);
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.page(0).texts(), QStringList({"A", "1", "2", "3", "son", "1"}));
    EXPECT_EQ(r.page(1).texts(), QStringList({"B", "4", "5", "6", "7", "8", "9", "10", "2"}));
    EXPECT_EQ(r.page(2).texts(), QStringList({"11", "son", "3"}));
}

TEST(ReportPageControl, AMasterRowKeptTogetherTakesItsDetailRowsAlong)
{
    // Person 3 needs 100 pixels with its four items; 32 are left after persons 1 and 2, room
    // for its master row alone.
    const ReportDataset persons({"PKNO"}, {{"1"}, {"2"}, {"3"}});
    const ReportDataset items({"PKNO", "KALEM"}, {{"1", "a"},
                                                  {"1", "b"},
                                                  {"2", "c"},
                                                  {"2", "d"},
                                                  {"2", "e"},
                                                  {"3", "f"},
                                                  {"3", "g"},
                                                  {"3", "h"},
                                                  {"3", "i"}});
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        const PreparedReport r = prepare(
            smallPage(
                band("TfrxMasterData", "MD", "Kişi " + field("PKNO"), keep ? R"(KeepTogether="True")" : "") +
                band("TfrxDetailData", "DD", detailField("KALEM"), R"(MasterFields="PKNO=PKNO")") +
                band("TfrxPageFooter", "PF", "[Page#]")),
            &persons, &items);
        ASSERT_EQ(r.pageCount(), 2);
        if (keep) {
            EXPECT_EQ(r.page(1).texts(), QStringList({"Kişi 3", "f", "g", "h", "i", "2"}));
        } else {
            EXPECT_EQ(r.page(0).texts().mid(7), QStringList({"Kişi 3", "1"}));
            EXPECT_EQ(r.page(1).texts(), QStringList({"f", "g", "h", "i", "2"}));
        }
    }
}

// The page holds the column headings and seven rows (160 of its 172 pixels); what closes the
// last row does not fit below it. The row goes along to the next page, under the headings again,
// rather than leave its totals alone there.
TEST(ReportPageControl, TheLastRowTakesTheTotalsAfterItAlong)
{
    const ReportDataset data = groups({7});
    const QByteArray headings = band("TfrxHeader", "H", "Kart", R"(ReprintOnNewPage="True")");
    const QByteArray rows = band("TfrxMasterData", "MD", field("PKNO"));
    const QByteArray foot = band("TfrxPageFooter", "PF", "[Page#]");
    const struct {
        const char* what;
        QByteArray bands;
        QStringList page2;
    } cases[] = {
        {"the summary",
         headings + rows + band("TfrxReportSummary", "S", "Toplam [COUNT(MD)]") + foot,
         {"H", "MD", "S", "PF"}},
        {"the list's footer",
         headings + rows + band("TfrxFooter", "F", "Toplam [COUNT(MD)]") + foot,
         {"H", "MD", "F", "PF"}},
        {"a group footer",
         band("TfrxGroupHeader", "GH", field("BOLUM"), GroupCondition) + rows +
             band("TfrxGroupFooter", "GF", "[COUNT(MD)] kişi") + foot,
         {"MD", "GF", "PF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PreparedReport r = prepare(smallPage(c.bands), &data);
        ASSERT_EQ(r.pageCount(), 2);
        EXPECT_EQ(r.page(1).bandNames(), c.page2);
        EXPECT_EQ(r.page(1).textsOf("MDText"), QStringList({"7"}));
    }
}

// A department longer than a page, right below the title and the column headings: it starts
// there instead of leaving a first page of headings alone.
TEST(ReportPageControl, AKeptGroupTallerThanAPageStartsBelowTheHeadings)
{
    const ReportDataset data = groups({12});
    const PreparedReport r = prepare(
        smallPage(band("TfrxReportTitle", "T", "Liste") +
                  band("TfrxHeader", "H", "Kart", R"(ReprintOnNewPage="True")") +
                  band("TfrxGroupHeader", "GH", field("BOLUM"), GroupCondition + R"( KeepTogether="True")") +
                  band("TfrxMasterData", "MD", field("PKNO")) + band("TfrxPageFooter", "PF", "[Page#]")),
        &data);
    ASSERT_GE(r.pageCount(), 2);
    EXPECT_EQ(r.page(0).bandNames().mid(0, 4), QStringList({"T", "H", "GH", "MD"}));
    EXPECT_EQ(r.page(0).textsOf("MDText").first(), "1");
}

// Group A fills 140 of the page's 192 pixels; group B's heading and first row would fit below
// it, but not that row with its two items, which it keeps together: the heading goes along.
TEST(ReportPageControl, AGroupHeaderGoesAlongWithAFirstRowKeptWithItsItems)
{
    const ReportDataset data = groups({6, 1});
    const ReportDataset items({"PKNO", "KALEM"}, {{"7", "Yol"}, {"7", "Yemek"}});
    const PreparedReport r =
        prepare(smallPage(band("TfrxGroupHeader", "GH", field("BOLUM"), GroupCondition) +
                          band("TfrxMasterData", "MD", field("PKNO"), R"(KeepTogether="True")") +
                          band("TfrxDetailData", "DD", detailField("KALEM"), R"(MasterFields="PKNO=PKNO")")),
                &data, &items);
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.page(0).bandNames().last(), "MD");
    EXPECT_EQ(r.page(1).bandNames(), QStringList({"GH", "MD", "DD", "DD"}));
}

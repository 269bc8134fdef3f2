// A dataset whose rows come from a source: read as the report reaches them, kept, read once.
#include "core/report/report_dataset.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/report/report_preparer.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"

namespace {

using namespace ReportTestTemplates;

// Numbers 1 … rows from a source that counts how often it was asked.
struct CountedSource {
    int rows;
    int asked = 0;

    ReportDataset dataset(qint64 expected = -1)
    {
        return ReportDataset::fromSource(
            {"NO"},
            [this](QVariantList& row) {
                ++asked;
                EXPECT_LE(asked, rows + 1) << "asked again after the last row";
                if (asked > rows)
                    return false;
                row = {asked};
                return true;
            },
            expected);
    }
};

// Eight rows to a page, the page number and count in the foot.
const QByteArray NumberList = smallPage(band("TfrxMasterData", "MD", field("NO")) +
                                        band("TfrxPageFooter", "PF", "[Page#] / [TotalPages#]"));

} // namespace

TEST(ReportDataset, RowsFromASourceAreReadAsFarAsAskedAndOnce)
{
    CountedSource source{100};
    const ReportDataset data = source.dataset();
    EXPECT_EQ(source.asked, 0);
    EXPECT_EQ(data.expectedRowCount(), -1);
    EXPECT_TRUE(data.hasRow(9));
    EXPECT_EQ(source.asked, 10);
    EXPECT_EQ(data.value(9, "NO"), QVariant(10));
    EXPECT_EQ(data.value(3, 0), QVariant(4));
    EXPECT_EQ(source.asked, 10);

    EXPECT_EQ(data.rowCount(), 100);
    EXPECT_EQ(data.expectedRowCount(), 100);
    EXPECT_FALSE(data.hasRow(100));
    EXPECT_FALSE(data.value(100, 0).isValid());
    EXPECT_EQ(source.asked, 101);
}

TEST(ReportDataset, ThePreparationReadsTheRowsAsItLaysThemOut)
{
    CountedSource source{400};
    const ReportDataset data = source.dataset();
    int askedAtFirstPage = -1;
    QList<std::pair<qint64, qint64>> progress;
    PreparationHooks hooks;
    hooks.pageDone = [&](PreparedPage&&) {
        if (askedAtFirstPage < 0)
            askedAtFirstPage = source.asked;
    };
    hooks.progress = [&](qint64 done, qint64 total) {
        progress.append({done, total});
        return true;
    };
    const auto report = std::make_shared<const ReportTemplate>(parseReportTemplate(NumberList));
    const PreparationResult result = prepareReport(report, &data, nullptr, {}, Today, hooks);
    EXPECT_EQ(result.pageCount, 50);
    // The first page's eight rows, the one that did not fit and one ahead of it: whether a row
    // is the last decides what must stand on its page with it.
    EXPECT_EQ(askedAtFirstPage, 10);
    // How many rows there are is known only after the last.
    EXPECT_EQ(progress.first(), std::make_pair(qint64(0), qint64(-1)));
    EXPECT_EQ(progress.last(), std::make_pair(qint64(400), qint64(400)));

    // Prepared again, the rows kept give the same pages without the source.
    const int asked = source.asked;
    const PreparedReport again = prepareReport(report, &data, nullptr, {}, Today);
    EXPECT_EQ(source.asked, asked);
    ASSERT_EQ(again.pageCount(), 50);
    EXPECT_EQ(again.lastPage().texts(),
              QStringList({"393", "394", "395", "396", "397", "398", "399", "400", "50 / 50"}));
}

TEST(ReportDataset, ARowCountGivenBeforehandIsTheProgressTotal)
{
    CountedSource source{20};
    const ReportDataset data = source.dataset(20);
    QList<qint64> totals;
    PreparationHooks hooks;
    hooks.progress = [&](qint64, qint64 total) {
        totals << total;
        return true;
    };
    prepareReport(std::make_shared<const ReportTemplate>(parseReportTemplate(NumberList)), &data, nullptr, {},
                  Today, hooks);
    EXPECT_EQ(QSet<qint64>(totals.cbegin(), totals.cend()), QSet<qint64>({20}));
}

// A list of many columns read as the report goes keeps only those its template names; a
// template naming another one later is told that it was not read.
TEST(ReportDataset, OnlyTheColumnsTheTemplateNamesAreKept)
{
    const auto wide = [] {
        auto next = std::make_shared<int>(0);
        return ReportDataset::fromSource({"NO", "AD", "NOT", "TUTAR"}, [next](QVariantList& row) {
            if (*next == 3)
                return false;
            ++*next;
            row = {*next, QString("Ad %1").arg(*next), QString("uzun bir not %1").arg(*next), *next * 10};
            return true;
        });
    };
    const ReportDataset data = wide();
    const PreparedReport r =
        prepare(smallPage(band("TfrxMasterData", "MD", field("AD")) +
                          band("TfrxReportSummary", "S", "[SUM(&lt;frxDBDataset1.&quot;TUTAR&quot;&gt;)]")),
                &data);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join('\n').toStdString();
    EXPECT_EQ(r.page(0).texts(), QStringList({"Ad 1", "Ad 2", "Ad 3", "60"}));
    EXPECT_EQ(data.value(1, "AD"), QVariant("Ad 2"));
    EXPECT_EQ(data.value(1, "TUTAR"), QVariant(20));
    EXPECT_FALSE(data.columnKept(data.columnIndex("NOT")));
    EXPECT_FALSE(data.value(1, "NOT").isValid());
    EXPECT_EQ(data.columnCount(), 4); // the columns are all there, by name

    // The template changed in the editor, the rows already read.
    const PreparedReport again = prepare(smallPage(band("TfrxMasterData", "MD", field("NOT"))), &data);
    ASSERT_EQ(again.problems.size(), 1);
    EXPECT_TRUE(again.problems[0].contains("frxDBDataset1.\"NOT\"")) << again.problems[0].toStdString();

    // Rows that are there already keep every column.
    const ReportDataset listed({"NO", "NOT"}, {{1, "a"}});
    listed.keepOnlyColumns({0});
    EXPECT_EQ(listed.value(0, "NOT"), QVariant("a"));
}

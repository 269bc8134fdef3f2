// Pages kept compactly come back exactly as they were laid out.
#include "core/report/prepared_page_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "core/report/prepared_report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_preparation.h"
#include "core/report/report_preparer.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"
#include "tests/core/report/sample_report_data.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_path_watch.h"

namespace {

using namespace ReportTestTemplates;

// QRectF's own == compares with a tolerance, so the four numbers are compared one by one as they
// are.
void expectSameRect(const QRectF& a, const QRectF& b)
{
    // Exactly: a page is painted and exported from what comes back.
    EXPECT_EQ(a.x(), b.x());
    EXPECT_EQ(a.y(), b.y());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
}

// The sizes are asserted before the loops index both pages. A source is compared as a pointer, so
// both pages must belong to the same template object; a template parsed again from the same XML
// would not match.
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
        // Names the object in a failure by the text it was laid out with, as its index alone would
        // say little.
        SCOPED_TRACE(b.text.toStdString());
        EXPECT_EQ(a.source, b.source);
        expectSameRect(a.rect, b.rect);
        EXPECT_EQ(a.text, b.text);
        // The type is checked apart from the value because QVariant's == converts between numbers:
        // an int 3 equals a double 3.0, and a changed type would go unseen.
        EXPECT_EQ(a.value.metaType(), b.value.metaType());
        EXPECT_EQ(a.value, b.value);
    }
    // The texts that await the number of pages. They must survive storing, or the number could not
    // be written in once it is known.
    ASSERT_EQ(back.pageCountTexts.size(), laidOut.pageCountTexts.size());
    for (qsizetype i = 0; i < back.pageCountTexts.size(); ++i) {
        EXPECT_EQ(back.pageCountTexts[i].object, laidOut.pageCountTexts[i].object);
        EXPECT_EQ(back.pageCountTexts[i].pieces, laidOut.pageCountTexts[i].pieces);
    }
}

// A template with the data it is prepared from. A detail left as {} has no columns, which the test
// takes as "no detail dataset".
struct Case {
    const char* name;
    QByteArray xml;
    ReportDataset master;
    ReportDataset detail;
};

// Rows whose texts and dates come once each, more than a template object keeps apart.
ReportDataset distinctRows()
{
    // Row 3 is "Satır 3", 4 January 2020 at 08:03, 1.5 and 3. Rows with an even number have an
    // invalid value in SAYI, so empty values are stored among the distinct ones.
    QList<QVariantList> rows;
    for (int n = 0; n < 1500; ++n)
        rows.append({QString("Satır %1").arg(n), QDateTime(QDate(2020, 1, 1).addDays(n), QTime(8, n % 60)),
                     n * 0.5, n % 2 ? QVariant(n) : QVariant()});
    return ReportDataset({"AD", "TARIH", "TUTAR", "SAYI"}, rows);
}

// The order matters: distinctList() takes the template of the fourth case by its index, and its
// pages are compared with rows made for that template's fields.
QList<Case> cases()
{
    QFile list(testTemplatePath("PersonelListesi.fr3"));
    list.open(QIODevice::ReadOnly);
    // Person n has an address of n * 3 repeated pieces, 33 characters for the first and 297 for
    // the ninth, so the stretched rows need different heights.
    QList<QVariantList> people;
    for (int n = 1; n <= 9; ++n)
        people.append({QString::number(n), QString("Ad %1").arg(n), QString("Uzun Sokak ").repeated(n * 3)});
    // Person n has n items, 45 in all, tied to the person by PKNO. SAAT runs from 0 to 120
    // minutes, which the template's "[hh]:mm" shows as hours and minutes.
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

// Each case is laid out once, its pages kept as they are in a list and also put into a store; what
// the store gives back is then held against the list, page by page.
TEST(PreparedPageStore, PagesComeBackExactlyAsLaidOut)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto report = std::make_shared<const ReportTemplate>(parseReportTemplate(c.xml));
        QList<PreparedPage> laidOut;
        PreparationHooks hooks;
        // A named rvalue reference is an lvalue, so append copies the page and the list has its
        // own.
        hooks.pageDone = [&](PreparedPage&& page) { laidOut.append(page); };
        // A dataset without columns is passed as a null pointer, so the report is prepared without
        // a detail at all rather than with an empty one.
        const PreparationResult result = prepareReport(
            report, &c.master, c.detail.columnCount() ? &c.detail : nullptr, sampleVariables(), Today, hooks);
        EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join('\n').toStdString();
        ASSERT_FALSE(laidOut.isEmpty());

        // The store gets the very template the pages were laid out from: their bands and objects
        // point into it, and the store refuses parts of another.
        PreparedPageStore store(report);
        for (const PreparedPage& page : laidOut)
            store.append(page);
        ASSERT_EQ(store.size(), laidOut.size());
        for (int i = 0; i < store.size(); ++i) {
            SCOPED_TRACE(i);
            // The second argument is the total number of pages; 0 means not known yet, which
            // leaves the page as it was laid out.
            expectSamePage(store.page(i, 0), laidOut[i]);
            EXPECT_EQ(store.paperSize(i), laidOut[i].paperSize);
        }
    }
}

// The total is given when a page is read, not when it is stored, so the same stored page can be
// read before and after the layout has ended.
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
    // Without a total the text keeps "…" in the number's place, and the object that shows nothing
    // but the total has no value yet.
    const PreparedPage unknown = store.page(0, 0);
    EXPECT_EQ(unknown.textsOf("Sayfa"), QStringList({"1 / …"}));
    EXPECT_FALSE(unknown.objectsOf("Toplam").value(0)->value.isValid());
    // 12 differs from the one page in the store on purpose of the check: the number written is the
    // one passed in, not the store's own size.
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
    // Builds a row of seven cells, six with AD and one with BOLUM. The two templates differ in
    // nothing but Stretched, so a difference in bytes comes from the growing alone.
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
    // Rows n and n + 40 are alike, as 40 is a multiple of 5: 3000 rows hold just 40 different
    // ones. The texts repeat, so they can hide little of what the heights and positions cost.
    for (int n = 0; n < 3000; ++n)
        rows.append({QString("Ad %1").arg(n % 40), QString("Bölüm %1").arg(n % 5)});
    const ReportDataset data({"AD", "BOLUM"}, rows);

    // Indexed by the bool below: [0] for rows as designed, [1] for grown ones.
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
        // The comparison is meant for a list over several pages, where the rows outweigh what is
        // stored once.
        ASSERT_GT(store.size(), 1);
        bytes[grown] = store.storedBytes();
    }
    // A quarter more is allowed: 40000 bytes as designed permit 50000 grown. The whole store is
    // compared, not a page, since taller rows spread the same list over more pages.
    EXPECT_LE(bytes[true], bytes[false] * 5 / 4)
        << "as designed: " << bytes[false] << ", grown: " << bytes[true];
}

// An object or band of another template has no number here: it is refused, whole, rather than
// stored as the first of this one.
TEST(PreparedPageStore, APageWithAPartOfAnotherTemplateIsRefused)
{
    // The two templates are built alike except for the band's name, so the foreign parts look
    // right in all but where they point. Both stay alive to the end of the test because the pages
    // point into them.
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

    // One way to spoil a good page: apply changes a copy of it, and says is a piece of the message
    // the refusal must carry.
    struct Swap {
        const char* name;
        std::function<void(PreparedPage&)> apply;
        const char* says;
    };
    // A lambda called on the spot, so that the page can be const: each case must start from the
    // same unspoiled page.
    const PreparedPage ownPage = [&] {
        PreparedPage p;
        PreparationHooks h;
        h.pageDone = [&](PreparedPage&& laidOut) { p = laidOut; };
        prepareReport(own, &data, nullptr, {}, Today, h);
        return p;
    }();
    // Each case changes one pointer and leaves the rest of the page valid. The band's message
    // names the foreign band, and a null object is reported as "boş".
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
        // A foreign part is reported as a logic_error, a failed write in the tests below as a
        // runtime_error. An exception of another type is not caught here and fails the test.
        try {
            store.append(wrong);
            ADD_FAILURE() << "stored";
        } catch (const std::logic_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(s.says))) << e.what();
        }
        // A refusal must come before the page counts as stored; the same store is then used again,
        // so a half-written page would spoil the next one.
        EXPECT_EQ(store.size(), 0);
        store.append(ownPage); // what was refused left nothing behind
        expectSamePage(store.page(0, 0), ownPage);
    }
}

namespace {

// The pages of a list whose texts come once each, laid out once.
QList<PreparedPage> distinctPages(const std::shared_ptr<const ReportTemplate>& report)
{
    // The pages point into the template, so the caller must keep the report for as long as it uses
    // them.
    QList<PreparedPage> laidOut;
    const ReportDataset rows = distinctRows();
    PreparationHooks hooks;
    hooks.pageDone = [&](PreparedPage&& page) { laidOut.append(page); };
    prepareReport(report, &rows, nullptr, {}, Today, hooks);
    return laidOut;
}

std::shared_ptr<const ReportTemplate> distinctList()
{
    // Each call parses a new template object, and a store refuses pages of any other. A test
    // therefore calls this once and uses the result for both the pages and the store.
    return std::make_shared<const ReportTemplate>(parseReportTemplate(cases()[3].xml));
}

// Pages enough to pass what is kept in memory several times over.
constexpr qint64 SpilledBytes = qint64(4) << 20;

} // namespace

// Pages beyond what memory keeps go to a file without a name and come back exactly, in any
// order; the file goes with the pages.
TEST(PreparedPageStore, PagesComeBackExactlyFromTheFile)
{
    const auto report = distinctList();
    const QList<PreparedPage> laidOut = distinctPages(report);
    // The reads below pick pages by their position in this list, so it has to hold a good number
    // of different ones.
    ASSERT_GT(laidOut.size(), 10);
    const TempPathWatch temp;
    {
        PreparedPageStore store(report);
        // The size is checked after whole rounds, so the store holds the list several times over
        // and page i is laidOut[i % laidOut.size()].
        while (store.storedBytes() < SpilledBytes) {
            for (const PreparedPage& page : laidOut)
                store.append(page);
        }
        // The file is open but has no name in the temporary folder, so both are checked: no new
        // name, one open file.
        EXPECT_EQ(temp.names(), QStringList());
        EXPECT_EQ(temp.openFiles().size(), 1);
        const int n = store.size();
        // Jumps between the two ends, then to neighbours in the middle. Pages 0 and n / 2 are read
        // twice with others in between, so coming back to a page is covered too.
        for (int i : {0, n - 1, 1, n - 2, 0, n / 2, n / 2 + 1, n / 2}) {
            SCOPED_TRACE(i);
            expectSamePage(store.page(i, 0), laidOut[i % laidOut.size()]);
            EXPECT_EQ(store.paperSize(i), laidOut[i % laidOut.size()].paperSize);
        }
        // Then every page once, from the last to the first, against the order they were written
        // in.
        for (int i = n - 1; i >= 0; --i) {
            SCOPED_TRACE(i);
            expectSamePage(store.page(i, 0), laidOut[i % laidOut.size()]);
        }
        // Clearing gives up the file at once, without waiting for the store to be destroyed, and
        // leaves the store usable.
        store.clear();
        EXPECT_EQ(temp.openFiles(), QStringList());
        EXPECT_EQ(store.size(), 0);
        // The second page now takes the place where the first was, so anything kept from before
        // the clearing would show as a wrong page.
        store.append(laidOut[1]);
        expectSamePage(store.page(0, 0), laidOut[1]);
        // The loop also relies on storedBytes() starting over after clear(): with the old sum it
        // would add nothing, and no file would be opened.
        for (int i = 0; store.storedBytes() < SpilledBytes; ++i)
            store.append(laidOut[i % laidOut.size()]);
        EXPECT_EQ(temp.openFiles().size(), 1);
    }
    // This time the store's end closes the file, with no clear() before it.
    EXPECT_EQ(temp.openFiles(), QStringList());
}

// The preview reads pages while the report is still being laid out, as they go to the file.
TEST(PreparedPageStore, PagesAddedBeforeAreReadWhileOthersAreAdded)
{
    // One thread adds while this one reads. The store itself is the only thing both change or read
    // without an atomic; laidOut is just read by both.
    const auto report = distinctList();
    const QList<PreparedPage> laidOut = distinctPages(report);
    PreparedPageStore store(report);
    std::atomic<bool> done = false;
    std::thread writer([&] {
        while (store.storedBytes() < SpilledBytes) {
            for (const PreparedPage& page : laidOut)
                store.append(page);
        }
        done = true;
    });
    int reads = 0;
    // Goes on until the writer has finished, and for 100 rounds at least should it finish early. k
    // is a simple pseudo-random sequence, the same in each run; its unsigned overflow wraps by
    // definition.
    for (quint32 k = 1; !done || reads < 100; ++reads, k = k * 1103515245u + 12345u) {
        // Taken once for both reads: pages are only added here, so an index below n stays valid
        // while the writer goes on.
        const int n = store.size();
        if (n == 0)
            continue;
        // The newest page, which may just have been added, and one from anywhere: with k = 1 and n
        // = 10, pages 9 and 1.
        for (const int i : {n - 1, int(k % quint32(n))}) {
            const PreparedPage back = store.page(i, 0);
            const PreparedPage& expected = laidOut[i % laidOut.size()];
            ASSERT_EQ(back.objects.size(), expected.objects.size()) << i;
            ASSERT_EQ(back.objects.value(0).text, expected.objects.value(0).text) << i;
            ASSERT_EQ(back.objects.last().text, expected.objects.last().text) << i;
        }
    }
    // The writer holds the store, the pages and the flag by reference, so it must end before they
    // do.
    writer.join();
}

// A page that cannot be written is refused whole: those before it come back as they were, and
// once there is room again the pages go on.
TEST(PreparedPageStore, APageThatCannotBeWrittenIsRefusedWithTheReason)
{
    const auto report = distinctList();
    const QList<PreparedPage> laidOut = distinctPages(report);
    PreparedPageStore store(report);
    // Raised only after append has returned, so it counts the pages accepted and, at the
    // exception, is also the number of the refused one.
    int stored = 0;
    {
        // Files may grow to 262144 bytes while this object lives. The loop below has no end of its
        // own and is left by the exception; the closing brace then lifts the limit.
        const FileSizeLimit limit(256 << 10);
        try {
            for (;; ++stored)
                store.append(laidOut[stored % laidOut.size()]);
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Geçici dosyaya yazılamadı")) << e.what();
            // The reason ends with the system's own words for EFBIG, so the error of the write
            // must reach the message unchanged.
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << e.what();
        }
    }
    ASSERT_EQ(store.size(), stored);
    // Goes on with the page that was refused, so page i is still laidOut[i % laidOut.size()]
    // across the failure. It runs to 8 MiB, 32 times the former limit.
    for (int i = 0; store.storedBytes() < 2 * SpilledBytes; ++i)
        store.append(laidOut[(stored + i) % laidOut.size()]);
    for (int i = 0; i < store.size(); ++i) {
        SCOPED_TRACE(i);
        expectSamePage(store.page(i, 0), laidOut[i % laidOut.size()]);
    }
}

// The preparation ends with the reason, the pages handed over before intact.
TEST(PreparedPageStore, APreparationWhosePagesCannotBeWrittenEndsWithTheReason)
{
    const auto report = distinctList();
    QList<PreparedPage> laidOut;
    // Each call gives a dataset that counts from the start again, so the two preparations read the
    // same rows. n is raised before it is used: the rows are 1 to 60000, and the next request ends
    // the source.
    const auto rows = [] {
        int n = 0;
        return ReportDataset::fromSource({"AD", "TARIH", "TUTAR", "SAYI"}, [n](QVariantList& row) mutable {
            if (++n > 60000)
                return false;
            row = {QString("Satır %1").arg(n), QDateTime(QDate(2020, 1, 1).addDays(n), QTime(8, n % 60)),
                   n * 0.5, n % 2 ? QVariant(n) : QVariant()};
            return true;
        });
    };
    {
        // First a preparation without a limit, kept in plain memory, to know all the pages the
        // report should have.
        const ReportDataset all = rows();
        PreparationHooks hooks;
        hooks.pageDone = [&](PreparedPage&& page) { laidOut.append(page); };
        prepareReport(report, &all, nullptr, {}, Today, hooks);
    }
    // Passed by address, so it is declared before the preparation and destroyed after it.
    const ReportDataset master = rows();
    ReportPreparation preparation;
    bool finished = false;
    bool complete = true;
    QObject::connect(&preparation, &ReportPreparation::finished, [&](bool c) {
        finished = true;
        complete = c;
    });
    {
        // The limit has to last through the event loop, as the preparation goes on while events
        // are processed.
        const FileSizeLimit limit(256 << 10);
        preparation.start(report, &master, nullptr, {}, Today);
        // A preparation that never finishes fails the assertion after two minutes instead of
        // blocking the test run.
        const QDeadlineTimer deadline(120000);
        while (!finished && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(finished);
    EXPECT_FALSE(complete);
    const PreparedReport& r = preparation.report();
    // One problem only, with the store's message behind the preparation's own words.
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_TRUE(r.problems[0].startsWith("Rapor hazırlanamadı: Geçici dosyaya yazılamadı"))
        << r.problems[0].toStdString();
    // Some pages but not all: the failure came midway, so there are pages before it to compare.
    ASSERT_GT(r.pageCount(), 0);
    ASSERT_LT(r.pageCount(), laidOut.size());
    const PreparedPageStore& store = *r.pageStore();
    for (int i = 0; i < r.pageCount(); ++i) {
        SCOPED_TRACE(i);
        expectSamePage(store.page(i, 0), laidOut[i]);
    }
}

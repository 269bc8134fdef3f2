// Preparing on a thread of its own: pages handed over as they come, stopping, starting anew.
#include "core/report/report_preparation.h"

#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/report/report_dataset.h"
#include "core/report/report_preparer.h"
#include "core/report/report_task.h"
#include "core/report/report_template_parser.h"
#include "tests/core/report/report_test_templates.h"

namespace {

using namespace ReportTestTemplates;

// Each value is its row number, so the text on a page tells which rows it holds. At eight rows to
// a page, the page with index p starts with 8p + 1.
ReportDataset numbers(int rows)
{
    QList<QVariantList> out;
    out.reserve(rows);
    for (int n = 1; n <= rows; ++n)
        out.append(QVariantList{n});
    return ReportDataset({"NO"}, out);
}

// A list of eight rows to a page whose footer shows the page number and the page count. The count
// is known only at the end, so the footer tells whether it has been filled in.
std::shared_ptr<const ReportTemplate> numberList()
{
    return std::make_shared<const ReportTemplate>(
        parseReportTemplate(smallPage(band("TfrxMasterData", "MD", field("NO")) +
                                      band("TfrxPageFooter", "PF", "[Page#] / [TotalPages#]"))));
}

// Holds a thread until another opens it.
class Gate {
public:
    // The flag is set under the lock and stays set: opening twice does no harm, and a later wait
    // returns at once.
    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        // Testing the flag covers both a gate opened before the wait began and a wake-up without
        // cause.
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Runs the event loop until `done`.
template <typename Condition> void waitFor(Condition done)
{
    // A minute is the limit for a hang, not an expected duration. Events are handled in slices of
    // up to 20 ms so that the condition is looked at again in between.
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A failed assertion leaves only this function; the calling test goes on with its next line.
    ASSERT_TRUE(done());
}

} // namespace

// Follows one preparation from its first hand-over to its end and compares the result with a
// report prepared in one go.
TEST(ReportPreparation, HandsPagesOverBeforeItEndsAndFillsInThePageCount)
{
    const ReportDataset data = numbers(40000); // 8 rows to a page: 5,000 pages
    // The preparation waits after its tenth page until the first pages were taken over, however
    // the threads are scheduled.
    Gate takenOver;
    ReportPreparation preparation;
    // Declared after the preparation and therefore run before its destructor. Should an assertion
    // leave the test early, the gate opens first; otherwise the destructor would wait for a thread
    // that is itself held at the gate.
    const auto release = qScopeGuard([&] { takenOver.open(); });
    preparation.setPageStoredHook([&](int stored) {
        if (stored == 10)
            takenOver.wait();
    });
    QList<int> counts;
    QString firstFooter;
    qint64 lastDone = 0;
    qint64 lastTotal = 0;
    int finished = 0;
    bool complete = false;
    QObject::connect(&preparation, &ReportPreparation::pagesAdded, [&](int count) {
        // Read at the first hand-over, while the preparation cannot have gone past its tenth page,
        // so the page count is still unknown.
        if (counts.isEmpty())
            firstFooter = preparation.report().page(0).textsOf("PFText").value(0);
        counts << count;
        // Comes last, so that the footer has been read before the preparation may run on.
        takenOver.open();
    });
    QObject::connect(&preparation, &ReportPreparation::progressed, [&](qint64 done, qint64 total) {
        // Progress counts rows of data and not pages, which is why it ends at 40000 below.
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
    });
    QObject::connect(&preparation, &ReportPreparation::finished, [&](bool c) {
        ++finished;
        complete = c;
    });
    preparation.start(numberList(), &data, nullptr, {}, Today);
    EXPECT_TRUE(preparation.isRunning());
    waitFor([&] { return finished > 0; });

    EXPECT_TRUE(complete);
    EXPECT_TRUE(preparation.isComplete());
    EXPECT_FALSE(preparation.isRunning());
    const PreparedReport& r = preparation.report();
    ASSERT_EQ(r.pageCount(), 5000);
    // The first pages came while the rest was still being laid out, their count unknown.
    ASSERT_GT(counts.size(), 1);
    // The signal carries the number of pages so far, not the number just added: it starts below
    // 5000 and ends at it.
    EXPECT_LT(counts.first(), 5000);
    EXPECT_EQ(counts.last(), 5000);
    EXPECT_EQ(firstFooter, "1 / …");
    // The first page again, its footer now filled in although the page was handed over without the
    // count.
    EXPECT_EQ(r.page(0).textsOf("PFText"), QStringList({"1 / 5000"}));
    // The last page has index 4999, so its rows start at 8 × 4999 + 1 = 39993.
    EXPECT_EQ(r.lastPage().texts(), QStringList({"39993", "39994", "39995", "39996", "39997", "39998",
                                                 "39999", "40000", "5000 / 5000"}));
    EXPECT_EQ(lastDone, 40000);
    EXPECT_EQ(lastTotal, 40000);
    // The same pages as prepared at once.
    const PreparedReport whole = prepareReport(numberList(), &data, nullptr, {}, Today);
    // A page from the middle as a sample; it holds rows 9873 to 9880.
    EXPECT_EQ(whole.page(1234).texts(), r.page(1234).texts());
}

TEST(ReportPreparation, StoppingKeepsThePagesLaidOutSoFar)
{
    // Enough for 50,000 pages, so a preparation that ignored the stop would be told by its page
    // count.
    const ReportDataset data = numbers(400000);
    // Held after its tenth page until the pages were taken over and it was told to stop.
    Gate stopped;
    ReportPreparation preparation;
    const auto release = qScopeGuard([&] { stopped.open(); });
    preparation.setPageStoredHook([&](int stored) {
        if (stored == 10)
            stopped.wait();
    });
    int finished = 0;
    // Starts as true, so that the false expected below must have come from the signal.
    bool complete = true;
    QObject::connect(&preparation, &ReportPreparation::pagesAdded, [&](int) {
        // The stop is given before the gate opens; the other way round, the preparation could run
        // on for a while first.
        preparation.stop();
        stopped.open();
    });
    QObject::connect(&preparation, &ReportPreparation::finished, [&](bool c) {
        ++finished;
        complete = c;
    });
    preparation.start(numberList(), &data, nullptr, {}, Today);
    waitFor([&] { return finished > 0; });
    EXPECT_FALSE(complete);
    EXPECT_FALSE(preparation.isComplete());
    const PreparedReport& r = preparation.report();
    ASSERT_GT(r.pageCount(), 0);
    EXPECT_LT(r.pageCount(), 50000);
    EXPECT_EQ(r.page(0).textsOf("PFText"), QStringList({"1 / …"})); // the count never became known
}

// Starts a second preparation while the first has far more to do. Only the second may report its
// end, and its pages must replace those of the first.
TEST(ReportPreparation, StartingAnewDropsTheEarlierPreparation)
{
    const ReportDataset many = numbers(400000);
    const ReportDataset few = numbers(20);
    ReportPreparation preparation;
    QList<bool> ends;
    QObject::connect(&preparation, &ReportPreparation::finished, [&](bool c) { ends << c; });
    preparation.start(numberList(), &many, nullptr, {}, Today);
    preparation.start(numberList(), &few, nullptr, {}, Today);
    waitFor([&] { return !ends.isEmpty(); });
    // One more round of events, so that a late signal of the first preparation would still be
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, QList<bool>({true}));
    // Twenty rows fill two pages of eight and leave 17 to 20 for the third.
    ASSERT_EQ(preparation.report().pageCount(), 3);
    EXPECT_EQ(preparation.report().page(2).texts(), QStringList({"17", "18", "19", "20", "3 / 3"}));
}

TEST(ReportPreparation, EndsWithItsOwnerWhileStillPreparing)
{
    const ReportDataset data = numbers(400000);
    auto preparation = std::make_unique<ReportPreparation>();
    preparation->start(numberList(), &data, nullptr, {}, Today);
    QCoreApplication::processEvents();
    preparation.reset(); // stops and waits; nothing it posted arrives afterwards
    // Anything still queued for the destroyed object would be delivered here.
    QCoreApplication::processEvents();
    // The test passes by getting this far without a crash or a hang.
    SUCCEED();
}

// Runs one task three times in a row, each time after the end of the run before, and collects how
// each ended.
TEST(ReportTask, TellsWhetherTheWorkWasStoppedOrFailed)
{
    ReportTask task;
    QList<std::pair<bool, QString>> ends;
    QObject::connect(&task, &ReportTask::finished, [&](bool stopped, const QString& error) {
        ends.append({stopped, error});
    });

    // This work has no end of its own: it returns only once the progress call answers false after
    // the stop.
    task.start([](const ReportProgress& progress) {
        for (qint64 i = 0;; ++i)
            if (!progress(i, std::numeric_limits<qint64>::max()))
                return ReportTask::Outcome{true, QString()};
    });
    task.stop();
    waitFor([&] { return ends.size() == 1; });
    // Work that returns an error has it passed on word for word, marked as not stopped.
    task.start([](const ReportProgress&) { return ReportTask::Outcome{false, QString("Dosya yazılamadı")}; });
    waitFor([&] { return ends.size() == 2; });
    // A work that throws (a page that cannot be read back) fails with its reason, the program goes on.
    task.start([](const ReportProgress&) -> ReportTask::Outcome {
        throw std::runtime_error("Geçici dosyadan okunamadı");
    });
    waitFor([&] { return ends.size() == 3; });
    EXPECT_EQ(ends, (QList<std::pair<bool, QString>>{{true, QString()},
                                                     {false, QString("Dosya yazılamadı")},
                                                     {false, QString("Geçici dosyadan okunamadı")}}));
    EXPECT_FALSE(task.isRunning());
}

TEST(ReportPreparation, RowsThatCannotBeReadEndItWithThePagesSoFarAndTheReason)
{
    // The kind of exception decides how the message begins; what the exception says follows after
    // the colon.
    struct Case {
        std::function<void()> fail;
        QString problem;
    };
    const QList<Case> cases{
        {[] { throw DbError("Bağlantı koptu", 335544721); }, "Rapor verileri okunamadı: Bağlantı koptu"},
        {[] { throw std::runtime_error("beklenmedik"); }, "Rapor hazırlanamadı: beklenmedik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem.toStdString());
        // The 30th row of the source fails, as a statement whose connection is lost.
        int read = 0;
        // The source gives 1, 2, 3 and so on and never says that it is at its end, so only the
        // exception in row 30 can finish the preparation.
        const ReportDataset rows = ReportDataset::fromSource({"NO"}, [&](QVariantList& row) {
            if (++read == 30)
                c.fail();
            row = {read};
            return true;
        });
        ReportPreparation preparation;
        int finished = 0;
        bool complete = true;
        QObject::connect(&preparation, &ReportPreparation::finished, [&](bool done) {
            ++finished;
            complete = done;
        });
        preparation.start(numberList(), &rows, nullptr, {}, Today);
        waitFor([&] { return finished > 0; });
        EXPECT_FALSE(complete);
        const PreparedReport& r = preparation.report();
        // The failure is the report's single problem; the number given to DbError does not appear
        // in it.
        EXPECT_EQ(r.problems, QStringList({c.problem}));
        // Rows 25 to 29 were read as well, but they belong to a fourth page that was not yet full,
        // and it is not among the pages kept.
        ASSERT_EQ(r.pageCount(), 3); // 24 rows, eight to a page, before the one that failed
        EXPECT_EQ(r.lastPage().texts().first(), "17");
    }
}

/*
 * Runs prepareReport() on the thread of a ReportTask and brings its pages to the object's own
 * thread. The preparing thread appends each page to a store shared with m_report and posts
 * pagesStored(), which calls takePages() at once or through a timer. takePages() then has m_report
 * show what is stored. Each start() raises m_generation, so that calls still queued from an
 * earlier preparation are recognised and ignored.
 */
#include "core/report/report_preparation.h"

#include "core/report/prepared_page_store.h"
#include "core/report/report_preparer.h"

namespace {

// Pages added one by one would have the window lay its pages out anew thousands of times.
constexpr int TakeoverIntervalMs = 100;

} // namespace

ReportPreparation::ReportPreparation(QObject* parent) : QObject(parent)
{
    connect(&m_task, &ReportTask::progressed, this, &ReportPreparation::progressed);
    m_takeoverTimer.setSingleShot(true);
    connect(&m_takeoverTimer, &QTimer::timeout, this, &ReportPreparation::takePages);
}

ReportPreparation::~ReportPreparation()
{
    // Before the pages it hands over go.
    m_task.stopAndWait();
}

void ReportPreparation::start(std::shared_ptr<const ReportTemplate> report, const ReportDataset* master,
                              const ReportDataset* detail, const ReportVariables& variables,
                              const QDate& today)
{
    // The old thread must have ended before the members its hooks use are reset.
    m_task.stopAndWait();
    m_takeoverTimer.stop();
    const int generation = ++m_generation;
    m_takeoverPosted = false;
    m_report = PreparedReport(report);
    m_complete = false;
    // Filled by the preparing thread and read by the finished() handler; both share its ownership.
    auto result = std::make_shared<PreparationResult>();
    // The task's finished() of an earlier preparation must not end this one.
    disconnect(&m_task, &ReportTask::finished, this, nullptr);
    connect(&m_task, &ReportTask::finished, this, [this, result, generation] {
        if (generation != m_generation)
            return;
        // Takes the pages still waiting for the timer, so that a listener of finished() finds them
        // in report().
        m_takeoverTimer.stop();
        takePages();
        m_report.problems = result->problems;
        m_complete = result->complete;
        if (m_complete)
            m_report.setTotalPages(result->pageCount);
        emit finished(m_complete);
    });
    // The pages go straight into the store the report shares; the report counts them when
    // it takes them over.
    m_task.start([this, report, master, detail, variables, today, result, generation,
                  store = m_report.pageStore(), pageStored = m_pageStored](const ReportProgress& progress) {
        PreparationHooks hooks;
        hooks.progress = progress;
        // Runs on the preparing thread. Pages stored while a takeover is pending post no further
        // call, as that one takeover shows them too.
        hooks.pageDone = [this, generation, store, &pageStored](PreparedPage&& page) {
            store->append(page);
            if (!m_takeoverPosted.exchange(true))
                QMetaObject::invokeMethod(
                    this, [this, generation] { pagesStored(generation); }, Qt::QueuedConnection);
            if (pageStored)
                pageStored(store->size());
        };
        // The store is emptied at once on the preparing thread, but m_report is updated in a
        // queued call on the object's own thread.
        hooks.restart = [this, generation, store] {
            store->clear();
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    if (generation != m_generation)
                        return;
                    m_report.showStoredPages();
                    emit restarted();
                },
                Qt::QueuedConnection);
        };
        // Nothing may leave the thread: the pages laid out stay, the reason is shown.
        try {
            *result = prepareReport(report, master, detail, variables, today, hooks);
        } catch (const std::exception& e) {
            result->problems << QStringLiteral("Rapor hazırlanamadı: %1").arg(QString::fromUtf8(e.what()));
        }
        return ReportTask::Outcome{!result->complete, QString()};
    });
}

void ReportPreparation::pagesStored(int generation)
{
    if (generation != m_generation || m_takeoverTimer.isActive())
        return;
    // With 30 ms gone since the last takeover the timer waits the other 70; before the first
    // takeover the whole interval counts as passed.
    const qint64 since = m_sinceTakeover.isValid() ? m_sinceTakeover.elapsed() : TakeoverIntervalMs;
    if (m_report.isEmpty() || since >= TakeoverIntervalMs)
        takePages();
    else
        m_takeoverTimer.start(int(TakeoverIntervalMs - since));
}

void ReportPreparation::takePages()
{
    // Cleared before the store is read, so that a page arriving in between posts a new call.
    // Cleared afterwards, such a page could go unannounced.
    m_takeoverPosted = false;
    m_sinceTakeover.start();
    const int before = m_report.pageCount();
    m_report.showStoredPages();
    if (m_report.pageCount() > before)
        emit pagesAdded(m_report.pageCount());
}

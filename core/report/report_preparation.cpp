#include "core/report/report_preparation.h"

#include "core/report/report_preparer.h"

ReportPreparation::ReportPreparation(QObject* parent) : QObject(parent)
{
    connect(&m_task, &ReportTask::progressed, this, &ReportPreparation::progressed);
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
    m_task.stopAndWait();
    const int generation = ++m_generation;
    {
        const std::lock_guard lock(m_mutex);
        m_pending.clear();
        m_takeoverPosted = false;
    }
    m_report = PreparedReport();
    m_report.source = report;
    m_complete = false;
    auto result = std::make_shared<PreparationResult>();
    // The task's finished() of an earlier preparation must not end this one.
    disconnect(&m_task, &ReportTask::finished, this, nullptr);
    connect(&m_task, &ReportTask::finished, this, [this, result, generation] {
        if (generation != m_generation)
            return;
        takePages(generation);
        m_report.problems = result->problems;
        m_complete = result->complete;
        if (m_complete)
            m_report.setTotalPages(result->pageCount);
        emit finished(m_complete);
    });
    m_task.start(
        [this, report, master, detail, variables, today, result, generation](const ReportProgress& progress) {
            PreparationHooks hooks;
            hooks.progress = progress;
            hooks.pageDone = [this, generation](PreparedPage&& page) {
                const std::lock_guard lock(m_mutex);
                m_pending.append(std::move(page));
                if (!m_takeoverPosted) {
                    m_takeoverPosted = true;
                    QMetaObject::invokeMethod(
                        this, [this, generation] { takePages(generation); }, Qt::QueuedConnection);
                }
            };
            *result = prepareReport(report, master, detail, variables, today, hooks);
            return ReportTask::Outcome{!result->complete, QString()};
        });
}

void ReportPreparation::takePages(int generation)
{
    QList<PreparedPage> pages;
    {
        const std::lock_guard lock(m_mutex);
        if (generation != m_generation)
            return;
        pages.swap(m_pending);
        m_takeoverPosted = false;
    }
    if (pages.isEmpty())
        return;
    m_report.pages.append(std::move(pages));
    emit pagesAdded(m_report.pageCount());
}

#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "core/report/prepared_report.h"
#include "core/report/report_task.h"
#include "core/report/report_variables.h"

class ReportDataset;
struct ReportTemplate;

// Prepares a report on a thread of its own and hands its pages over, on the thread that
// started it, as they are laid out: the report window shows the first page while the rest is
// still being prepared. The first page comes at once, the others a few times a second.
class ReportPreparation : public QObject {
    Q_OBJECT

public:
    explicit ReportPreparation(QObject* parent = nullptr);
    // Stops a preparation still running and waits for it.
    ~ReportPreparation() override;

    // Drops the pages prepared before and lays the report out anew. The datasets belong to
    // the caller: they must stay unchanged until finished() or the preparation's end.
    void start(std::shared_ptr<const ReportTemplate> report, const ReportDataset* master,
               const ReportDataset* detail, const ReportVariables& variables, const QDate& today);
    // Stops laying out; the pages handed over so far stay.
    void stop() { m_task.stop(); }
    bool isRunning() const { return m_task.isRunning(); }
    // True once a preparation ran to its end: every page is there, with its page count.
    bool isComplete() const { return m_complete; }

    // The pages handed over so far; the whole report once complete.
    const PreparedReport& report() const { return m_report; }

    // Told on the preparing thread after each page it stored for the hand-over, with the number
    // of pages stored; a test holds the preparation there to reach a step exactly. Set before
    // start().
    void setPageStoredHook(std::function<void(int pagesStored)> hook) { m_pageStored = std::move(hook); }

signals:
    void pagesAdded(int pageCount);
    // The pages handed over so far are gone: the report is being laid out again.
    void restarted();
    // Master rows laid out of all.
    void progressed(qint64 done, qint64 total);
    // report().problems holds what the engine could not do.
    void finished(bool complete);

private:
    void pagesStored(int generation);
    void takePages();

    ReportTask m_task;
    PreparedReport m_report;
    bool m_complete = false;
    int m_generation = 0;
    // Set by the preparing thread when it stored pages and asked for them to be taken over.
    std::atomic<bool> m_takeoverPosted = false;
    QElapsedTimer m_sinceTakeover;
    QTimer m_takeoverTimer;
    std::function<void(int pagesStored)> m_pageStored;
};

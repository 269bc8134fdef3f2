/*
 * Runs a piece of work on its own thread and brings its progress and outcome back to the task's
 * thread as queued calls. Each start remembers the current generation number, and a queued call
 * emits its signal only while that number still holds. The stop flag is the state both threads
 * share.
 */
#include "core/report/report_task.h"

#include <exception>

#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr qint64 ProgressIntervalMs = 40;

} // namespace

ReportTask::ReportTask(QObject* parent) : QObject(parent) {}

ReportTask::~ReportTask()
{
    stopAndWait();
}

void ReportTask::stopAndWait()
{
    ++m_generation; // what the work still posts is dropped
    if (!m_thread)
        return;
    m_stop->store(true);
    m_thread->wait();
    m_thread.reset();
}

void ReportTask::start(Work work)
{
    stopAndWait();
    const int generation = m_generation;
    // A flag for each run, co-owned by the thread's lambda: stopping one run cannot stop the next.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    m_thread.reset(QThread::create([this, work = std::move(work), stop, generation] {
        QElapsedTimer sinceReport;
        sinceReport.start();
        const ReportProgress progress = [&](qint64 done, qint64 total) {
            // The last step is posted even within the interval; with a negative total only the
            // elapsed time counts.
            if ((total >= 0 && done >= total) || sinceReport.elapsed() >= ProgressIntervalMs) {
                sinceReport.restart();
                QMetaObject::invokeMethod(
                    this,
                    [this, done, total, generation] {
                        if (generation == m_generation)
                            emit progressed(done, total);
                    },
                    Qt::QueuedConnection);
            }
            return !stop->load();
        };
        // Nothing may leave the thread: a failure (a page that cannot be read back) is the outcome.
        Outcome outcome;
        try {
            outcome = work(progress);
        } catch (const std::exception& e) {
            outcome = Outcome{false, QString::fromUtf8(e.what())};
        }
        QMetaObject::invokeMethod(
            this,
            [this, outcome, generation] {
                if (generation != m_generation)
                    return;
                if (m_thread) {
                    // The thread posted this before it ended, so it may still be running. It is
                    // released before finished(), so a slot sees isRunning() false.
                    m_thread->wait();
                    m_thread.reset();
                }
                emit finished(outcome.stopped, outcome.error);
            },
            Qt::QueuedConnection);
    }));
    m_thread->start();
}

void ReportTask::stop()
{
    if (m_stop)
        m_stop->store(true);
}

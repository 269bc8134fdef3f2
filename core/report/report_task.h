#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/report/report_progress.h"

class QThread;

// Runs one long step of a report (preparing, an export, printing) on a thread of its own,
// so that the window stays responsive; it can be stopped. Its progress and its end arrive
// as signals on the thread that started it. Destroying the task stops the work and waits
// for it.
//
//   task.start([&](const ReportProgress& progress) {
//       QString error;
//       const bool written = exportReportToPdf(report, path, title, &error, progress);
//       return ReportTask::Outcome{!written && error.isEmpty(), error};
//   });
class ReportTask : public QObject {
    Q_OBJECT

public:
    // How the work ended: done, stopped, or failed for the reason given.
    struct Outcome {
        bool stopped = false;
        QString error;
    };
    // The work: tells `progress` how far it is and ends soon after it answers false.
    using Work = std::function<Outcome(const ReportProgress& progress)>;

    explicit ReportTask(QObject* parent = nullptr);
    ~ReportTask() override;

    // Stops and waits for work still running (its signals no longer arrive), then starts.
    void start(Work work);
    // Asks the work to stop; finished() follows with `stopped` true.
    void stop();
    // Stops the work and waits for its end; its finished() no longer arrives.
    void stopAndWait();
    bool isRunning() const { return m_thread != nullptr; }

signals:
    // At most every few hundredths of a second.
    void progressed(qint64 done, qint64 total);
    void finished(bool stopped, const QString& error);

private:
    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    int m_generation = 0;
};

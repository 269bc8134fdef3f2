/*
 * Runs the job on a QThread while a local event loop runs on the calling thread, then hands over
 * its exception.
 */
#include "core/ui/run_while_waiting.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

void runWhileWaiting(const std::function<void()>& job, WhileWaiting mode)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    worker->start();
    // quit is queued to this thread, so a job ending between this test and exec still ends the
    // loop.
    if (!worker->isFinished())
        loop.exec(mode == WhileWaiting::HoldUserInput ? QEventLoop::ExcludeUserInputEvents
                                                      : QEventLoop::AllEvents);
    // failure is read only after the worker has ended.
    worker->wait();
    QApplication::restoreOverrideCursor();
    if (failure)
        std::rethrow_exception(failure);
}

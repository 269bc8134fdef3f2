/*
 * Runs a job on a second thread while a local event loop keeps the window alive, then hands back
 * its exception.
 */
#include "tools/common/background_job.h"

#include <exception>
#include <memory>

#include <QApplication>
#include <QEventLoop>
#include <QThread>

void runInBackground(const std::function<void()>& job)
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
    // Connected before the start, so even a job that ends at once cannot finish unnoticed.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    worker->start();
    loop.exec();
    worker->wait();
    QApplication::restoreOverrideCursor();
    if (failure)
        std::rethrow_exception(failure);
}

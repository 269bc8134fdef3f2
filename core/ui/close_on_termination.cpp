/*
 * Turns a termination signal into repeated tries to close the window. The signal runs the caller's
 * callback, asks the working top-level windows to stop and starts a timer. Each tick cancels one
 * open popup or modal box or, with none in the way, queues a close, until the window is no longer
 * visible.
 */
#include "core/ui/close_on_termination.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "core/platform/termination_signals.h"

namespace {

// Answers what stands between the user and the window with its cancel.
bool cancelOpenBox(QWidget* window)
{
    // A popup may lie over a modal dialog, so it goes first. One box is closed per call, and the
    // next tick takes the one beneath.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window)
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}

void stopWorkingWindows()
{
    // StopsOnTermination is no QObject, so qobject_cast cannot find it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* working = dynamic_cast<StopsOnTermination*>(widget))
            working->stopForTermination();
}

} // namespace

void closeOnTermination(QWidget* window, std::function<void()> onRequest)
{
    auto* termination = new TerminationSignals(window);
    auto* retry = new QTimer(window);
    retry->setInterval(50);
    QObject::connect(retry, &QTimer::timeout, window, [window, retry] {
        if (cancelOpenBox(window))
            return;
        if (!window->isVisible()) {
            retry->stop();
            return;
        }
        // Queued, so that a box the close itself opens is cancelled by the next round.
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    });
    QObject::connect(termination, &TerminationSignals::received, window,
                     [retry, onRequest = std::move(onRequest)] {
                         // A further signal while the tries go on changes nothing, so onRequest is
                         // not run twice.
                         if (retry->isActive())
                             return;
                         if (onRequest)
                             onRequest();
                         stopWorkingWindows();
                         retry->start();
                     });
}

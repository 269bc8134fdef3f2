/*
 * Shows the progress of work that holds the window's thread and lets the user ask it to stop. The
 * work calls begin(), setStage() for a stage, advance() with its count as it goes, and end().
 * advance() updates and shows the box and lets events run; its false answer is how a stop reaches
 * the work, which then ends itself.
 */
#include "core/ui/long_run_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/platform/turkish_format.h"
#include "core/ui/window_parts.h"

LongRunProgress::LongRunProgress(QWidget* window) : QDialog(window)
{
    setWindowTitle(window ? window->windowTitle() : QString());
    setWindowModality(Qt::WindowModal);
    label = new QLabel(this);
    label->setMinimumWidth(kLabelWidth * label->fontMetrics().horizontalAdvance(QLatin1Char('M')));
    Gauge1 = new QProgressBar(this);
    Gauge1->setTextVisible(false);
    btnDurdur = makeButton(QStringLiteral("Durdur"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Gauge1);
    layout->addWidget(btnDurdur, 0, Qt::AlignRight);
    connect(btnDurdur, &QPushButton::clicked, this, &LongRunProgress::stop);
}

void LongRunProgress::begin()
{
    // Override cursors stack, so a second begin() must not set another that the single end() would
    // leave behind.
    if (running())
        return;
    m_stopped = false;
    m_running.start();
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

void LongRunProgress::end()
{
    if (!running())
        return;
    hide();
    m_running.invalidate();
    QApplication::restoreOverrideCursor();
}

void LongRunProgress::setStage(const QString& text, int total, bool stoppable)
{
    m_text = text;
    m_total = total;
    m_stoppable = stoppable;
    btnDurdur->setEnabled(stoppable);
    // A total of 0 makes the range 0 to 0, which Qt draws as a busy bar without an end.
    Gauge1->setRange(0, total);
    // Room for the stage's last count, so that the text is never cut as the count grows.
    const QLocale& turkish = TurkishFormat::locale();
    // With a total the text has two places, for the count and the total; without one it has a
    // single place, measured with kLargestCount.
    const QString last = total > 0 ? text.arg(turkish.toString(total), turkish.toString(total))
                                   : text.arg(turkish.toString(kLargestCount));
    const QFontMetrics metrics = label->fontMetrics();
    label->setMinimumWidth(
        std::max(kLabelWidth * metrics.horizontalAdvance(QLatin1Char('M')), metrics.horizontalAdvance(last)));
    adjustSize();
    // The first count is shown whatever the pace, so the label does not keep the earlier stage's
    // text.
    m_pace.restart();
    showDone(0);
}

bool LongRunProgress::advance(int done)
{
    emit advanced(done);
    // Counts that come before the pace is due are not drawn, so the last one of a stage may go
    // unshown.
    if (m_pace.due())
        showDone(done);
    // The delay runs from begin(), not from the stage, so short work ends without the box
    // appearing.
    if (!isVisible() && running() && m_running.elapsed() >= kShowAfterMs && !m_stopped)
        show();
    // Before the box shows, a click waits for the work's end rather than reach the window.
    QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // Read after the events have run, so a click on the button handled just now already answers
    // false.
    return !m_stopped;
}

void LongRunProgress::showDone(int done)
{
    const QLocale& turkish = TurkishFormat::locale();
    label->setText(m_total > 0 ? m_text.arg(turkish.toString(done), turkish.toString(m_total))
                               : m_text.arg(turkish.toString(done)));
    // QProgressBar ignores a value beyond its range, so a count past the total is held at the full
    // bar.
    if (m_total > 0)
        Gauge1->setValue(std::min(done, m_total));
}

void LongRunProgress::stop()
{
    m_stopped = true;
}

// Escape arrives here too. QDialog::reject() is not called, so the box stays up until end() hides
// it, and a stage that cannot be stopped ignores the request.
void LongRunProgress::reject()
{
    if (m_stoppable)
        stop();
}

void LongRunProgress::closeEvent(QCloseEvent* event)
{
    // The close box counts as a request to stop; ignoring the event keeps the box open while the
    // work winds up.
    reject();
    event->ignore();
}

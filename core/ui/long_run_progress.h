#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include "core/ui/progress_pace.h"

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress of long work a window does in steps on its own thread (a delete of many rows, a
// chunk a step), between which the event loop runs: the windows keep painting, and once the
// work has run a second a box over the window shows what is done of how many, with "Durdur"
// while stopping still leaves nothing done. Meanwhile the box takes the clicks and keys, the
// window none (before the box shows, they wait). The busy cursor shows from begin() to end().
//
//   DeleteProgress = new LongRunProgress(this); // once, with the window
//   DeleteProgress->begin();
//   DeleteProgress->setStage(QStringLiteral("Kayıtlar siliniyor: %1 / %2"), total, true);
//   while (more()) {
//       step();
//       if (!DeleteProgress->advance(done()))
//           break; // stopped
//   }
//   DeleteProgress->end();
class LongRunProgress : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShowAfterMs = 1000;
    // The label's least width in M's, and the count a stage without a total makes room for.
    static constexpr int kLabelWidth = 30;
    static constexpr int kLargestCount = 99'999'999;

    explicit LongRunProgress(QWidget* window);

    // A run begins: the time until the box shows starts, nothing is stopped.
    void begin();
    // The run has ended: the box hides, the cursor is back.
    void end();
    bool running() const { return m_running.isValid(); }

    // What the steps from now on do: the text ("%1" what is done and "%2" the total, in the
    // Turkish way; with a total of 0 a moving bar and only "%1"), and whether "Durdur" stops them.
    void setStage(const QString& text, int total, bool stoppable);
    // After a step: tells `advanced`, shows what is done (at most 25 times a second) and lets the
    // event loop run; answers false once stopped.
    bool advance(int done);
    // "Durdur" (or Esc) while stoppable, and the end of the program at any stage: the work
    // stops after the step in hand.
    void stop();
    bool stopped() const { return m_stopped; }
    bool stoppable() const { return m_stoppable; }
    int total() const { return m_total; }

    QLabel* label;
    QProgressBar* Gauge1;
    QPushButton* btnDurdur;

signals:
    // After each step, before the event loop runs: tests stop the work at an exact step.
    void advanced(int done);

public slots:
    // Esc and the close box: "Durdur" while stoppable, nothing after.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showDone(int done);

    QElapsedTimer m_running;
    ProgressPace m_pace;
    QString m_text;
    int m_total = 0;
    bool m_stoppable = false;
    bool m_stopped = false;
};

#pragma once

#include <QElapsedTimer>

// Paces what a long run shows in its window: gauges, counters and log lines are brought up
// to date at most 25 times a second, never per day or per line, so the run goes at the
// engine's speed; the first time at once.
//
//   ProgressPace pace;
//   for (...) { work(); if (pace.due()) showProgress(); }
//   showProgress(); // the end
class ProgressPace {
public:
    static constexpr int kIntervalMs = 40;

    // True the first time and whenever kIntervalMs have passed since the last true.
    bool due();
    // The next due() is true at once.
    void restart() { m_shown.invalidate(); }

private:
    QElapsedTimer m_shown;
};

#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <vector>

#include "bench/support/bench_timing.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"

// What the benchmarks that time a run in its window share: the offscreen platform, a
// session that holds every right, messages printed instead of shown, and the comparison of
// the window's run with the same run without a screen.

// Before the QApplication: the window runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise (xvfb-run -a env QT_QPA_PLATFORM=xcb ... for an X server).
inline void useOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Messages go to the standard error; questions answer No, dialogs are cancelled.
class ConsoleMessages : public MessageService {
public:
    void message(const QString& caption, const QString& text, Icon) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    Answer question(const QString& caption, const QString& text, Buttons, Icon icon) override
    {
        message(caption, text, icon);
        return Answer::No;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }
};

class BenchSession : public Session {
public:
    QString currentUserName() const override { return QStringLiteral("BENCH"); }
    bool isAdministrator() const override { return true; }
    bool CheckUserRight(const QString&) override { return true; }
};

// Shows the window and waits until it is on the screen, so that the run paints as a
// clerk's does.
inline void showOnScreen(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not exposed\n");
    QApplication::processEvents();
}

// The time from start() until the window's signal says the run has ended.
template <typename Window, typename Signal, typename Start>
Timing timedUntil(Window* window, Signal ended, Start&& start)
{
    QEventLoop loop;
    bool done = false;
    const QMetaObject::Connection connection = QObject::connect(window, ended, &loop, [&] {
        done = true;
        loop.quit();
    });
    const Timing timing = timed([&] {
        start();
        if (!done)
            loop.exec();
    });
    QObject::disconnect(connection);
    return timing;
}

// The medians of repeated timings.
inline Timing medianTiming(const std::vector<Timing>& timings)
{
    std::vector<double> wall, cpu;
    for (const Timing& t : timings) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    return {median(wall), median(cpu)};
}

inline void printWindowRatio(const char* run, const Timing& headless, const Timing& window)
{
    std::printf("%s without a screen: %8.3f s wall %8.3f s cpu\n", run, headless.wall, headless.cpu);
    std::printf("%s in its window:    %8.3f s wall %8.3f s cpu\n", run, window.wall, window.cpu);
    std::printf("window / without a screen: %.2f (cpu %.2f); goal 1.50 or less (platform %s)\n",
                window.wall / headless.wall, window.cpu / headless.cpu,
                qPrintable(QApplication::platformName()));
    std::fflush(stdout);
}

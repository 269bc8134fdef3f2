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

// Messages go to the standard error and are counted; questions too, answered as told (No
// unless told otherwise); dialogs are cancelled.
class ConsoleMessages : public MessageService {
public:
    explicit ConsoleMessages(Answer answer = Answer::No) : m_answer(answer) {}

    void message(const QString& caption, const QString& text, Icon) override
    {
        print(caption, text);
        ++shown;
    }
    Answer question(const QString& caption, const QString& text, Buttons, Icon) override
    {
        print(caption, text);
        return m_answer;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openDocument(const QString&) override { return false; }

    // The messages shown so far, questions not counted.
    int shown = 0;

private:
    static void print(const QString& caption, const QString& text)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }

    Answer m_answer;
};

class BenchSession : public Session {
public:
    QString currentUserName() const override { return QStringLiteral("BENCH"); }
    bool isAdministrator() const override { return true; }
    bool CheckUserRight(const QString&) override { return true; }
};

// What a window of the benchmark runs with: the database, the program folder, the messages
// above and a session that holds every right.
struct BenchContext {
    BenchContext(TDmod& dmod, const QString& programRoot,
                 MessageService::Answer answer = MessageService::Answer::No)
        : messages(answer), context{dmod, messages, session, programRoot}
    {
    }
    BenchContext(const BenchContext&) = delete;
    BenchContext& operator=(const BenchContext&) = delete;

    ConsoleMessages messages;
    BenchSession session;
    AppContext context;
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

// The run, repeat times without a screen and as many times started in its window (until its
// signal says it ended), in turns, after one run without a screen that is not timed (so that
// every timed run replaces the rows of the one before). The medians of both.
struct WindowComparison {
    Timing headless;
    Timing window;
};
template <typename Window, typename Signal, typename Run, typename Start>
WindowComparison timeInTurns(int repeat, Run&& runWithoutScreen, Window* window, Signal ended, Start&& start)
{
    runWithoutScreen();
    std::vector<Timing> headless, inWindow;
    for (int i = 0; i < repeat; ++i) {
        headless.push_back(timed(runWithoutScreen));
        inWindow.push_back(timedUntil(window, ended, start));
    }
    return {medianTiming(headless), medianTiming(inWindow)};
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

#include "core/ui/close_on_termination.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/ui/qt_message_service.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int Wait = 60000;

// The signals a process blocks, from a copy of its /proc/<pid>/status.
quint64 blockedSignals(const QByteArray& status)
{
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("SigBlk:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return ~0ull;
}

quint64 bit(int signalNumber)
{
    return 1ull << (signalNumber - 1);
}

} // namespace

// The boxes a handler opens, one after the other, are cancelled, then the window closes.
TEST(CloseOnTermination, OpenBoxesAreCancelledAndTheWindowCloses)
{
    QWidget window;
    QtMessageService messages(&window);
    closeOnTermination(&window);
    window.show();

    MessageService::Answer answer = MessageService::Answer::Yes;
    bool handlerEnded = false;
    QTimer::singleShot(0, &window, [&] {
        ::kill(::getpid(), SIGTERM);
        answer = messages.question("Uyarı", "Devam edilsin mi?", MessageService::Buttons::YesNo,
                                   MessageService::Icon::Question);
        messages.information("Bilgi", "Bitti.");
        handlerEnded = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, Wait));
    EXPECT_TRUE(handlerEnded);
    EXPECT_EQ(answer, MessageService::Answer::No);
}

// A window that refuses to close while it works closes when the work has ended.
TEST(CloseOnTermination, ABusyWindowClosesAfterItsWork)
{
    class BusyWindow : public QWidget {
    public:
        bool busy = true;
        int refused = 0;

    protected:
        void closeEvent(QCloseEvent* event) override
        {
            if (busy) {
                ++refused;
                event->ignore();
            } else {
                QWidget::closeEvent(event);
            }
        }
    } window;
    int requests = 0;
    closeOnTermination(&window, [&] { ++requests; });
    window.show();
    ::kill(::getpid(), SIGINT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.refused >= 2; }, Wait));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(requests, 1);
    window.busy = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, Wait));
}

// A dialog over the window whose work can stop early is asked to stop; once stopped it
// closes, and then the window.
TEST(CloseOnTermination, WorkThatCanStopIsStoppedAndItsWindowCloses)
{
    class WorkingDialog : public QDialog, public StopsOnTermination {
    public:
        using QDialog::QDialog;
        bool working = true;
        int stops = 0;
        void stopForTermination() override
        {
            ++stops;
            // The work ends after its current step.
            QTimer::singleShot(100, this, [this] { working = false; });
        }
        void done(int result) override
        {
            if (!working)
                QDialog::done(result);
        }
    };
    QWidget window;
    window.show();
    WorkingDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    closeOnTermination(&window);
    ::kill(::getpid(), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, Wait));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.working);
    EXPECT_EQ(dialog.stops, 1);
}

// Programs started from a program of the suite do not inherit its blocked signals.
TEST(DetachedProgram, AStartedProgramCanBeEndedBySignals)
{
    TempFolder folder;
    const QString copy = folder.file("status");
    QtMessageService messages;
    // cp's /proc/self is cp itself.
    ASSERT_TRUE(messages.startProgram("/bin/cp", {"/proc/self/status", copy}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.read("status").contains("SigCgt"); }, Wait));
    const quint64 blocked = blockedSignals(folder.read("status"));
    EXPECT_EQ(blocked & (bit(SIGTERM) | bit(SIGINT)), 0u) << std::hex << blocked;
}

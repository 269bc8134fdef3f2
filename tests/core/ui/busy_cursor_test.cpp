/*
 * Runs work through runReportedBusy with a message service that notes the override cursor, and
 * checks that the wait cursor covers the work and is gone before an exception's text is shown.
 */
#include "core/ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/scripted_message_service.h"

namespace {

// Records the cursor in force when a message is shown.
class CursorRecordingMessages : public ScriptedMessageService {
public:
    void message(const QString& caption, const QString& text, Icon icon) override
    {
        // Read before the base class records the message; overrideCursor() is null when no
        // override is set.
        busyAtMessage = QApplication::overrideCursor() != nullptr;
        ScriptedMessageService::message(caption, text, icon);
    }
    // Starts true, so the closing EXPECT_FALSE passes only if message() ran with no override
    // cursor.
    bool busyAtMessage = true;
};

Qt::CursorShape shapeNow()
{
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

TEST(BusyCursor, ShownWhileTheWorkRunsAndBackBeforeItsErrorIsShown)
{
    CursorRecordingMessages messages;
    // Starts as the arrow, so work that never ran fails the check below.
    Qt::CursorShape during = Qt::ArrowCursor;
    EXPECT_TRUE(runReportedBusy(
        messages, [&] { during = shapeNow(); }, "Giriş ve Çıkışlar"));
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.shown().isEmpty());

    EXPECT_FALSE(runReportedBusy(
        messages, [] { throw std::runtime_error("bozuk"); }, "Giriş ve Çıkışlar"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "bozuk");
    EXPECT_FALSE(messages.busyAtMessage);
}

} // namespace

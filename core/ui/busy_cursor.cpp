/*
 * Shows the wait cursor for the lifetime of an object, and runs work under it with errors reported
 * afterwards.
 */
#include "core/ui/busy_cursor.h"

#include <QApplication>

#include <exception>

#include "core/ui/window_parts.h"

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

bool runReportedBusy(MessageService& messages, const std::function<void()>& work, const QString& caption)
{
    std::exception_ptr failure;
    {
        BusyCursor busy;
        try {
            work();
        } catch (...) {
            // Kept until the block ends, so the wait cursor is gone before runReported() meets the
            // exception.
            failure = std::current_exception();
        }
    }
    if (!failure)
        return true;
    return runReported(
        messages, [&] { std::rethrow_exception(failure); }, caption);
}

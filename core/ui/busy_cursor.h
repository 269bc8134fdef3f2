#pragma once

#include <QString>

#include <functional>

class MessageService;

// The busy cursor over work that holds the window's thread: set when made, restored when
// destroyed, however the work ends.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// runReported under the busy cursor: the cursor is back before an error is shown.
bool runReportedBusy(MessageService& messages, const std::function<void()>& work, const QString& caption);

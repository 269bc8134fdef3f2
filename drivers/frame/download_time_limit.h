#pragma once

#include <functional>

#include <QDateTime>

// How long a device part asks one terminal for its records: 60 seconds from the start of
// the download, both times taken to the whole second. A terminal that stalls is cut off
// there, so the run goes on with the next one. Tests set a clock and a limit of their own.
class DownloadTimeLimit {
public:
    using Clock = std::function<QDateTime()>;

    DownloadTimeLimit();
    DownloadTimeLimit(int seconds, Clock now);

    // The deadline of a download that starts now.
    class Deadline {
    public:
        // True once the clock, to the whole second, is later than the deadline.
        bool passed() const;

    private:
        friend class DownloadTimeLimit;
        Deadline(Clock now, qint64 end) : m_now(std::move(now)), m_end(end) {}
        Clock m_now;
        qint64 m_end;
    };
    Deadline start() const;

private:
    int m_seconds;
    Clock m_now;
};

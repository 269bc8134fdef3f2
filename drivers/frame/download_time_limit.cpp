/*
 * Fixes a deadline at the start and compares the clock with it when asked.
 */
#include "drivers/frame/download_time_limit.h"

DownloadTimeLimit::DownloadTimeLimit() : DownloadTimeLimit(60, [] { return QDateTime::currentDateTime(); }) {}

DownloadTimeLimit::DownloadTimeLimit(int seconds, Clock now) : m_seconds(seconds), m_now(std::move(now)) {}

DownloadTimeLimit::Deadline DownloadTimeLimit::start() const
{
    return Deadline(m_now, m_now().toSecsSinceEpoch() + m_seconds);
}

bool DownloadTimeLimit::Deadline::passed() const
{
    // A start at second 100 ends at 160: 160 is still in time, 161 is not.
    return m_now().toSecsSinceEpoch() > m_end;
}

/*
 * Lets an update through by the time since the last one.
 */
#include "core/ui/progress_pace.h"

bool ProgressPace::due()
{
    if (m_shown.isValid() && m_shown.elapsed() < kIntervalMs)
        return false;
    m_shown.start();
    return true;
}

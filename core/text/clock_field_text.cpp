#include "core/text/clock_field_text.h"

#include <algorithm>
#include <optional>

#include "core/text/time_text.h"

namespace {

// "hh:mm" with at most 99 hours; the minutes take what the hours cannot.
std::optional<QString> typedText(int minutes)
{
    if (minutes < 0)
        return std::nullopt;
    const int hours = std::min(minutes / 60, 99);
    const int rest = minutes - hours * 60;
    if (rest > 99)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

} // namespace

QString clockFieldText(int minutes, const std::function<int(const QString&)>& readBack)
{
    const QString shown = MinutesToClockText(minutes);
    if (readBack(shown) == minutes)
        return shown;
    // A time stored plus 1440 may have been typed either way.
    for (const int day : {0, 1440}) {
        const std::optional<QString> typed = typedText(minutes - day);
        if (typed && readBack(*typed) == minutes)
            return *typed;
    }
    const QString blank = QStringLiteral("__:__");
    return readBack(blank) == minutes ? blank : shown;
}

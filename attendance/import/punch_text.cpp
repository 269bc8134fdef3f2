#include "attendance/import/punch_text.h"

#include <QStringList>

namespace {

// Only the ASCII digits; a text of other digits or signs is no number here.
bool isDigits(const QString& text, int shortest, int longest)
{
    if (text.size() < shortest || text.size() > longest)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

std::optional<int> ParsePunchTime(const QString& timeText)
{
    if (timeText.size() != 5 || timeText[2] != u':')
        return std::nullopt;
    const QString hours = timeText.left(2);
    const QString minutes = timeText.mid(3);
    if (!isDigits(hours, 2, 2) || !isDigits(minutes, 2, 2))
        return std::nullopt;
    const int h = hours.toInt();
    const int m = minutes.toInt();
    if (h > 23 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

std::optional<QDate> ParsePunchDate(const QString& dateText)
{
    const QStringList parts = dateText.split(u'.');
    if (parts.size() != 3 || !isDigits(parts[0], 1, 2) || !isDigits(parts[1], 1, 2) ||
        !isDigits(parts[2], 4, 4))
        return std::nullopt;
    const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

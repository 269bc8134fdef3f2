/*
 * Turns the clock and date texts of a punch into a minute of the day and a calendar date, or into
 * nothing. Both parsers first fix the shape of the text, then let isDigits admit the parts, and
 * only then convert and check ranges.
 */
#include "attendance/import/punch_text.h"

#include <QStringView>

namespace {

// Only the ASCII digits; a text of other digits or signs is no number here.
bool isDigits(QStringView text, int shortest, int longest)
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
    const QStringView hours = QStringView(timeText).left(2);
    const QStringView minutes = QStringView(timeText).mid(3);
    // The digits are checked before toInt, which by itself would also take a sign, so "+8:30" is
    // refused here.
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
    // Read in place: a date per line of a long file.
    const qsizetype first = dateText.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : dateText.indexOf(u'.', first + 1);
    // Exactly two dots must stand in the text, which also keeps the slices below within its
    // bounds.
    if (second < 0 || dateText.indexOf(u'.', second + 1) >= 0)
        return std::nullopt;
    const QStringView text(dateText);
    const QStringView day = text.first(first);
    const QStringView month = text.sliced(first + 1, second - first - 1);
    const QStringView year = text.sliced(second + 1);
    if (!isDigits(day, 1, 2) || !isDigits(month, 1, 2) || !isDigits(year, 4, 4))
        return std::nullopt;
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

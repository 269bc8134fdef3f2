/*
 * Converts between minutes and the texts of clock and duration fields. The two readers treat
 * blanks differently: the clock reader drops them, the duration reader takes them as zeros, so
 * "1_:30" is 90 minutes to the first and 630 to the second. They also differ on bad input, giving
 * -1 and 0.
 */
#include "core/text/time_text.h"

#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'_';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits only, nothing else; an empty text counts as 0.
bool readDigits(QStringView text, qint64& value)
{
    value = 0;
    for (QChar c : text) {
        // Checking the size before multiplying keeps value, and later hours times 60, far inside
        // 64 bits however many digits come.
        if (!isAsciiDigit(c) || value > std::numeric_limits<int>::max())
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

int ClockTextToMinutes(const QString& text)
{
    QString filled;
    for (QChar c : text)
        if (!isBlank(c))
            filled += c;
    const qsizetype colon = filled.indexOf(u':');
    if (colon < 0 || filled.indexOf(u':', colon + 1) >= 0)
        return -1;
    const QStringView hours = QStringView(filled).left(colon);
    const QStringView mins = QStringView(filled).mid(colon + 1);
    qint64 h = 0;
    qint64 m = 0;
    // Three hour digits limit the result to 999 * 60 + 59 = 59999.
    if (hours.isEmpty() || hours.size() > 3 || mins.size() != 2 || !readDigits(hours, h) ||
        !readDigits(mins, m) || m > 59)
        return -1;
    return int(h * 60 + m);
}

QString MinutesToClockText(int minutes)
{
    if (minutes < 0)
        return QStringLiteral("__:__");
    // Drops whole days: 1445 shows as "00:05".
    const int m = minutes % 1440;
    return twoDigits(m / 60) + u':' + twoDigits(m % 60);
}

QString MinutesToDurationText(int minutes)
{
    const qint64 m = minutes;
    // Taken in 64 bits because the smallest int has no positive counterpart in 32.
    const qint64 a = m < 0 ? -m : m;
    return (m < 0 ? QStringLiteral("-") : QString()) + twoDigits(a / 60) + u':' + twoDigits(a % 60);
}

int DurationTextToMinutes(const QString& text)
{
    QString digits = text;
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    for (QChar& c : digits)
        if (isBlank(c))
            c = u'0';
    const qsizetype colon = digits.indexOf(u':');
    if (colon < 0 || digits.size() - colon - 1 != 2)
        return 0;
    qint64 h = 0;
    qint64 m = 0;
    // Missing hours count as 0, so ":30" is 30 minutes.
    if (!readDigits(QStringView(digits).left(colon), h) ||
        !readDigits(QStringView(digits).mid(colon + 1), m) || m > 59)
        return 0;
    const qint64 total = h * 60 + m;
    if (total > std::numeric_limits<int>::max())
        return 0;
    return int(negative ? -total : total);
}

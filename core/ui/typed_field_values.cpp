/*
 * Turns the text of masked input fields into minutes or a date, and answers none for text that
 * does not fit. The clock and duration readers both end in minutesOf and differ in their patterns
 * and in how they treat blanks, while the date reader leaves the calendar check to QDate.
 */
#include "core/ui/typed_field_values.h"

#include <QRegularExpression>

namespace {

// Hours times 60 plus minutes of a text the pattern (hours, minutes) matches whole.
std::optional<int> minutesOf(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

} // namespace

std::optional<int> clockFieldMinutes(const QString& maskedText)
{
    // The empty mask cannot match the pattern, so it is answered first, with -1, which lies
    // outside the real times 0 to 1439 ("23:59" is 23 * 60 + 59).
    if (maskedText == QLatin1String("__:__"))
        return -1;
    static const QRegularExpression clock(
        QRegularExpression::anchoredPattern(QStringLiteral("([01][0-9]|2[0-3]):([0-5][0-9])")));
    return minutesOf(clock, maskedText);
}

std::optional<int> durationFieldMinutes(const QString& maskedText)
{
    QString digits = maskedText;
    // Blanks become zeros before the match, so "_8:3_" is read as "08:30", 510 minutes.
    digits.replace(u'_', u'0').replace(u' ', u'0');
    static const QRegularExpression duration(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,5}):([0-5][0-9])")));
    return minutesOf(duration, digits);
}

std::optional<QDate> dateFieldDate(const QString& maskedText)
{
    static const QRegularExpression date(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{2})\\.([0-9]{2})\\.([0-9]{4})")));
    const QRegularExpressionMatch match = date.match(maskedText);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // "30.02.2027" has the right shape and passes the pattern; it is stopped here.
    if (!day.isValid())
        return std::nullopt;
    return day;
}

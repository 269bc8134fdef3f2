/*
 * Formats dates and amounts for display; month names, day names and number separators come from
 * one shared Turkish locale object, while the purely numeric date pattern needs none.
 */
#include "core/platform/turkish_format.h"

#include <cmath>

namespace TurkishFormat {

const QLocale& locale()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

void useAsDefault()
{
    QLocale::setDefault(locale());
}

QString shortDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString longDate(const QDate& date)
{
    return locale().toString(date, QStringLiteral("dd MMMM yyyy dddd"));
}

QString mediumDate(const QDate& date)
{
    return locale().toString(date, QStringLiteral("dd MMM yyyy ddd"));
}

QDate parseShortDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QString moneyWithZero(double amount)
{
    // Round in whole kuruş first so that a binary fraction never shows as x,xx5.
    const double kurus = std::round(amount * 100.0);
    QString text = locale().toString(kurus / 100.0, 'f', 2);
    // An amount such as -0.004 rounds to minus zero, which equals 0.0 but could be printed with a
    // sign; formatting a plain zero avoids that.
    if (kurus == 0.0)
        text = locale().toString(0.0, 'f', 2);
    return text;
}

QString money(double amount)
{
    // Tested after rounding: 0.004 is shown as blank, 0.006 as "0,01".
    if (std::round(amount * 100.0) == 0.0)
        return QString(QChar(0x00A0));
    return moneyWithZero(amount);
}

} // namespace TurkishFormat

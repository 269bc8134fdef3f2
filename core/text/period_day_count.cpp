/*
 * Counts the calendar days of a period from dates or from their short text form.
 */
#include "core/text/period_day_count.h"

#include "core/platform/turkish_format.h"

int PeriodDayCount(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;
    // daysTo() leaves out the first day: equal dates give 0, hence 1.
    return int(first.daysTo(last) + 1);
}

int PeriodDayCount(const QString& first, const QString& last)
{
    return PeriodDayCount(TurkishFormat::parseShortDate(first), TurkishFormat::parseShortDate(last));
}

/*
 * Finds the first and last day of a date's month: 15 February 2024 gives 1 and 29 February.
 */
#include "payroll/reports/month_of.h"

MonthRange monthOf(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

#pragma once

#include <QDate>
#include <QString>

// Days of a period, both end days included (01.03.2026 to 31.03.2026 is 31). An invalid
// date, or a last day before the first, gives 0, so a day loop sized by it does nothing.
int PeriodDayCount(const QDate& first, const QDate& last);
// The same for dates written "dd.mm.yyyy".
int PeriodDayCount(const QString& first, const QString& last);

#pragma once

#include <QDate>

// The first and the last day of a month, as the report windows preset and filter them.
struct MonthRange {
    QDate first;
    QDate last;
};

// The month the day lies in.
MonthRange monthOf(const QDate& day);

#pragma once

#include <QList>
#include <QString>

#include "payroll/timesheet/timesheet_view.h"
#include "personnel/filters/sql_condition.h"

class Transaction;

// The persons a run computes: a card range on KIMLIK.PKNO compared as text (either end
// may be empty; both are trimmed) and the organisation lookups' condition on KIMLIK, as the
// shared report filter makes it.
struct TimesheetPersonFilter {
    QString firstCard;
    QString lastCard;
    SqlCondition lookups;
};

// The filter as conditions on KIMLIK, every value bound.
SqlCondition timesheetPersonCondition(const TimesheetPersonFilter& filter);

// The persons the condition selects, ordered by work group, then card number.
QList<TimesheetPerson> readTimesheetPersons(Transaction& transaction, const SqlCondition& condition);

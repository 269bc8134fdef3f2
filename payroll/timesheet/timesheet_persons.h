#pragma once

#include <QList>
#include <QString>

#include "payroll/timesheet/organisation_lookup_condition.h"
#include "payroll/timesheet/sql_condition.h"
#include "payroll/timesheet/timesheet_view.h"

class Transaction;

// The persons a run computes: a card range on KIMLIK.PKNO compared as text (either end
// may be empty; both are trimmed) and the six organisation lookups.
struct TimesheetPersonFilter {
    QString firstCard;
    QString lastCard;
    OrganisationLookups lookups;
};

// The filter as conditions on KIMLIK, every value bound.
SqlCondition timesheetPersonCondition(Transaction& transaction, const TimesheetPersonFilter& filter);

// The persons the condition selects, ordered by work group, then card number.
QList<TimesheetPerson> readTimesheetPersons(Transaction& transaction, const SqlCondition& condition);

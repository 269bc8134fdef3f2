#pragma once

#include <QDate>

#include "core/db/statement.h"
#include "payroll/timesheet/timesheet_view.h"

class Transaction;

// What the run reads once: the payroll fields (BORDRO by KOD), the rounding row, every
// working-hour table, holiday kind and work group, and the group plans of the run's days.
TimesheetRunData readTimesheetRunData(Transaction& transaction, const QDate& startDate, const QDate& endDate,
                                      bool recount);

// Reads one person's records, leaves and personal plans of a span of days, four
// statements prepared once for all persons. The Transaction must outlive it.
class TimesheetPersonReader {
public:
    explicit TimesheetPersonReader(Transaction& transaction);

    TimesheetPersonData read(const TimesheetPerson& person, const QDate& from, const QDate& to);
    // The engine's plan of the records' statement.
    QString recordsPlan() const { return m_records.plan(); }

private:
    Statement m_records;
    Statement m_leaves;
    Statement m_workPlan;
    Statement m_holidayPlan;
};

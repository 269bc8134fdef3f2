#pragma once

#include "core/db/statement.h"
#include "payroll/timesheet/person_step.h"

class Transaction;

// Stores what the person step gives: the person's deletions, then the rows, through one
// delete and one insert prepared once for the run. The Transaction must outlive it.
class TimesheetWriter {
public:
    TimesheetWriter(Transaction& transaction, const PayrollFieldSet& fields);

    void write(const QString& card, const TimesheetPersonResult& result);
    // The engine's plan of the person's deletions.
    QString deletePlan() const { return m_delete.plan(); }

private:
    Statement m_delete;
    Statement m_insert;
};

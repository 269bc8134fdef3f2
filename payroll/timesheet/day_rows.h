#pragma once

#include <QDate>
#include <QList>

#include <utility>
#include <vector>

#include "payroll/timesheet/timesheet_view.h"

// A person's records and leaves as each day takes them. Every order is ascending with
// nulls first and ties broken by SIRA.
class DayRows {
public:
    // The data must outlive this.
    explicit DayRows(const TimesheetPersonData& data);

    // The records whose entry and exit dates form one of these combinations (none = null):
    // (D-2, D-1), (D-1, D-1), (D-1, D), (D, D), (D, D+1), (D+1, D+1), (D+1, D+2),
    // (D-1, none), (D, none), (D+1, none), (none, D-1), (none, D), (none, D+1); ordered by
    // department, entry date, exit date, entry minute, exit minute.
    QList<const TimesheetRecord*> records(const QDate& day) const;
    // The hourly leaves dated D-1, D or D+1, ordered by date, start and end minute.
    QList<const TimesheetLeave*> hourlyLeaves(const QDate& day) const;
    // Of the whole-day leaves dated D, the one with the lowest SIRA; none when there is none.
    const TimesheetLeave* wholeDayLeave(const QDate& day) const;

private:
    // By the record's first date (entry, else exit), and by the leave's date.
    std::vector<std::pair<qint64, const TimesheetRecord*>> m_records;
    std::vector<std::pair<qint64, const TimesheetLeave*>> m_leaves;
};

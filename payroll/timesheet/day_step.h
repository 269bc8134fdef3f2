#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include "payroll/timesheet/day_rows.h"
#include "payroll/timesheet/day_tally.h"
#include "payroll/timesheet/segment_accounting.h"
#include "payroll/timesheet/timesheet_row.h"
#include "payroll/timesheet/timesheet_view.h"

// The whole-day leave of the day, if any: its minutes and a day to its field, its reason
// as the status, the person's department. Answers whether there was one (the day then
// ends with this row).
bool ApplyFullDayLeave(TDayTally& tally, const TimesheetLeave* wholeDayLeave, const TimesheetPerson& person);

// The day's holiday by its kind (none: no holiday row), or the absence of a day without
// work, under the given table. An absence of x minutes (x above 0 only) sets the absence to
// x and its penalty to the table's DEVCEZA + x. With a holiday row the status becomes its
// name.
void ApplyHoliday(TDayTally& tally, const TimesheetHoliday* holiday, const WorkingHourTable& table,
                  const TimesheetPerson& person);

// The day step of one person: the rows of one day, one per department met in the records
// that belong to the day, and the lines it writes to the run's log.
//
// A day split between departments: each row carries its own entry and exit texts, work,
// presence and status; lateness (from the day's first pair), early leaving (from its
// last), missing time and their penalties are the day's and go on its last row, the
// earlier rows carry 0 for them. GIRCIK is 1 only on the day's first row with an entry or
// exit text. The hourly leaves, the holiday and the recount act on the last row.
class TimesheetDayStep {
public:
    // Both must outlive the step.
    TimesheetDayStep(const TimesheetRunData& run, const TimesheetPersonData& person);

    void computeDay(const QDate& day, QList<TimesheetRow>& rows, QStringList& log);

private:
    struct DayState;

    const WorkingHourTable* shiftTable(const QDate& day, int shift) const;
    void openTable(DayState& state, const WorkingHourTable* table) const;
    // One of the day's records: its table, whether it belongs to the day, a new row for a
    // new department, and what the pair or lone punch adds.
    void takeRecord(DayState& state, const TimesheetRecord& record, QStringList& log);
    // Writes the row in hand as an earlier row of the day and goes on in a new one.
    void startNextRow(DayState& state, qint64 department);
    void recountRow(DayState& state);
    // Leaves, holiday, penalties, redistribution, missing time and day credit; the last row.
    void finishDay(DayState& state);
    void emitRow(DayState& state, TDayTally& tally);

    const TimesheetRunData& m_run;
    const TimesheetPersonData& m_person;
    const WorkGroup& m_group;
    DayRows m_rows;
    TDayTally m_tally;
};

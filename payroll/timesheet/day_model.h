#pragma once

#include <QDate>

#include <optional>

#include "masterdata/worktime/working_hour_table.h"
#include "payroll/timesheet/timesheet_view.h"

// Which table and holiday govern a day, and where a pair, an hourly leave or a lone punch
// lies on the day's timeline. The timeline of day D begins at the table's day start GD on
// D (on D-1 when the table counts the work into the next day, GUNKAY) and ends at its day
// end GB; a clock minute m of the following calendar day lies at m + 1440.
//
// Every rule takes the table that is current in the run; when there is none, pass
// NoWorkingHourTable(), whose values all read 0. The shift of a minute is
// ShiftWindowIndex() of the person's work group (work_group.h).

// A table whose values all read 0 and whose texts are empty: what the rules see when a
// day's table code names no table.
const WorkingHourTable& NoWorkingHourTable();

// The length of the overlap of [a, b] and [c, d]; 0 when they do not overlap or only touch.
int IntervalOverlap(int a, int b, int c, int d);

// The table code of the person's day D for shift n: the personal plan's table when it
// names one (for every shift), else the group plan's table of the shift; 0 when none.
qint64 ShiftCodeForDay(const TimesheetRunData& run, const TimesheetPersonData& person, const QDate& day,
                       int shift);
// The holiday kind code of the person's day D: the personal plan's, else the group plan's;
// 0 when none.
qint64 HolidayCodeForDay(const TimesheetRunData& run, const TimesheetPersonData& person, const QDate& day);

// A span placed on the day's timeline.
struct PlacedSpan {
    int start = 0;
    int end = 0;
    bool operator==(const PlacedSpan&) const = default;
};

// Where a pair (entry date and minute, exit date and minute) lies on day D's timeline;
// none when it does not belong to D.
std::optional<PlacedSpan> PairBelongsToDay(const WorkingHourTable& table, const QDate& day,
                                           const QDate& entryDate, int entry, const QDate& exitDate,
                                           int exit);

// Where an hourly leave (start and end minutes of its date) lies on day D's timeline; none
// when it is not placed. A leave that ends with the shift ends at the table's shift end,
// a minute already on the timeline. A leave whose placed end is not after its start is not
// placed: it would credit negative minutes.
std::optional<PlacedSpan> LeaveBelongsToDay(const WorkingHourTable& table, const QDate& day, int start,
                                            int end, bool endsWithShift, const QDate& leaveDate);

// A lone entry or exit: placed like a pair's side (without GUNKAY a minute of D at m, of
// D+1 at m + 1440; with it a minute of D-1 at m, of D at m + 1440; other dates are not
// on the timeline) and belonging when GD < placed minute < GB.
bool PunchBelongsToDay(const WorkingHourTable& table, const QDate& day, const QDate& punchDate, int minute);

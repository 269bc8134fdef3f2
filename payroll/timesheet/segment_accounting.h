#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "masterdata/worktime/working_hour_table.h"
#include "payroll/timesheet/day_model.h"
#include "payroll/timesheet/day_tally.h"
#include "payroll/timesheet/payroll_field_set.h"
#include "payroll/timesheet/timesheet_view.h"

// Crediting placed pairs and leaves to a tally through the pay bands of the current
// working-hour table, less breaks and leaves; lateness, early leaving, presence, the
// total-based redistribution, missing time and the penalties in percent.

// An hourly leave placed on the current table's timeline.
struct PlacedLeave {
    PlacedSpan span;
    qint64 field = 0; // EBALAN
    QString reason;   // MAZERET
};

// What the operations read besides the tally: the current table (NoWorkingHourTable()
// when there is none), whether it has a band of kind "N", and the day's hourly leaves it
// places, in the order fetched.
struct DayContext {
    const WorkingHourTable* table = &NoWorkingHourTable();
    bool hasNormalBand = false;
    QList<PlacedLeave> leaves;
};

// A band in use whose payroll field is of kind "N".
bool HasNormalBand(const WorkingHourTable& table, const PayrollFieldSet& fields);
// The context of day D under a table (null: none), placing the day's hourly leaves.
DayContext MakeDayContext(const WorkingHourTable* table, const PayrollFieldSet& fields, const QDate& day,
                          const QList<const TimesheetLeave*>& hourlyLeaves);

// m + (m × p) div 100, the division truncating toward zero.
int PenaltyMinutes(int minutes, int percent);
// b - a less the overlap of every break in use.
int LengthLessBreaks(const WorkingHourTable& table, int a, int b);

// How AccountPair takes lateness: from the day's first credited pair; from every call
// (the single-span recount); or not at all, keeping what the tally holds (the recount of
// a day split between departments keeps the lateness of the day's first pair).
enum class LateRule { FirstPairOfDay, Span, Keep };

// Credits the pair EntryMinute-ExitMinute of the tally: the entry and exit tolerances,
// lateness, early leaving (lowered at once by the breaks and placed leaves between the
// exit and the shift end), every band in use, and presence.
void AccountPair(TDayTally& tally, const DayContext& context, LateRule lateRule = LateRule::FirstPairOfDay);
// Credits band n (1 to 6) with the pair's minutes inside it less breaks and leaves, within
// the band's minimum and maximum (nothing when the exit is not after the entry); lowers the day's first
// lateness by breaks and leaves; caps lateness and early leaving at the required time; clears both first-pair
// flags.
void AccountSegment(TDayTally& tally, const DayContext& context, int band,
                    LateRule lateRule = LateRule::FirstPairOfDay);
// Adds the presence from entry to exit less breaks; nothing when the exit is not after
// the entry.
void AddPresenceMinutes(TDayTally& tally, const WorkingHourTable& table, int entry, int exit);
// Credits every placed hourly leave to its field and takes its reason as the status.
void ApplyHourlyLeaves(TDayTally& tally, const DayContext& context);
// A total-based table: pools the band minutes, hands them to the bands in order and clears
// lateness, early leaving and their penalties.
void RedistributeTotalMinutes(TDayTally& tally, const WorkingHourTable& table);
// Gives band n (1 to 6) its share of the pool: up to its maximum; a rest below its minimum
// is dropped. The field is set, not added to.
void DistributeTotalToSegment(TDayTally& tally, const WorkingHourTable& table, int band, int& pool);
// The required time less every minute of a field not of kind "M", early leaving and
// lateness, with its penalty; only on a day without absence under a table with a band of
// kind "N". earlierRowMinutes: the minutes of fields not of kind "M" in the rows the day
// has already written (a day split between departments).
void ComputeMissingTime(TDayTally& tally, const DayContext& context, int earlierRowMinutes = 0);
// The minutes of the tally's fields not of kind "M".
int NonOvertimeMinutes(const TDayTally& tally);

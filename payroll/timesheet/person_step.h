#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

#include "payroll/timesheet/timesheet_row.h"
#include "payroll/timesheet/timesheet_view.h"

// A run over persons, as its reader and writer use the engine:
//
//   TimesheetRunData run = ...;            // tables, holidays, fields, rounding, groups and
//                                          // group plans of startDate..endDate, read once
//   Statement insert(t, "insert into PUANTAJ (" + TimesheetRow::columns(run.fields) + ...);
//   for each person (by group, then card):
//       TimesheetPersonData data = ...;    // records, leaves and personal plans of
//                                          // PersonDays(person, start, end).readFrom..readTo
//       TimesheetPersonResult r = RunPersonStep(run, data, advanceDayGauge);
//       delete the person's rows of r.deletion; log r.log;
//       for (const TimesheetRow& row : r.rows) insert.bindAll(row.values()).execute();

// The days of a person that a run from the start date to the end date computes.
struct TimesheetPersonDays {
    QDate first; // the start date, or the hire date when that is later
    QDate last;  // the end date, or the leaving date when that is set and earlier
    // False for a person who joined after the end date or left before the start date.
    // Otherwise the first day is always computed, also when the last lies before it.
    bool computes = false;
    // The dates a person's records, leaves and plans must be read for: two days either
    // side of the computed days cover every record, leave and plan row a day looks at.
    QDate readFrom;
    QDate readTo;
};
TimesheetPersonDays PersonDays(const TimesheetPerson& person, const QDate& start, const QDate& end);

// The person's rows a run deletes before it writes: those dated before the hire date
// (none when it is empty), after the leaving date (none when it is not set), and from the
// first to the last computed day. A null date deletes nothing.
struct TimesheetDeletion {
    QDate before;
    QDate after;
    QDate from;
    QDate to;
    bool operator==(const TimesheetDeletion&) const = default;
};

// What the person step produces: the deletions to run first, then the rows to insert in
// order, and the lines for the run's log.
struct TimesheetPersonResult {
    TimesheetDeletion deletion;
    QList<TimesheetRow> rows;
    QStringList log;
};

// The person step: a person without a work group (null or below 1) gets the log line
// "<card> Grubu Bulunamadı..." and no rows; otherwise every computed day, one day step
// each. dayDone is called after every computed day.
TimesheetPersonResult RunPersonStep(const TimesheetRunData& run, const TimesheetPersonData& person,
                                    const std::function<void()>& dayDone = {});

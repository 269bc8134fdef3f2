#pragma once

#include <QDate>

#include <optional>

#include "payroll/timesheet/timesheet_view.h"
#include "payroll/wages/wage_row.h"
#include "payroll/wages/wage_sums.h"

// A run over persons, as its reader and writer use the wage step:
//
//   WageRunData run = ...;                 // fields, GCEZA, YUVARLA and kinds, read once
//   Statement insert(t, "insert into UCRETLER (" + WageRow::columns(run.fields, run.extraKinds) ...);
//   for each person (by card):
//       WagePart part = PersonPart(person, run.startDate, run.endDate);
//       WagePersonSums sums = ...;         // the sums of part.from..part.to, the group's
//                                          // TSAAT and DONEM row, the ODEME row
//       std::optional<WageRow> row = RunWageStep(run, sums);
//       if (!row) { note the card as unratable; continue; }  // its old row stays
//       delete the person's row of the period; insert.bindAll(row->values()).execute();

// The person's part of the period: from the first day, or the hire date when that is
// later, to the last day, or the leaving date when that is set and earlier.
struct WagePart {
    QDate from;
    QDate to;
    bool wholePeriod = false; // the part is the whole period: the DONEM adjustment applies
};
WagePart PersonPart(const TimesheetPerson& person, const QDate& start, const QDate& end);

// The person's wage row of the run's period; none when the person cannot be rated (no row
// of the work group, or a period working time TSAAT below one minute). Throws
// std::invalid_argument when the field sums do not match the run's fields, and
// std::range_error for an amount too large to compute with.
std::optional<WageRow> RunWageStep(const WageRunData& run, const WagePersonSums& sums);

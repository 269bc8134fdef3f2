#pragma once

#include <functional>

#include "core/db/result_set.h"
#include "payroll/export/transfer_sheet.h"

// The persons of the export from its rows (TransferQuery::rows), into sheet.persons; the
// sheet's dates and field lists must be set.
//
// The rows of one card make one person wherever they stand, in the order of the person's
// first row. Personnel texts come from the person's first row, wage texts from the last.
// Each row goes to the group of its own date (TARIH), so a day without a row stays empty;
// the rows of one day (a day split between departments) share one group: each field holds
// the texts of those rows that are not empty, in row order, joined with " / ".
//
// A field name the rows do not have throws DbError. progress is told each row taken.
void fillTransferPersons(TransferSheet& sheet, const ResultSet& rows,
                         const std::function<void(int rowsDone)>& progress = {});

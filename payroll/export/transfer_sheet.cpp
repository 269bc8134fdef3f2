/*
 * Derives the column positions of the sheet, each later group building on dayColumn.
 */
#include "payroll/export/transfer_sheet.h"

#include <algorithm>

int TransferSheet::dayCount() const
{
    return int(std::max<qint64>(0, from.daysTo(to) + 1));
}

int TransferSheet::dayColumn(int day) const
{
    // With 3 personnel and 2 timesheet fields, day 0 starts at 3 + 1 = 4 and day 1 at 6.
    return int(personnel.size()) + 1 + day * int(timesheet.size());
}

int TransferSheet::wageColumn() const
{
    return dayColumn(dayCount());
}

int TransferSheet::columnCount() const
{
    return wageColumn() - 1 + int(wage.size());
}

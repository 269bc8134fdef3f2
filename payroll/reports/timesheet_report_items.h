#pragma once

#include <QList>
#include <QStringList>

#include "core/report/master_detail_rows.h"

struct PayrollField;

// The payroll items' times of the timesheet list's rows as its report's detail rows
// (frxDBDataset2), made from each list row as the report reads it rather than by a statement of
// their own: a template prints them across whatever the installation's items.
namespace TimesheetReportItems {

// PKNO, TARIH, BASLIK, SAAT, MESAIDAKIKA.
QStringList columns();
// For a list row ("select *" of the list, under its columns' names), per payroll item in code
// order whose time text (SAAT<k>) is not empty: the row's PKNO and TARIH, BASLIK (the item's
// short caption, its name when it has none), SAAT and MESAIDAKIKA (the item's minutes,
// DAKIKA<k>, for an overtime item; empty for the others), which the overtime lists total.
DetailRowsOf rowsOf(const QStringList& listColumns, QList<PayrollField> fields);

} // namespace TimesheetReportItems

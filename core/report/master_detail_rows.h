#pragma once

#include <functional>

#include <QList>
#include <QStringList>
#include <QVariantList>

#include "core/report/report_dataset.h"

// A master dataset read from a source, and detail rows made from each master row as it is read:
// a report whose detail rows are columns of its master rows printed across (the timesheet list's
// payroll items) reads one statement for both. The detail rows come in master order, made only
// as far as the master has been read, so the first page waits for no more than its rows.
//
//   const MasterAndDetail rows = masterWithDetail(statement.columnNames(), rowSourceOf(statement),
//                                                 {"PKNO", "BASLIK"}, itemsOfRow);
//   showReport(..., &rows.master, &rows.detail, ...);
struct MasterAndDetail {
    ReportDataset master;
    ReportDataset detail;
};

// Appends the detail rows of one master row (all its values) to `detail`.
using DetailRowsOf = std::function<void(const QVariantList& master, QList<QVariantList>& detail)>;

MasterAndDetail masterWithDetail(QStringList masterColumns, ReportDataset::RowSource source,
                                 QStringList detailColumns, DetailRowsOf detailRowsOf,
                                 qint64 expectedMasterRows = -1);

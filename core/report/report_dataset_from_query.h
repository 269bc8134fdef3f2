#pragma once

#include "core/report/report_dataset.h"

class ResultSet;
class Statement;

// A query's rows as a report's dataset (frxDBDataset1 or frxDBDataset2), under the names the
// database layer gives the columns: a name a join repeats is numbered in select order
// (AD, AD1, AD2, …, the next free number when one is taken), as the templates read them.
// Every window that prints a query hands its rows over through one of these.

// The rows already fetched; they are shared, not copied.
ReportDataset reportDatasetOf(const ResultSet& rows);
// The rows an executed statement still has, fetched as the report reaches them (on the
// thread that prepares it) and kept compactly: a long list is read once and held once. The
// statement, its transaction and database must stay open until the report is done with the
// rows (the report window closed); nothing else may use the statement meanwhile.
// `rowCount`, when the caller knows it (a count over the same conditions), shows how far
// preparing is.
ReportDataset reportDatasetOf(Statement& statement, qint64 rowCount = -1);
// The rows an executed statement still has, as a dataset's source; the statement must outlive it.
ReportDataset::RowSource rowSourceOf(Statement& statement);

/*
 * Wraps query rows as a dataset: a fetched result set hands over its list at once, while a
 * statement is captured by reference and fetched one row per call.
 */
#include "core/report/report_dataset_from_query.h"

#include "core/db/result_set.h"
#include "core/db/statement.h"

ReportDataset reportDatasetOf(const ResultSet& rows)
{
    return ReportDataset(rows.columns(), rows.rows());
}

ReportDataset reportDatasetOf(Statement& statement, qint64 rowCount)
{
    return ReportDataset::fromSource(statement.columnNames(), rowSourceOf(statement), rowCount);
}

ReportDataset::RowSource rowSourceOf(Statement& statement)
{
    return [&statement](QVariantList& row) {
        if (!statement.fetch())
            return false;
        row = statement.row();
        return true;
    };
}

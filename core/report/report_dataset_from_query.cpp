#include "core/report/report_dataset_from_query.h"

#include "core/db/result_set.h"
#include "core/db/statement.h"

ReportDataset reportDatasetOf(const ResultSet& rows)
{
    return ReportDataset(rows.columns(), rows.rows());
}

ReportDataset reportDatasetOf(Statement& statement)
{
    QList<QVariantList> rows;
    while (statement.fetch())
        rows.append(statement.row());
    return ReportDataset(statement.columnNames(), std::move(rows));
}

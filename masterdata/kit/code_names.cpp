/*
 * Selects a code table's name column in key order and turns the first value of each row into one
 * list entry, a null name becoming an empty string.
 */
#include "masterdata/kit/code_names.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "masterdata/kit/definition_table.h"

QStringList codeTableNames(TDmod& dmod, const CodeTable& table)
{
    const ResultSet rows =
        dmod.read(QStringLiteral("select %1 from %2 order by %3")
                      .arg(SqlName::identifier(table.name), SqlName::identifier(table.table),
                           SqlName::identifier(table.key)));
    QStringList names;
    for (const QVariantList& row : rows.rows())
        names << row.value(0).toString();
    return names;
}

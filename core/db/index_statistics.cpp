/*
 * Reads the names of the active user indexes from the engine's system tables, then runs one "set
 * statistics index" for each in a single write transaction, whose commit ends the work.
 */
#include "core/db/index_statistics.h"

#include "core/db/options.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

QStringList ownIndexNames(Transaction& transaction)
{
    // A null flag counts as 0 here, so an index with no inactive mark is taken as active.
    const ResultSet rows = Sql::query(
        transaction,
        QStringLiteral("select trim(I.RDB$INDEX_NAME) from RDB$INDICES I "
                       "join RDB$RELATIONS R on R.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
                       "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 "
                       "and coalesce(I.RDB$INDEX_INACTIVE, 0) = 0 order by 1"));
    QStringList names;
    for (const QVariantList& row : rows.rows()) {
        const QString name = row[0].toString();
        if (SqlName::isIdentifier(name))
            names << name;
    }
    return names;
}

void recomputeIndexStatistics(Database& database)
{
    // A lock timeout of 0 becomes isc_tpb_nowait in the transaction's parameter block.
    Transaction transaction(database, TransactionOptions::write().lockTimeout(0));
    // An index name cannot be a bound parameter, so it goes into the text.
    for (const QString& name : ownIndexNames(transaction))
        Statement(transaction, QStringLiteral("set statistics index ") + SqlName::identifier(name)).execute();
    transaction.commit();
}

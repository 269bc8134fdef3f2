/*
 * Looks each index up in RDB$INDICES and gives up the whole plan clause at the first one that is
 * missing or inactive.
 */
#include "core/db/index_plan.h"

#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

QString indexPlan(Transaction& transaction, const QString& table, const QStringList& indexes)
{
    QStringList names;
    for (const QString& index : indexes)
        names << SqlName::identifier(index);
    Statement active(transaction,
                     QStringLiteral("select count(*) from RDB$INDICES where RDB$RELATION_NAME = ? and "
                                    "RDB$INDEX_NAME = ? and coalesce(RDB$INDEX_INACTIVE, 0) = 0"));
    for (const QString& name : names) {
        active.setText(0, SqlName::identifier(table)).setText(1, name);
        active.execute();
        if (!active.fetch() || active.getInt(0).value_or(0) == 0)
            return {};
    }
    // The leading space lets a caller append the clause straight to its statement, as in " plan
    // (GIRCIK index (GIRCIK_PKNO_GTARIH))".
    return QStringLiteral(" plan (%1 index (%2))").arg(table, names.join(QStringLiteral(", ")));
}

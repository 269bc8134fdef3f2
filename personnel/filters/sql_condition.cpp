/*
 * Builds SQL text for the filters: column names go in through SqlName::identifier, the searched
 * text as a parameter.
 */
#include "personnel/filters/sql_condition.h"

#include "core/db/sql_name.h"

SqlCondition prefixLike(const QString& column, int columnLength, const QString& prefix)
{
    // "Ali" becomes "Ali%" with a varchar(4) parameter; "%" or "_" inside the prefix is not
    // escaped and acts as a wildcard.
    const QString pattern = prefix + u'%';
    return {QStringLiteral(
                "cast(%1 as varchar(%2) character set UTF8) like cast(? as varchar(%3) character set UTF8)")
                .arg(SqlName::identifier(column))
                .arg(columnLength)
                .arg(pattern.size()),
            {pattern}};
}

QString qualifiedColumn(const QString& qualifier, const QString& column)
{
    if (qualifier.isEmpty())
        return SqlName::identifier(column);
    return SqlName::identifier(qualifier) + u'.' + SqlName::identifier(column);
}

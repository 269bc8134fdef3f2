#include "personnel/filters/sql_condition.h"

#include <QStringList>

#include "core/db/sql_name.h"

QString SqlCondition::whereClause() const
{
    return isEmpty() ? QString() : QStringLiteral(" where ") + text;
}

QString SqlCondition::andClause() const
{
    return isEmpty() ? QString() : QStringLiteral(" and ") + text;
}

SqlCondition allOf(const QList<SqlCondition>& parts)
{
    QStringList texts;
    SqlCondition joined;
    for (const SqlCondition& part : parts) {
        if (part.isEmpty())
            continue;
        texts << part.text;
        joined.values << part.values;
    }
    joined.text = texts.join(QStringLiteral(" and "));
    return joined;
}

SqlCondition prefixLike(const QString& column, int columnLength, const QString& prefix)
{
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

/*
 * Joins conditions into one statement text and collects their values in the same order. allOf()
 * and anyOf() share one helper.
 */
#include "core/db/sql_condition.h"

#include <QStringList>

QString SqlCondition::whereClause() const
{
    return isEmpty() ? QString() : QStringLiteral(" where ") + text;
}

QString SqlCondition::andClause() const
{
    return isEmpty() ? QString() : QStringLiteral(" and ") + text;
}

namespace {

SqlCondition joined(const QList<SqlCondition>& parts, const QString& with, bool enclosed)
{
    QStringList texts;
    SqlCondition out;
    for (const SqlCondition& part : parts) {
        // An empty part would leave a dangling "and" or "or".
        if (part.isEmpty())
            continue;
        texts << part.text;
        out.values << part.values;
    }
    out.text = texts.join(with);
    // "A = ?" and "B = ?" give "(A = ? or B = ?)", which can stand beside an "and".
    if (enclosed && texts.size() > 1)
        out.text = u'(' + out.text + u')';
    return out;
}

} // namespace

SqlCondition allOf(const QList<SqlCondition>& parts)
{
    return joined(parts, QStringLiteral(" and "), false);
}

SqlCondition anyOf(const QList<SqlCondition>& parts)
{
    return joined(parts, QStringLiteral(" or "), true);
}

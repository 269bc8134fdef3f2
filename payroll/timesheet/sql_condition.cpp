/*
 * Collects terms and their values in two lists that grow together, so values bind in the order of
 * the placeholders.
 */
#include "payroll/timesheet/sql_condition.h"

void SqlCondition::add(const QString& term, const QVariantList& values)
{
    terms << term;
    params << values;
}

void SqlCondition::add(const SqlCondition& other)
{
    terms << other.terms;
    params << other.params;
}

QString SqlCondition::whereClause() const
{
    return terms.isEmpty() ? QString() : QStringLiteral(" where ") + terms.join(QStringLiteral(" and "));
}

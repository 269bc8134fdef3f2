#pragma once

#include <QVariant>

#include "core/report/report_expression.h"

// The calculations of template expressions on typed values: numbers (whole or not), texts,
// dates and the true/false of comparisons. An empty (null) value makes a calculation empty
// and equals only another empty value or the empty text ''; "= ''" asks of any value whether
// it is empty. Anything else that does not fit
// (a text in a sum, a text compared with a number, a division by zero) throws
// ReportExpressionError with the reason.
namespace ReportOperators {

QVariant apply(ReportExpression::Operator op, const QVariant& left, const QVariant& right);
QVariant negate(const QVariant& value);
// The condition of IIF: true or false, an empty value is false.
bool isTrue(const QVariant& value);

} // namespace ReportOperators

/*
 * Evaluates the operators of template expressions on QVariant operands. apply() hands the
 * arithmetic operators to arithmetic() and the comparisons to compare(), which settles null and
 * empty operands itself and passes the rest to order(). negate() and isTrue() serve unary minus
 * and the condition of IIF. No state is kept between calls but a collator per thread.
 */
#include "core/report/report_operators.h"

#include <limits>

#include <QCollator>
#include <QDateTime>

#include "core/platform/turkish_format.h"
#include "core/report/report_value_format.h"

namespace ReportOperators {

namespace {

using Operator = ReportExpression::Operator;

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

using ReportValueFormat::isNumber;

// Unsigned 64-bit values are left out because the upper half of their range does not fit qint64;
// they take the double branches instead.
bool isWhole(const QVariant& v)
{
    return ReportValueFormat::isWholeNumber(v) && v.typeId() != QMetaType::ULongLong;
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A plain date counts as the start of its day, so it is less than a date-time at 10:00 of the same
// day.
QDateTime dateTimeOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

bool isEmptyText(const QVariant& v)
{
    return isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString symbol(Operator op)
{
    switch (op) {
    case Operator::Add:
        return QStringLiteral("+");
    case Operator::Subtract:
        return QStringLiteral("-");
    case Operator::Multiply:
        return QStringLiteral("*");
    case Operator::Divide:
        return QStringLiteral("/");
    case Operator::Equal:
        return QStringLiteral("=");
    case Operator::NotEqual:
        return QStringLiteral("<>");
    case Operator::Less:
        return QStringLiteral("<");
    case Operator::Greater:
        return QStringLiteral(">");
    case Operator::LessOrEqual:
        return QStringLiteral("<=");
    case Operator::GreaterOrEqual:
        return QStringLiteral(">=");
    }
    return QString();
}

// Texts are quoted so that a message tells '5' from the number 5.
QString shown(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return u'\'' + v.toString() + u'\'';
    if (isDate(v))
        return TurkishFormat::shortDate(dateTimeOf(v).date());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("doğru") : QStringLiteral("yanlış");
    return v.toString();
}

QVariant arithmetic(Operator op, const QVariant& a, const QVariant& b)
{
    // Null is tested before the type, so null + 'abc' gives null rather than an error.
    if (isNull(a) || isNull(b))
        return QVariant();
    if (!isNumber(a) || !isNumber(b))
        throw ReportExpressionError(
            QStringLiteral("Yalnız sayılarla hesap yapılır: %1 %2 %3").arg(shown(a), symbol(op), shown(b)));
    if (op == Operator::Divide) {
        // Division is done in doubles even for whole operands: 7 / 2 gives 3.5.
        const double divisor = b.toDouble();
        if (divisor == 0)
            throw ReportExpressionError(QStringLiteral("Sıfıra bölme: %1 / %2").arg(shown(a), shown(b)));
        return a.toDouble() / divisor;
    }
    // Whole operands are calculated exactly in 64 bits and stay whole. Only when the result
    // overflows, as in 9223372036854775807 + 1, does control go on to the double calculation
    // below, which gives an approximate value.
    if (isWhole(a) && isWhole(b)) {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        qint64 r = 0;
        const bool overflow = op == Operator::Add        ? __builtin_add_overflow(x, y, &r)
                              : op == Operator::Subtract ? __builtin_sub_overflow(x, y, &r)
                                                         : __builtin_mul_overflow(x, y, &r);
        if (!overflow)
            return r;
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    return op == Operator::Add ? x + y : op == Operator::Subtract ? x - y : x * y;
}

// Negative, zero or positive as a is before, equal to or after b.
int order(const QVariant& a, const QVariant& b, Operator op)
{
    if (isNumber(a) && isNumber(b)) {
        // Whole numbers are compared as integers, since doubles cannot tell 9007199254740992 from
        // 9007199254740993.
        if (isWhole(a) && isWhole(b)) {
            const qint64 x = a.toLongLong();
            const qint64 y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        // Equality needs identical characters, as a collator may rank two different texts as
        // equal. The 1 means only "different", not "after".
        if (op == Operator::Equal || op == Operator::NotEqual)
            return a.toString() == b.toString() ? 0 : 1;
        // Each thread its own collator: a report may be prepared on a thread of its own.
        thread_local const QCollator collator(TurkishFormat::locale());
        return collator.compare(a.toString(), b.toString());
    }
    if (isDate(a) && isDate(b)) {
        const QDateTime x = dateTimeOf(a);
        const QDateTime y = dateTimeOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Truth values have no order: with < or >= they go on to the throw below.
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool &&
        (op == Operator::Equal || op == Operator::NotEqual))
        return a.toBool() == b.toBool() ? 0 : 1;
    throw ReportExpressionError(
        QStringLiteral("Karşılaştırılamayan değerler: %1 %2 %3").arg(shown(a), symbol(op), shown(b)));
}

bool compare(Operator op, const QVariant& a, const QVariant& b)
{
    // "= ''" asks whether any value is empty.
    const bool equality = op == Operator::Equal || op == Operator::NotEqual;
    // Settled before order(), which would throw for a number against a text: 5 = '' is false, 5 <>
    // '' is true and null = '' is true. With a null operand the four ordering operators give
    // false, so null <= null is false although null = null is true.
    if (isNull(a) || isNull(b) || (equality && (isEmptyText(a) || isEmptyText(b)))) {
        const bool equal = isEmptyText(a) && isEmptyText(b);
        if (op == Operator::Equal)
            return equal;
        if (op == Operator::NotEqual)
            return !equal;
        return false;
    }
    const int o = order(a, b, op);
    switch (op) {
    case Operator::Equal:
        return o == 0;
    case Operator::NotEqual:
        return o != 0;
    case Operator::Less:
        return o < 0;
    case Operator::Greater:
        return o > 0;
    case Operator::LessOrEqual:
        return o <= 0;
    case Operator::GreaterOrEqual:
        return o >= 0;
    default:
        return false;
    }
}

} // namespace

QVariant apply(Operator op, const QVariant& left, const QVariant& right)
{
    switch (op) {
    case Operator::Add:
    case Operator::Subtract:
    case Operator::Multiply:
    case Operator::Divide:
        return arithmetic(op, left, right);
    // A new arithmetic operator needs its case above, otherwise it is treated as a comparison.
    default:
        return compare(op, left, right);
    }
}

QVariant negate(const QVariant& value)
{
    if (isNull(value))
        return QVariant();
    if (!isNumber(value))
        throw ReportExpressionError(QStringLiteral("Yalnız sayılarla hesap yapılır: -%1").arg(shown(value)));
    // The smallest qint64 has no positive counterpart in 64 bits, so it is negated as a double.
    if (isWhole(value) && value.toLongLong() != std::numeric_limits<qint64>::min())
        return -value.toLongLong();
    return -value.toDouble();
}

bool isTrue(const QVariant& value)
{
    // A null condition selects the third operand of IIF, while a number is refused: IIF(1, a, b)
    // throws.
    if (isNull(value))
        return false;
    if (value.typeId() != QMetaType::Bool)
        throw ReportExpressionError(
            QStringLiteral("IIF'in koşulu bir karşılaştırma olmalı: %1").arg(shown(value)));
    return value.toBool();
}

} // namespace ReportOperators

#include "payroll/items/item_amount.h"

#include <QRegularExpression>

#include <cmath>

namespace ItemAmount {

std::optional<qint64> parseKurus(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,12})(?:,(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = amount.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString cents = match.captured(2).leftJustified(2, u'0');
    return match.captured(1).toLongLong() * 100 + cents.toLongLong();
}

qint64 kurusOf(double lira)
{
    return std::llround(lira * 100);
}

double liraOf(qint64 kurus)
{
    return double(kurus) / 100;
}

} // namespace ItemAmount

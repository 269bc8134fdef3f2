/*
 * Converts amounts between typed text, stored lira and whole kuruş.
 */
#include "payroll/items/item_amount.h"

#include "core/platform/decimal_text.h"

#include <cmath>

namespace ItemAmount {

std::optional<qint64> parseKurus(const QString& text)
{
    return DecimalText::read(text, DecimalText::amount()).units;
}

qint64 kurusOf(double lira)
{
    // 1.15 * 100 falls just below 115 in a double; a plain cast would give 114.
    return std::llround(lira * 100);
}

double liraOf(qint64 kurus)
{
    return double(kurus) / 100;
}

} // namespace ItemAmount

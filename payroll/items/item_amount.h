#pragma once

#include <QString>

#include <optional>

// Amounts of the extra items and payments in whole kuruş, as typed in the Turkish format
// (DecimalText::amount(): "1234,50", "1.234,50", ",5") and as stored (lira).
namespace ItemAmount {

// The kuruş of a typed amount (blanks around it ignored); none for text that is no amount.
std::optional<qint64> parseKurus(const QString& text);
// The kuruş of a stored amount, rounded to the nearest kuruş.
qint64 kurusOf(double lira);
double liraOf(qint64 kurus);

} // namespace ItemAmount

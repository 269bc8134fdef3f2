#pragma once

#include <QString>

#include <optional>

// Numbers as a clerk types them in the Turkish format: digits, grouped by thousands dots or
// not ("1.234" or "1234"), and a decimal comma ("1234,50", ",5" is 0,50, "5," is 5,00). Text
// is read whole or refused with a message; a digit is never dropped or moved.
//
//   const DecimalText::Reading r = DecimalText::read(typed, DecimalText::amount());
//   if (!r.units) messages.error(caption, r.refusal);
namespace DecimalText {

// What a field of such numbers takes.
struct Kind {
    int decimals = 2;
    qint64 largest = 0; // in units of the last decimal
    QString noun;       // in the messages: "miktar", "oran"
};

// Money: two decimals, below 9.000.000.000.000 lira (what the wage run computes with).
const Kind& amount();
// A percentage: two decimals, at most 999,99.
const Kind& percent();

struct Reading {
    // In units of the kind's last decimal: "12,5" is 1250 for two decimals.
    std::optional<qint64> units;
    // Without units: "'abc' geçerli bir miktar değil.", "Miktar eksi olamaz.", ...
    QString refusal;
};
// Blanks around the number are ignored; an empty text is no number.
Reading read(const QString& text, const Kind& kind);

} // namespace DecimalText

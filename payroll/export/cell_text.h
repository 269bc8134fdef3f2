#pragma once

#include <QString>
#include <QVariant>

// The texts of the export's cells.

// The Turkish letters Ç Ğ Ö Ü İ Ş ç ğ ö ü ı ş as C G O U I S c g o u i s; every other
// character as it is.
QString AsciiFold(const QString& text);

// The text as XML character data: "&", "<" and ">" as their entities; the control
// characters XML does not allow are left out.
QString xmlText(const QString& text);

// A column value as its cell shows it: a date "dd.mm.yyyy", a whole number in decimal, a
// floating value in its shortest form of at most 15 significant digits with the Turkish
// decimal comma, a null (and binary data) as an empty text.
QString cellValueText(const QVariant& value);

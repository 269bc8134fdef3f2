#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What the typed fields accept; none for a text that is not a value.

// A clock field: a complete "hh:mm" from 00:00 to 23:59, or the empty field "__:__"
// (-1, no time). "25:61" and a half-typed "8_:3_" are not values.
std::optional<int> clockFieldMinutes(const QString& maskedText);

// A duration field: hour digits, ":" and two minute digits from 00 to 59, a blank read as
// "0" (the empty field "00:00" is 0). "00:75" and "99:99" are not values.
std::optional<int> durationFieldMinutes(const QString& maskedText);

// A date field: the whole "dd.mm.yyyy" of a day that exists ("29.02.2028", not
// "30.02.2027").
std::optional<QDate> dateFieldDate(const QString& maskedText);

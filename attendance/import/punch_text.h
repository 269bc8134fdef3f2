#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The time and date texts a transfer line gives, checked before anything is looked up.

// "hh:mm": exactly two hour digits 00 to 23, ":" and two minute digits 00 to 59; the
// minutes of the day, or none for any other text.
std::optional<int> ParsePunchTime(const QString& timeText);

// "d.m.yyyy": a day and a month of one or two digits and a four-digit year that form a real
// calendar date; none for any other text.
std::optional<QDate> ParsePunchDate(const QString& dateText);

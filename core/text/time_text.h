#pragma once

#include <QString>

// Clock and duration texts of the masked time fields ("hh:mm", "hhh:mm").

// Minutes of a clock text of one to three hour digits, ":" and two minute digits.
// Blank positions (" " or "_") are dropped first, as QLineEdit::text() drops them, so
// "8_:30" reads as 8:30. An empty mask ("__:__", "  :  ", ":", "") gives -1 (no time),
// and so does any other text: a minute part that is not two digits, minutes above 59,
// more than three hour digits or anything not a digit. Hours are not limited to 23,
// as durations are read back here too.
int ClockTextToMinutes(const QString& text);

// "hh:mm" of the minutes modulo 1440; a timeline caller adds 1440 back when it reads
// a time after midnight. Negative minutes (-1: no time) give the empty clock field
// "__:__", which a field with input mask "99:99;_" shows as empty.
QString MinutesToClockText(int minutes);

// Hours and minutes, at least two hour digits and more as needed ("07:05", "160:00");
// negative durations get a leading "-" ("-01:30").
QString MinutesToDurationText(int minutes);

// Minutes of a duration text of any number of hour digits, ":" and two minute digits,
// where an empty position reads as "0" ("_" and " " too); a leading "-" is kept.
// An empty text gives 0, and so does any other malformed text.
// Pass a duration field's displayText(): with "0" as the mask's blank character,
// QLineEdit::text() drops every zero digit.
int DurationTextToMinutes(const QString& text);

#pragma once

#include <QString>

// Rounding of overtime minutes and of wages by the rounding rules. Direction "+" rounds up
// (towards plus infinity) to the next multiple of the step, "-" down; an exact multiple
// stays as it is. A step of zero or less, or any other direction, leaves the value unchanged.

qint64 RoundMinutes(const QString& direction, qint64 minutes, qint64 step);

// Rounds in whole kuruş: the step is taken in whole kuruş (a step under half a kuruş leaves
// the amount unchanged), and the amount is first read to six decimals so that binary noise
// (0.1 + 0.2) never moves it to the next step while 10.005 still rounds to 10.01 or 10.00.
double RoundAmount(const QString& direction, double amount, double step);

#pragma once

#include <QString>

// The mark of sides typed or changed by hand: the first character of MenulCharecter in
// section ManuelIO of <root>/Data/Settings.ini ("E" when missing); a blank first character
// (or an empty value) is no mark, a null text.
QString readManualMark(const QString& programRoot);

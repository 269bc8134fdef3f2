#pragma once

#include <QString>

// Key EksikHesaplama of section [Options] of Data/Settings.ini: a day's pairs recounted as
// one span from its first entry to its last exit. Read at every run; missing means off.
// Any whole number other than 0 is on, as the program has always read the key.
bool readRecountOption(const QString& programRoot);

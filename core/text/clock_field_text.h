#pragma once

#include <QString>

#include <functional>

// The text a clock field shows for stored minutes: the clock text when the field reads it
// back as the same minutes, else the hours and minutes as they were typed (the mask takes
// hours above 23, and a shift window reads "8_" as 80 hours), so that a row shown and saved
// again keeps its values. readBack is what saving makes of a field's text.
QString clockFieldText(int minutes, const std::function<int(const QString&)>& readBack);

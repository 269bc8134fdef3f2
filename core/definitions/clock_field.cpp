/*
 * Converts between minutes and masked clock text, reading displayText() because text() would leave
 * out the blanks of the mask.
 */
#include "core/definitions/clock_field.h"

#include "core/text/time_text.h"

ClockField::ClockField(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99:99;_"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
}

void ClockField::setMinutes(int minutes)
{
    // Zero is midnight, so only negative values empty the field.
    if (minutes < 0)
        clear();
    else
        setText(MinutesToClockText(minutes));
}

int ClockField::minutes() const
{
    return ClockTextToMinutes(displayText());
}

bool ClockField::isBlank() const
{
    return displayText() == QLatin1String("__:__");
}

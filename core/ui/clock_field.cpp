/*
 * Shows a time of day through an input mask and reads it back from displayText(), which keeps the
 * "_" blanks that text() would drop.
 */
#include "core/ui/clock_field.h"

#include "core/text/time_text.h"
#include "core/ui/typed_field_values.h"

ClockField::ClockField(MessageService& messages, QWidget* parent) : TypedField(messages, parent)
{
    setInputMask(QStringLiteral("99:99;_"));
    const QFontMetrics metrics = fontMetrics();
    // Digits or underscores may be the wider, depending on the font, so both are measured.
    setFixedWidth(qMax(metrics.horizontalAdvance(QStringLiteral("00:00")),
                       metrics.horizontalAdvance(QStringLiteral("__:__"))) +
                  24);
}

void ClockField::setMinutes(int minutes)
{
    // Zero is a time of its own, midnight, so only negative minutes empty the field.
    if (minutes < 0)
        clear();
    else
        setText(MinutesToClockText(minutes));
}

void ClockField::setClockText(const QString& text)
{
    if (text == QLatin1String("__:__"))
        clear();
    else
        setText(text);
}

int ClockField::minutes() const
{
    return ClockTextToMinutes(displayText());
}

bool ClockField::isBlank() const
{
    return displayText() == QLatin1String("__:__");
}

bool ClockField::holdsValue() const
{
    return clockFieldMinutes(displayText()).has_value();
}

QString ClockField::invalidText() const
{
    return QStringLiteral("Geçersiz saat");
}

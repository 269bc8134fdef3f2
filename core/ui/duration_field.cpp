/*
 * Shows minutes with a fixed number of hour digits and reads them back from the displayed text,
 * where blanks count as zeros.
 */
#include "core/ui/duration_field.h"

#include "core/text/time_text.h"
#include "core/ui/typed_field_values.h"

DurationField::DurationField(MessageService& messages, int hourDigits, QWidget* parent)
    : TypedField(messages, parent), m_hourDigits(hourDigits)
{
    // Two hour digits give the mask "99:99;0", with "0" as the blank.
    setInputMask(QString(hourDigits, u'9') + QStringLiteral(":99;0"));
    clear();
    setFixedWidth(fontMetrics().horizontalAdvance(QString(hourDigits + 3, u'0')) + 28);
}

void DurationField::setMinutes(int minutes)
{
    const QString text = MinutesToDurationText(qMax(0, minutes));
    const qsizetype colon = text.indexOf(u':');
    // With two hour digits, "125:30" is cut to "25:30" and "5:30" is padded to "05:30", so each
    // digit meets its mask position.
    setText(text.left(colon).right(m_hourDigits).rightJustified(m_hourDigits, u'0') + text.mid(colon));
}

int DurationField::minutes() const
{
    return DurationTextToMinutes(displayText());
}

bool DurationField::holdsValue() const
{
    return durationFieldMinutes(displayText()).has_value();
}

QString DurationField::invalidText() const
{
    return QStringLiteral("Geçersiz süre");
}

/*
 * A text field for decimal amounts. The typed text is the only store of the value: every query
 * parses it again into whole units of the last decimal or a refusal message.
 */
#include "core/ui/amount_field.h"

#include "core/platform/turkish_format.h"

AmountField::AmountField(MessageService& messages, QWidget* parent)
    : AmountField(messages, DecimalText::amount(), parent)
{
}

AmountField::AmountField(MessageService& messages, const DecimalText::Kind& kind, QWidget* parent)
    : TypedField(messages, parent), m_kind(kind)
{
    setAlignment(Qt::AlignRight);
    // Needs m_kind, whose decimals set the form of the zero shown.
    setValue(0);
}

void AmountField::setValue(double value)
{
    QLocale plain = TurkishFormat::locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    setText(plain.toString(value, 'f', m_kind.decimals));
}

DecimalText::Reading AmountField::reading() const
{
    // A blank field counts as holding a value, with no refusal.
    if (text().trimmed().isEmpty())
        return {0, {}};
    return DecimalText::read(text(), m_kind);
}

double AmountField::value() const
{
    // One division of two exact integers: the nearest double to the typed value.
    double scale = 1;
    for (int i = 0; i < m_kind.decimals; ++i)
        scale *= 10;
    return double(units()) / scale;
}

qint64 AmountField::units() const
{
    // Refused text also gives 0; holdsValue() tells the two apart.
    return reading().units.value_or(0);
}

bool AmountField::holdsValue() const
{
    return reading().units.has_value();
}

QString AmountField::invalidText() const
{
    return reading().refusal;
}

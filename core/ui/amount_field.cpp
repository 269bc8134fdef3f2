#include "core/ui/amount_field.h"

#include <QDoubleValidator>

#include "core/platform/turkish_format.h"

AmountField::AmountField(QWidget* parent) : QLineEdit(parent)
{
    auto* amounts = new QDoubleValidator(0, 999999999.99, 2, this);
    amounts->setNotation(QDoubleValidator::StandardNotation);
    amounts->setLocale(TurkishFormat::locale());
    setValidator(amounts);
    setAlignment(Qt::AlignRight);
    setValue(0);
}

void AmountField::setValue(double amount)
{
    QLocale plain = TurkishFormat::locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    setText(plain.toString(amount, 'f', 2));
}

double AmountField::value() const
{
    return TurkishFormat::locale().toDouble(text().trimmed());
}

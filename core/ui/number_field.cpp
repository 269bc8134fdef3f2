/*
 * A line edit that holds a whole number as text and converts it on each read and write.
 */
#include "core/ui/number_field.h"

#include <QIntValidator>

#include <cmath>

NumberField::NumberField(int digits, QWidget* parent) : QLineEdit(parent)
{
    // With 3 digits the field takes at most three characters, the validator 0 to 999, and the
    // width fits "0000" plus 16 pixels.
    setMaxLength(digits);
    // Digits only: the Turkish default locale would let "1.000" through, which is no number.
    auto* validator = new QIntValidator(0, int(std::pow(10, digits)) - 1, this);
    QLocale digitsOnly = QLocale::c();
    digitsOnly.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(digitsOnly);
    setValidator(validator);
    setText(QStringLiteral("0"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QString(digits + 1, u'0')) + 16);
}

void NumberField::setValue(int value)
{
    setText(QString::number(value));
}

int NumberField::value() const
{
    return text().toInt();
}

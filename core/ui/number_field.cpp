#include "core/ui/number_field.h"

#include <QIntValidator>

#include <cmath>

NumberField::NumberField(int digits, QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(digits);
    setValidator(new QIntValidator(0, int(std::pow(10, digits)) - 1, this));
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

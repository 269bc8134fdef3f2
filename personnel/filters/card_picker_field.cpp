/*
 * Builds the card-number edit with its "..." button in one row widget and leaves the click for the
 * caller to connect.
 */
#include "personnel/filters/card_picker_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

CardPickerField makeCardPickerField(QWidget* parent)
{
    // Owns the edit and the button as their Qt parent, so deleting it ends all three returned
    // pointers.
    auto* row = new QWidget(parent);
    auto* edit = new QLineEdit(row);
    edit->setMaxLength(10);
    // Room for the ten digits a card number can have.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9999999999")) + 12);
    auto* button = new QToolButton(row);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Personel Seçimi"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return {row, edit, button};
}

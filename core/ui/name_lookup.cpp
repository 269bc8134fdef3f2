/*
 * A combo box of names in which index -1 stands for no choice and reads as an empty name.
 */
#include "core/ui/name_lookup.h"

#include <QKeyEvent>

NameLookup::NameLookup(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void NameLookup::setNames(const QStringList& names)
{
    clear();
    addItems(names);
    // A combo box filled from empty selects its first item by itself, so the choice is taken away
    // after addItems, not before.
    setCurrentIndex(-1);
}

void NameLookup::setName(const QString& name)
{
    setCurrentIndex(name.isEmpty() ? -1 : findText(name, Qt::MatchExactly));
}

QString NameLookup::name() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void NameLookup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Space:
    case Qt::Key_Delete:
        clearChoice();
        event->accept();
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}

/*
 * A combo box of names in which index -1 means no choice, both when setting and when reading.
 */
#include "core/definitions/name_lookup.h"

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
    // Filling an empty combo box selects its first entry; this undoes that.
    setCurrentIndex(-1);
}

void NameLookup::setName(const QString& name)
{
    // findText gives -1 for an unlisted name.
    setCurrentIndex(name.isEmpty() ? -1 : findText(name, Qt::MatchExactly));
}

QString NameLookup::name() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void NameLookup::keyReleaseEvent(QKeyEvent* event)
{
    QComboBox::keyReleaseEvent(event);
    emit keyReleased(event->key());
}

/*
 * Holds either a chosen item or an unlisted stored text, and hands back whichever applies.
 */
#include "personnel/register/pick_list.h"

PickList::PickList(const QStringList& items, QWidget* parent) : QComboBox(parent)
{
    addItems(items);
    setCurrentIndex(-1);
    // activated fires on the user's choice and not on setCurrentIndex, so showing a stored text
    // does not wipe it here.
    connect(this, &QComboBox::activated, this, [this] { m_kept.clear(); });
}

void PickList::showStored(const QString& text)
{
    const int index = text.isEmpty() ? -1 : findText(text, Qt::MatchExactly);
    setCurrentIndex(index);
    m_kept = index < 0 ? text : QString();
}

QString PickList::stored() const
{
    return currentIndex() >= 0 ? currentText() : m_kept;
}

void PickList::clearChoice()
{
    setCurrentIndex(-1);
    m_kept.clear();
}

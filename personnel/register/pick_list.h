#pragma once

#include <QComboBox>

// A list of fixed items that stores the chosen item's text. A stored text that is no
// item shows no choice and is kept as it was until the user chooses an item, so that
// saving the card again does not lose it.
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(const QStringList& items, QWidget* parent = nullptr);

    // Chooses the item with exactly the text; none for an empty or unknown text (kept).
    void showStored(const QString& text);
    // The chosen item's text; without a choice the kept text (empty when none).
    QString stored() const;
    // No choice and nothing kept.
    void clearChoice();

private:
    QString m_kept;
};

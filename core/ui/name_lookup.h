#pragma once

#include <QComboBox>

class QKeyEvent;

// A lookup on a code table, listed and kept by name: none chosen shows empty, and
// Backspace, Space or Delete empties it again. The window turns the chosen name into its
// code when it writes (Definitions::codeOfName) and a stored code back into its name when
// it shows a row.
class NameLookup : public QComboBox {
    Q_OBJECT
public:
    explicit NameLookup(QWidget* parent = nullptr);

    // The names to choose from, in list order; the choice is emptied.
    void setNames(const QStringList& names);
    // Chooses the name; an empty or unknown name leaves nothing chosen.
    void setName(const QString& name);
    // The chosen name; empty when none.
    QString name() const;
    void clearChoice() { setCurrentIndex(-1); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

#pragma once

class QLineEdit;
class QToolButton;
class QWidget;

// A card-number field of the filters: at most 10 characters, with a small button beside it
// that the window connects to its picker handler (pickCardNumber into the field).
struct CardPickerField {
    QWidget* row;
    QLineEdit* edit;
    QToolButton* button;
};

CardPickerField makeCardPickerField(QWidget* parent);

#pragma once

#include <QLineEdit>

// A field of whole numbers from 0 up to a limit of digits ("Katsayı", the penalty
// percents); "0" at first, and an empty field reads 0.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(int digits = 3, QWidget* parent = nullptr);

    void setValue(int value);
    int value() const;
};

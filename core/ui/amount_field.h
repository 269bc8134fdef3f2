#pragma once

#include <QLineEdit>

// An amount typed with the Turkish decimal comma ("1234,50"); a blank field reads 0.
class AmountField : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountField(QWidget* parent = nullptr);

    void setValue(double amount);
    double value() const;
};

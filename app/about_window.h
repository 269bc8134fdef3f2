/*
 * Declares the dialog that shows the product picture and text.
 */
#pragma once

#include <QDialog>

class QLabel;

// "Tulvanex Hakkında".
class TAboutF : public QDialog {
    Q_OBJECT

public:
    explicit TAboutF(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
};

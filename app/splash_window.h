#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program starts.
class TAcilisF : public QWidget {
    Q_OBJECT

public:
    explicit TAcilisF(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
};

#pragma once

#include <QLineEdit>

// A masked clock field "hh:mm" whose empty positions show "_" (the empty field reads
// "__:__"). Shows minutes with MinutesToClockText (modulo a day, -1 empty) and reads
// them back with ClockTextToMinutes.
class ClockField : public QLineEdit {
    Q_OBJECT
public:
    explicit ClockField(QWidget* parent = nullptr);

    void setMinutes(int minutes);
    // A clock text as MinutesToClockText makes it; "__:__" empties the field.
    void setClockText(const QString& text);
    // -1 for an empty or unreadable field.
    int minutes() const;
    // The text with its blanks, e.g. "__:__" or "8_:30".
    QString maskedText() const { return displayText(); }
    bool isBlank() const;
};

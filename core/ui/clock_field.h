#pragma once

#include "core/ui/typed_field.h"

// A masked clock field "hh:mm" whose empty positions show "_" (the empty field reads
// "__:__", no time). It holds a value only when complete from 00:00 to 23:59 or empty
// (TypedField refuses anything else). Shows minutes with MinutesToClockText (modulo a
// day, -1 empty) and reads them back with ClockTextToMinutes.
class ClockField : public TypedField {
    Q_OBJECT
public:
    explicit ClockField(MessageService& messages, QWidget* parent = nullptr);

    void setMinutes(int minutes);
    // A clock text as MinutesToClockText makes it; "__:__" empties the field.
    void setClockText(const QString& text);
    // -1 for an empty or unreadable field.
    int minutes() const;
    // The text with its blanks, e.g. "__:__" or "8_:30".
    QString maskedText() const { return displayText(); }
    bool isBlank() const;
    bool holdsValue() const override;

protected:
    QString invalidText() const override;
};

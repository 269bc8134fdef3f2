#pragma once

#include "core/ui/typed_field.h"

// A masked duration field of two (or three) hour digits, ":" and two minute digits,
// whose empty positions show and read as "0" ("00:00", "000:00"). It holds a value only
// with minutes from 00 to 59 (TypedField refuses anything else). Shows minutes with
// MinutesToDurationText and reads its displayed text with DurationTextToMinutes (text()
// would drop the zero digits).
class DurationField : public TypedField {
    Q_OBJECT
public:
    explicit DurationField(MessageService& messages, int hourDigits = 2, QWidget* parent = nullptr);

    // Negative minutes show as zero; more hours than the mask holds are cut to the mask.
    void setMinutes(int minutes);
    int minutes() const;
    QString maskedText() const { return displayText(); }
    bool holdsValue() const override;

protected:
    QString invalidText() const override;

private:
    int m_hourDigits;
};

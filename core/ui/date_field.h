#pragma once

#include <QDate>

#include "core/ui/typed_field.h"

// A date field typed as a whole "dd.mm.yyyy" (empty positions show "_"), with a calendar
// to choose from. The typed text is taken as it stands: no part is corrected while another
// is typed, so 29.02.2028 typed over a date of 2027 stays 29.02.2028. It holds a value only
// for a day that exists (TypedField refuses anything else, the empty field too, unless
// setEmptyAllowed lets it stand for "no date").
class DateField : public TypedField {
    Q_OBJECT
public:
    explicit DateField(MessageService& messages, QWidget* parent = nullptr);

    // An invalid date empties the field.
    void setDate(const QDate& date);
    // An invalid date when the field holds none.
    QDate date() const;
    // Whether nothing is typed ("__.__.____").
    bool isBlank() const;
    // The empty field holds a value of its own, no date (a date the user may leave out).
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }
    bool holdsValue() const override;

protected:
    QString invalidText() const override;

private:
    void showCalendar();

    bool m_emptyAllowed = false;
};

#pragma once

#include <QLineEdit>

#include <initializer_list>

class MessageService;

// A masked field whose text must be a value of its kind (ClockField, DurationField,
// DateField). Text that is not one is refused when the field is left and when a window
// saves: the message under "Geçersiz Bilgi", then the focus back in the field, so that it
// is never stored as another value.
//
//   // "Kaydet": nothing is read from the fields before they all hold values
//   if (!typedFieldsHoldValues(this)) return;
class TypedField : public QLineEdit {
    Q_OBJECT
public:
    TypedField(MessageService& messages, QWidget* parent);

    // Whether the text is a value (the empty field too, where it means "no value").
    virtual bool holdsValue() const = 0;
    // True when the field holds a value; otherwise shows the refusal, brings the field's
    // tab page to the front, puts the focus back in it and answers false.
    bool checkValue();

protected:
    // The refusal's text: "Geçersiz saat", "Geçersiz süre", "Geçersiz tarih".
    virtual QString invalidText() const = 0;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class CheckAfterRelease;
    void checkAfterLeaving();

    MessageService& m_messages;
};

// The save check: each field in turn, stopping at the first one refused.
bool typedFieldsHoldValues(std::initializer_list<TypedField*> fields);
// Every typed field inside the area (a window, a tab page), in the order they were made.
bool typedFieldsHoldValues(QWidget* area);

#pragma once

#include "core/platform/decimal_text.h"
#include "core/ui/typed_field.h"

// An amount typed with the Turkish decimal comma ("1234,50", "1.234,50", ",5"); a blank field
// reads 0. The whole text is kept as typed: text that is no amount of the field's kind (a
// letter, a minus, a third decimal, more than the largest) is refused with its message, as
// every typed field refuses, never cut to something else. A percentage field
// (DecimalText::percent()) works the same way.
class AmountField : public TypedField {
    Q_OBJECT
public:
    explicit AmountField(MessageService& messages, QWidget* parent = nullptr);
    AmountField(MessageService& messages, const DecimalText::Kind& kind, QWidget* parent = nullptr);

    void setValue(double value);
    // The value; 0 for a blank field and for text that holds none.
    double value() const;
    // The same in units of the last decimal: kuruş for an amount.
    qint64 units() const;

    bool holdsValue() const override;

protected:
    QString invalidText() const override;

private:
    DecimalText::Reading reading() const;

    DecimalText::Kind m_kind;
};

#pragma once

#include <QString>
#include <QTest>

#include "core/ui/date_field.h"

// Selects the whole date field and types the date's digits, as a user does.
inline void typeDate(DateField* field, const QString& digits)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, digits);
}

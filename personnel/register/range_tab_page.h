#pragma once

#include <QWidget>

#include <optional>

#include "personnel/register/person_periods.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class MessageService;
class DateField;

// The top of a browser tab bound to a date range chosen through a pay period: the
// period lookup ("Dönem Adı"), the range ("Tarih Aralığı") and "Listele"; below it the
// tab's list and its buttons. The payments tab has the lookup alone.
class RangeTabPage : public QWidget {
    Q_OBJECT
public:
    RangeTabPage(MessageService& messages, bool withRange, QWidget* parent = nullptr);

    // The tab's list (or any content) under the range, and the buttons below it.
    void setContent(QWidget* content);
    void addButton(QPushButton* button);

    // The periods by name; the item keeps the period's code.
    void setPeriods(const QList<PersonPeriods::Period>& periods);
    // Chooses the period of the code; none empties the lookup.
    void choosePeriod(const std::optional<qint64>& code);
    std::optional<qint64> chosenPeriod() const;

    PersonPeriods::DateRange range() const;
    void setRange(const PersonPeriods::DateRange& range);

    QComboBox* period;           // DBLookupComboBox1 ... 5
    DateField* from = nullptr;   // DateTimePicker1, 3, 5, 7
    DateField* to = nullptr;     // DateTimePicker2, 4, 6, 8
    QPushButton* list = nullptr; // "Listele"

private:
    QHBoxLayout* m_buttons;
};

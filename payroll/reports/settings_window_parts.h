#pragma once

#include <QList>
#include <QStringList>

class DateField;
class MessageService;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QWidget;

// Pieces the report settings windows share.
//
//   const DateRangeBox period = makeDateRangeBox(context.messages, this);
//   layout->addWidget(period.box);
//   setCurrentMonth(period.start, period.end);
//   const RadioGroup order = makeRadioGroup("Sıralama", {"Ad-Soyad", "Soyad-Ad"}, this);
//   layout->addWidget(order.box);

// "Tarih Aralığı" with "Başlangıç" and "Bitiş".
struct DateRangeBox {
    QGroupBox* box;
    DateField* start;
    DateField* end;
};
DateRangeBox makeDateRangeBox(MessageService& messages, QWidget* parent);
// The first and the last day of the current month.
void setCurrentMonth(DateField* start, DateField* end);

// Radio buttons under a title, side by side (or one below the other), the first chosen.
struct RadioGroup {
    QGroupBox* box;
    QList<QRadioButton*> buttons;
};
RadioGroup makeRadioGroup(const QString& title, const QStringList& captions, QWidget* parent,
                          bool vertical = false);

// A list that starts with nothing chosen.
QComboBox* makeChoiceList(const QStringList& entries, QWidget* parent);

/*
 * Builds groups of Qt controls and hands back plain pointers to them. The widgets belong to their
 * Qt parents, so the returned structs can be copied or dropped, but not used once the parent is
 * gone.
 */
#include "payroll/reports/settings_window_parts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "core/ui/date_field.h"
#include "payroll/reports/month_of.h"

DateRangeBox makeDateRangeBox(MessageService& messages, QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Tarih Aralığı"), parent);
    auto* dates = new QFormLayout(box);
    auto* start = new DateField(messages, box);
    auto* end = new DateField(messages, box);
    dates->addRow(QStringLiteral("Başlangıç"), start);
    dates->addRow(QStringLiteral("Bitiş"), end);
    return {box, start, end};
}

void setCurrentMonth(DateField* start, DateField* end)
{
    const MonthRange month = monthOf(QDate::currentDate());
    start->setDate(month.first);
    end->setDate(month.last);
}

RadioGroup makeRadioGroup(const QString& title, const QStringList& captions, QWidget* parent, bool vertical)
{
    auto* box = new QGroupBox(title, parent);
    // The cast gives both branches of the conditional one pointer type.
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    QList<QRadioButton*> buttons;
    for (const QString& caption : captions) {
        // Having the box as parent makes the buttons exclude each other and keeps two groups in
        // one window independent.
        buttons << new QRadioButton(caption, box);
        layout->addWidget(buttons.last());
    }
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);
    return {box, buttons};
}

QComboBox* makeChoiceList(const QStringList& entries, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->addItems(entries);
    // Adding entries to an empty combo box selects the first one, so the choice is cleared after
    // filling.
    list->setCurrentIndex(-1);
    return list;
}

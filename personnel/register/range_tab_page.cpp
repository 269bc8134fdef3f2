/*
 * Lays out a tab page with a period lookup and an optional date range on top, the content in the
 * middle and a row of buttons at the bottom. The lookup keeps the period codes as item data, and
 * index -1 means that nothing is chosen. Lookup and range are independent here: choosing a period
 * does not itself change the dates.
 */
#include "personnel/register/range_tab_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/date_field.h"
#include "core/ui/window_parts.h"

RangeTabPage::RangeTabPage(MessageService& messages, bool withRange, QWidget* parent) : QWidget(parent)
{
    period = new QComboBox(this);
    period->setMinimumContentsLength(18);
    period->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* top = new QHBoxLayout;
    auto* periodBox = new QGroupBox(QStringLiteral("Dönem Adı"), this);
    auto* periodLayout = new QHBoxLayout(periodBox);
    periodLayout->addWidget(period);
    top->addWidget(periodBox);
    // Without the range, from, to and list stay null, so range and setRange may only be called on
    // a page built with it.
    if (withRange) {
        from = new DateField(messages, this);
        to = new DateField(messages, this);
        list = makeButton(QStringLiteral("Listele"), this);
        auto* rangeBox = new QGroupBox(QStringLiteral("Tarih Aralığı"), this);
        auto* rangeLayout = new QHBoxLayout(rangeBox);
        rangeLayout->addWidget(from);
        rangeLayout->addWidget(new QLabel(QStringLiteral("-"), rangeBox));
        rangeLayout->addWidget(to);
        rangeLayout->addWidget(list);
        top->addWidget(rangeBox);
    }
    top->addStretch(1);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_buttons);
}

void RangeTabPage::setContent(QWidget* content)
{
    // The constructor put the top row at index 0 and the buttons at 1; inserting at 1 moves the
    // buttons to 2. The stretch gives the content the spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, content, 1);
}

void RangeTabPage::addButton(QPushButton* button)
{
    m_buttons->addWidget(button);
}

void RangeTabPage::setPeriods(const QList<PersonPeriods::Period>& periods)
{
    period->clear();
    for (const PersonPeriods::Period& p : periods)
        period->addItem(p.name, p.code);
    // Adding the first item to an empty combo box selects it, so the choice is taken back.
    period->setCurrentIndex(-1);
}

void RangeTabPage::choosePeriod(const std::optional<qint64>& code)
{
    // findData answers -1 for a code that is not in the list, so an unknown code empties the
    // lookup too.
    period->setCurrentIndex(code ? period->findData(*code) : -1);
}

std::optional<qint64> RangeTabPage::chosenPeriod() const
{
    if (period->currentIndex() < 0)
        return std::nullopt;
    return period->currentData().toLongLong();
}

PersonPeriods::DateRange RangeTabPage::range() const
{
    return {from->date(), to->date()};
}

void RangeTabPage::setRange(const PersonPeriods::DateRange& range)
{
    from->setDate(range.from);
    to->setDate(range.to);
}

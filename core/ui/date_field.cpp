/*
 * Takes a day typed through a mask or picked in a popup calendar. Both ways end as text in the
 * field, and date() and holdsValue() parse that text anew, so there is no stored date that could
 * differ from what is shown.
 */
#include "core/ui/date_field.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>

#include "core/platform/turkish_format.h"
#include "core/ui/typed_field_values.h"

DateField::DateField(MessageService& messages, QWidget* parent) : TypedField(messages, parent)
{
    setInputMask(QStringLiteral("99.99.9999;_"));
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("Takvim"));
    connect(calendar, &QAction::triggered, this, &DateField::showCalendar);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
}

void DateField::setDate(const QDate& date)
{
    if (date.isValid())
        setText(date.toString(QStringLiteral("dd.MM.yyyy")));
    else
        clear();
}

QDate DateField::date() const
{
    return dateFieldDate(displayText()).value_or(QDate());
}

bool DateField::isBlank() const
{
    return displayText() == QLatin1String("__.__.____");
}

bool DateField::holdsValue() const
{
    // Allowing the empty field does not admit a half-typed one: "1_.__.____" is neither a day nor
    // blank.
    return dateFieldDate(displayText()).has_value() || (m_emptyAllowed && isBlank());
}

QString DateField::invalidText() const
{
    return QStringLiteral("Geçersiz tarih");
}

void DateField::showCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    // Each opening makes a new calendar, which deletes itself once closed.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setLocale(TurkishFormat::locale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    // Without a valid date in the field the calendar keeps its own default selection.
    if (date().isValid())
        calendar->setSelectedDate(date());
    const auto choose = [this, calendar](const QDate& day) {
        setDate(day);
        calendar->close();
    };
    // clicked answers the mouse, activated the Enter key.
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    calendar->move(mapToGlobal(rect().bottomLeft()));
    calendar->show();
}

/*
 * Makes preset widgets and runs database work so that its errors end in a message box instead of
 * in the caller. runReported hands a DbError to showDbError and turns the outcome into a bool,
 * which lets a handler stop early after a failure.
 */
#include "core/ui/window_parts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

#include "core/data/db_error_message.h"
#include "core/db/db_error.h"
#include "core/platform/message_service.h"

QPushButton* makeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

void keepPlaceWhenHidden(QWidget* widget)
{
    // sizePolicy() gives a copy, so the changed policy has to be set on the widget again.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QRadioButton* radioIn(QGroupBox* group, QButtonGroup* buttons, const QString& text)
{
    auto* radio = new QRadioButton(text, group);
    buttons->addButton(radio);
    // The group box must already have its layout, as layout() is null without one.
    group->layout()->addWidget(radio);
    return radio;
}

void showDbError(MessageService& messages, const DbError& error, const QString& caption)
{
    const ErrorMessage shown = dbErrorMessage(error, caption);
    messages.error(shown.caption, shown.text);
}

bool runReported(MessageService& messages, const std::function<void()>& work, const QString& caption)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        showDbError(messages, e, caption);
    } catch (const std::exception& e) {
        // what() is a plain byte string, read here in the system's local encoding.
        messages.error(caption, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

#include "core/ui/typed_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include "core/platform/message_service.h"

namespace {

const QString kCaption = QStringLiteral("Geçersiz Bilgi");

// One refusal at a time: a field left while another one's message is open waits its turn
// (a save checks it again).
bool refusing = false;

// The pages of tab widgets and stacks that hold the widget come to the front.
void bringPageForward(QWidget* widget)
{
    for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
}

} // namespace

// Waits for the mouse button of the click that took the focus away, then has the field
// checked; removed with the field.
class TypedField::CheckAfterRelease : public QObject {
public:
    explicit CheckAfterRelease(TypedField* field) : QObject(field), m_field(field)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            QTimer::singleShot(0, m_field, &TypedField::checkAfterLeaving);
            deleteLater();
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    TypedField* m_field;
};

TypedField::TypedField(MessageService& messages, QWidget* parent) : QLineEdit(parent), m_messages(messages) {}

bool TypedField::checkValue()
{
    if (holdsValue())
        return true;
    if (refusing)
        return false;
    const QScopedValueRollback guard(refusing, true);
    bringPageForward(this);
    m_messages.error(kCaption, invalidText());
    setFocus(Qt::OtherFocusReason);
    return false;
}

void TypedField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Checked once the focus change is over, and after a click that moved the focus: the
    // focus is then somewhere else to take back, and what the click started (a save that
    // refuses the field itself, "İptal" showing the row again) has had its say.
    if (event->reason() == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton)
        new CheckAfterRelease(this);
    else
        QTimer::singleShot(0, this, &TypedField::checkAfterLeaving);
}

void TypedField::checkAfterLeaving()
{
    if (hasFocus() || !window()->isVisible())
        return;
    // A question box of the window's own handler (a delete) is answered first.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window())
        return;
    checkValue();
}

bool typedFieldsHoldValues(std::initializer_list<TypedField*> fields)
{
    for (TypedField* field : fields)
        if (!field->checkValue())
            return false;
    return true;
}

bool typedFieldsHoldValues(QWidget* area)
{
    for (TypedField* field : area->findChildren<TypedField*>())
        if (!field->checkValue())
            return false;
    return true;
}

/*
 * Turns Enter into Tab through one event filter, owned by the window and installed on each child
 * widget that exists at the time of the call.
 */
#include "core/ui/enter_moves_focus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class EnterMovesFocus : public QObject {
public:
    explicit EnterMovesFocus(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Popups (a lookup's list) keep their Enter.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        // sendEvent() delivers at once, so the event can live on the stack. The Tab passes through
        // this filter again and is let by, as its key is not Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        // The Enter ends here, so it does not reach a dialog's default button.
        return true;
    }

private:
    QWidget* m_window;
};

} // namespace

void installEnterMovesFocus(QWidget* window)
{
    auto* filter = new EnterMovesFocus(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

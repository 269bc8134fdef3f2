#include "core/ui/window_parts.h"

#include <QPushButton>

#include "core/db/db_error.h"
#include "core/platform/message_service.h"

QPushButton* makeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

bool runReported(MessageService& messages, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        messages.error(QStringLiteral("Hata"), e.message());
    } catch (const std::exception& e) {
        messages.error(QStringLiteral("Hata"), QString::fromLocal8Bit(e.what()));
    }
    return false;
}

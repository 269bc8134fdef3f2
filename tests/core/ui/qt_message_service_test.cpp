#include "core/ui/qt_message_service.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The width of the box the service shows with the caption and the text, and the least its
// title bar needs to show the caption whole beside the window manager's icon and buttons.
std::pair<int, int> boxWidth(const QString& caption, const QString& text)
{
    int shown = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QFont bold = box->font();
        bold.setBold(true);
        shown = box->width();
        needed = QFontMetrics(bold).horizontalAdvance(caption) +
                 4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
        box->accept();
    });
    QtMessageService messages;
    messages.message(caption, text, MessageService::Icon::None);
    return {shown, needed};
}

TEST(QtMessageService, ABoxIsWideEnoughForItsCaption)
{
    for (const auto& [caption, text] :
         {std::pair{"Pendrake", "İşlem tamamlandı"}, std::pair{"Personel Yıllık İzin Hakedişi", "Tamam"}}) {
        SCOPED_TRACE(caption);
        const auto [shown, needed] = boxWidth(QString::fromUtf8(caption), QString::fromUtf8(text));
        EXPECT_GT(needed, 0);
        EXPECT_GE(shown, needed);
    }
}

} // namespace

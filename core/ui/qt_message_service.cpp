/*
 * Shows message boxes and Qt file dialogs over m_parent and starts other programs. Both box
 * methods build the box on the stack, add buttons with Turkish texts, widen it for its caption and
 * block in exec until it closes; question then maps the clicked button back to an Answer. The file
 * methods return the chosen path, empty when the user cancels. Programs and documents go to
 * startDetachedProgram, except that Qt opens a document itself when xdg-open is not found.
 */
#include "core/ui/qt_message_service.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

#include "core/platform/detached_program.h"

namespace {

QMessageBox::Icon boxIcon(MessageService::Icon icon)
{
    switch (icon) {
    case MessageService::Icon::Information:
        return QMessageBox::Information;
    case MessageService::Icon::Warning:
        return QMessageBox::Warning;
    case MessageService::Icon::Error:
        return QMessageBox::Critical;
    case MessageService::Icon::Question:
        return QMessageBox::Question;
    case MessageService::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A window manager elides a caption its title bar cannot hold beside its icon and buttons
// ("Pe...ke" over "İşlem tamamlandı"): the box is made wide enough for it.
void makeRoomForCaption(QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    // Measured in bold, which usually runs wider than the box's own font. A title bar 24 pixels
    // high adds 144 pixels for the icon and buttons.
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 6 * titleBar;
    // The box takes its size from its layout, so the width is asked for by a spacer of no height
    // in a new last row, across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void QtMessageService::message(const QString& caption, const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, m_parent);
    box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    makeRoomForCaption(box);
    box.exec();
}

MessageService::Answer QtMessageService::question(const QString& caption, const QString& text,
                                                  Buttons buttons, Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, m_parent);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        break;
    }
    makeRoomForCaption(box);
    box.exec();
    const auto* clicked = box.clickedButton();
    // Buttons the box was not given stay null, and clicked can be null as well; the second test
    // keeps two nulls from matching as an answer.
    if (clicked == yes && yes)
        return Answer::Yes;
    if (clicked == no && no)
        return Answer::No;
    if (clicked == ok && ok)
        return Answer::Ok;
    // Anything but the buttons above counts as cancel in a box that has "İptal".
    if (cancel)
        return Answer::Cancel;
    // Only Ok and YesNo boxes get here, with no known button clicked: YesNo answers No, so an
    // unanswered question is not taken as agreed.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QString QtMessageService::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString QtMessageService::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    // QFileDialog asks before overwriting by default.
    return QFileDialog::getSaveFileName(m_parent, caption, folder, filter);
}

QString QtMessageService::existingFolder(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}

bool QtMessageService::startProgram(const QString& path, const QStringList& arguments)
{
    // A path that does not exist or may not be executed answers false before any start is tried.
    if (!QFileInfo(path).isExecutable())
        return false;
    return startDetachedProgram(path, arguments, QFileInfo(path).absolutePath());
}

bool QtMessageService::openDocument(const QString& path)
{
    // The desktop's opener, started so that it can still be ended by a signal.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return startDetachedProgram(opener, {path});
}

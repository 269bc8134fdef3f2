/*
 * Builds the main window from the menu tables and runs the session from login to closing. The
 * first show queues FormShow(), which logs a user in and fills the status panels; a refused login
 * ends the program. Menu items and bar buttons both lead to MenuItemClick(), which checks rights
 * before it runs an action from the registry. Closing after a login runs the backup, then the
 * index statistics, then writes the audit entry. The flags m_shown, m_loginAccepted, m_closing and
 * m_closed keep these steps from running twice or out of turn.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <limits>

#include "app/brand_picture.h"
#include "app/closing_backup.h"
#include "app/closing_statistics.h"
#include "app/login_dialog.h"
#include "app/main_menu.h"
#include "app/menu_action_registry.h"
#include "app/product_texts.h"
#include "app/program_options.h"
#include "app/run_marker.h"
#include "app/status_texts.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/platform/ini_file.h"
#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"
#include "core/ui/run_while_waiting.h"
#include "core/ui/window_parts.h"
#include "core/users/user_rights.h"
#include "core/users/user_session.h"
#include "masterdata/organisation/company.h"

namespace {

constexpr QSize BarIconSize(32, 32);

QStyle::StandardPixmap barPicture(const QString& component)
{
    // Each of these exists at the bar's size.
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("VeriTransferi1"), QStyle::SP_ArrowDown},
        {QStringLiteral("GenelGiriklar1"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Puantaj1"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("PersonelBilgileri1"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("KazanveKesintiGirii1"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("GenelMaaBordrosu1"), QStyle::SP_FileIcon},
        {QStringLiteral("GenelMaaPusulas1"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("PuantajSonular1"), QStyle::SP_FileDialogListView},
        {QStringLiteral("PersonelListesi1"), QStyle::SP_FileDialogContentsView},
    };
    // Components without an entry, such as those of the definitions section, get the folder
    // picture.
    return icons.value(component, QStyle::SP_DirIcon);
}

// Every picture at the bar's one size, and a faded one for a disabled item: the style's
// own disabled form is only greyed and keeps the dark outlines.
QIcon barIcon(const QStyle* style, const QString& component)
{
    QPixmap normal = style->standardIcon(barPicture(component)).pixmap(BarIconSize);
    // A style may return another size than it was asked for. The comparison uses
    // device-independent pixels, the scaling real ones: at a ratio of 2 the target is 64 by 64,
    // which shows as 32 by 32 once the ratio is set again.
    if (normal.deviceIndependentSize().toSize() != BarIconSize) {
        const qreal ratio = normal.devicePixelRatio();
        normal = normal.scaled(BarIconSize * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        normal.setDevicePixelRatio(ratio);
    }
    QStyleOption option;
    const QPixmap grey = style->generatedIconPixmap(QIcon::Disabled, normal, &option);
    // Takes the size and ratio of the normal picture, so that the icon does not jump when its item
    // is disabled.
    QPixmap disabled(normal.size());
    disabled.setDevicePixelRatio(normal.devicePixelRatio());
    disabled.fill(Qt::transparent);
    QPainter painter(&disabled);
    painter.setOpacity(0.4);
    painter.drawPixmap(0, 0, grey);
    // The painter has to let go of the pixmap before the icon takes its copy.
    painter.end();
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

// A caption too wide for the bar breaks at the blank that best balances its two lines.
QString barCaption(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype best = -1;
    // Starts above any real width, so the first blank is accepted whatever it yields.
    int bestWidth = std::numeric_limits<int>::max();
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1)) {
        // A break is judged by its wider half. Halves of 40 and 90 count as 90; a later blank with
        // 70 and 60 counts as 70 and wins. On a tie the earlier blank stays.
        const int widest =
            qMax(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1)));
        if (widest < bestWidth) {
            bestWidth = widest;
            best = at;
        }
    }
    // A caption without a blank comes back whole. Otherwise the line break replaces the chosen
    // blank; there is just one break, so a line may still exceed the width.
    return best < 0 ? text : text.left(best) + u'\n' + text.mid(best + 1);
}

// The #barPage rule matches the object name that buildButtonsBar() gives its pages, so the two
// have to change together.
const char* const kBarStyle = R"(
QToolBox::tab {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3f9, stop:1 #d4dfec);
    border: 1px solid #a9b9cf; border-radius: 3px; color: #1f3b63; font-weight: bold; padding-left: 6px;
}
QToolBox::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d9e6f5, stop:1 #b9cde6); }
QToolBox QScrollArea { border: none; }
#barPage { background: #f7f9fc; }
QToolButton { color: #1f3b63; padding: 3px; }
QToolButton:disabled { color: #9aa5b4; }
)";

QLabel* statusPanel(int minimumWidth)
{
    // Made without a parent; the status bar takes the panel over when it is added.
    auto* panel = new QLabel;
    panel->setMinimumWidth(minimumWidth);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(4, 0, 4, 0);
    return panel;
}

} // namespace

TfrmMain::TfrmMain(AppContext& context, UserSession& session, const MenuActionRegistry& registry,
                   QWidget* parent)
    : QMainWindow(parent), m_context(context), m_session(session), m_registry(registry)
{
    // FormShow() calls the login through this member, so the function stored here decides how a
    // user is logged in.
    m_runLogin = [this] { return showLoginDialog(); };
    m_context.activeCompanyChanged = [this](const QString& name) { setActiveCompany(name); };
    // The order matters: buildCentre() places the buttons bar, so the bar must exist by then, and
    // refreshMenuItems() needs both the actions and the buttons.
    buildMenu();
    buildButtonsBar();
    buildCentre();
    buildStatusBar();
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TfrmMain::HelpClick);
    resize(1024, 720);
    FormCreate();
    // Items whose action is not registered yet start disabled.
    refreshMenuItems();
}

TfrmMain::~TfrmMain()
{
    // The callback captures this window but lives in the context, which may outlast it; cleared,
    // it cannot reach a destroyed window.
    m_context.activeCompanyChanged = {};
    FormDestroy();
}

void TfrmMain::buildMenu()
{
    QHash<QString, QMenu*> menus;
    for (const MainMenu& m : mainMenus()) {
        QMenu* menu = menuBar()->addMenu(m.caption);
        menu->setObjectName(m.component);
        menus.insert(m.caption, menu);
    }
    for (const MainMenuItem& item : mainMenuItems()) {
        // The item's menu must be a caption from mainMenus(); for another text value() would yield
        // a null pointer.
        QMenu* menu = menus.value(item.menu);
        if (item.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.caption);
        action->setObjectName(item.component);
        if (!item.shortcut.isEmpty())
            action->setShortcut(QKeySequence(item.shortcut));
        // The lambda keeps its own copy of the name and looks the item up at the click.
        const QString component = item.component;
        connect(action, &QAction::triggered, this, [this, component] { MenuItemClick(component); });
        // refreshMenuItems() reaches the actions through this map, which holds no separators.
        m_items.insert(component, action);
    }
}

void TfrmMain::buildButtonsBar()
{
    bsSkinButtonsBar1 = new QToolBox;
    bsSkinButtonsBar1->setObjectName(QStringLiteral("bsSkinButtonsBar1"));
    bsSkinButtonsBar1->setFixedWidth(150);
    bsSkinButtonsBar1->setStyleSheet(QString::fromLatin1(kBarStyle));
    for (const ButtonBarSection& section : buttonBarSections()) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("barPage"));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 6, 4, 4);
        layout->setSpacing(4);
        for (const ButtonBarButton& b : section.buttons) {
            auto* button = new QToolButton;
            button->setText(barCaption(b.caption, button->fontMetrics(), 112));
            // The tool tip shows the caption without the line break that barCaption() may have
            // added.
            button->setToolTip(b.caption);
            button->setIcon(barIcon(style(), b.component));
            button->setIconSize(BarIconSize);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            const QString component = b.component;
            connect(button, &QToolButton::clicked, this, [this, component] { MenuItemClick(component); });
            layout->addWidget(button);
            // The map keeps one button for a component; a second one for the same item would
            // replace it here and the first would no longer follow the item's state.
            m_barButtons.insert(component, button);
        }
        // Takes up the spare height, so the buttons stay together at the top.
        layout->addStretch();
        bsSkinButtonsBar1->addItem(page, section.caption);
    }
    // The sections are short; the bar never scrolls sideways.
    for (QScrollArea* area : bsSkinButtonsBar1->findChildren<QScrollArea*>())
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bsSkinButtonsBar1->setCurrentIndex(0);
}

void TfrmMain::buildCentre()
{
    Image1 = new QLabel;
    Image1->setPixmap(brandPicture(QSize(300, 300)));
    Image1->setAlignment(Qt::AlignCenter);

    Panel1 = new QFrame;
    Panel1->setFrameShape(QFrame::StyledPanel);
    WebBrowser1 = new QLabel;
    WebBrowser1->setOpenExternalLinks(true);
    WebBrowser1->setTextFormat(Qt::RichText);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(WebBrowser1);
    Panel1->hide();

    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("centre"));
    area->setStyleSheet(QStringLiteral("#centre { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                       "stop:0 #f4f7fb, stop:1 #dfe7f1); }"));
    auto* areaLayout = new QGridLayout(area);
    // Picture and panel share one grid cell, so showing the panel lays it over the top edge and
    // does not push the picture down.
    areaLayout->addWidget(Image1, 0, 0, Qt::AlignCenter);
    areaLayout->addWidget(Panel1, 0, 0, Qt::AlignTop);

    auto* centre = new QWidget;
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bsSkinButtonsBar1);
    layout->addWidget(area, 1);
    setCentralWidget(centre);
}

void TfrmMain::buildStatusBar()
{
    bsSkinStatusPanel1 = statusPanel(24);
    bsSkinStatusPanel2 = statusPanel(220);
    bsSkinStatusPanel3 = statusPanel(220);
    bsSkinStatusPanel4 = statusPanel(160);
    bsSkinStatusPanel5 = statusPanel(200);
    statusBar()->addWidget(bsSkinStatusPanel1);
    statusBar()->addWidget(bsSkinStatusPanel2);
    statusBar()->addWidget(bsSkinStatusPanel3);
    statusBar()->addWidget(bsSkinStatusPanel4);
    // The stretch gives the remaining width to the panel that shows the connection string.
    statusBar()->addWidget(bsSkinStatusPanel5, 1);
}

void TfrmMain::FormCreate()
{
    const QString temp = ProgramPaths::below(m_context.programRoot, QStringLiteral("Temp"));
    // The login later writes the last user name into this folder.
    ProgramPaths::ensureFolder(temp);
    m_runMarker = std::make_unique<RunMarker>(runMarkerFile(m_context.programRoot));
    // The marker is started here and ended in FormDestroy(); a true answer from start() brings up
    // the message about an abnormal end.
    if (m_runMarker->start())
        m_context.messages.error(abnormalEndCaption(), abnormalEndText());
    QApplication::setApplicationName(productTitle());
    setWindowTitle(productTitle());
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again when a hidden window is shown, but the login is queued once.
    if (m_shown)
        return;
    m_shown = true;
    // The login opens once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (!FormShow()) {
            // exit() only leaves the event loop that main() runs and sends no close event, so
            // FormClose() is not reached this way.
            hide();
            QCoreApplication::exit(0);
        }
    });
}

TfrmMain::LoginOutcome TfrmMain::showLoginDialog()
{
    TPassf login(m_context.dmod, m_context.messages, m_context.programRoot, m_session.administratorName(),
                 this);
    login.exec();
    // Leaving the dialog with Escape sets neither of its flags, but accepted is false then too, so
    // the program ends as it does after "İptal".
    return {login.LoginAccepted(), login.acceptedUserName()};
}

bool TfrmMain::FormShow()
{
    // Set here as well, so that a FormShow() called before the window appears is not followed by a
    // second, queued login.
    m_shown = true;
    const ProgramOptions options(m_context.programRoot);
    // The address goes into rich text twice, as link target and as text, where a quote or an
    // ampersand would otherwise break the markup.
    const QString address = options.startPageAddress().toHtmlEscaped();
    WebBrowser1->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
    Panel1->setVisible(options.showsStartPage());

    const LoginOutcome login = m_runLogin();
    if (!login.accepted)
        return false;
    // From here on closing the window makes the backup; before this FormClose() returns at once.
    m_loginAccepted = true;

    bsSkinStatusPanel2->setText(todayPanelText(QDate::currentDate()));
    // Stays empty when the query fails, and the panel is then still written.
    QString company;
    try {
        company = Companies::activeName(m_context.dmod);
    } catch (const DbError&) {
        // An unreadable company leaves the panel at its caption.
    }
    setActiveCompany(company);
    bsSkinStatusPanel4->setText(userPanelText(login.userName));
    bsSkinStatusPanel5->setText(m_context.dmod.connectionString());
    // Has to precede the refresh, which asks the session whether this user is the administrator.
    m_session.setCurrentUserName(login.userName);
    refreshMenuItems();
    WriteAuditLog(m_context, akSession, QStringLiteral("Programa Girdi..."));
    return true;
}

void TfrmMain::setActiveCompany(const QString& name)
{
    bsSkinStatusPanel3->setText(companyPanelText(name));
}

void TfrmMain::refreshMenuItems()
{
    for (const MainMenuItem& item : mainMenuItems()) {
        if (item.isSeparator())
            continue;
        // A missing user right does not disable an item; it is checked at the click. Only a
        // missing action or the administrator flag does.
        const bool enabled =
            m_registry.contains(item.component) && (!item.administratorOnly || m_session.isAdministrator());
        m_items.value(item.component)->setEnabled(enabled);
        // Many items have no button in the bar, and value() gives nullptr for them.
        if (QToolButton* button = m_barButtons.value(item.component))
            button->setEnabled(enabled);
    }
}

void TfrmMain::MenuItemClick(const QString& component)
{
    const MainMenuItem* item = findMainMenuItem(component);
    const MenuActionRegistry::Action* action = m_registry.find(component);
    // An unknown name, or an item without a registered action, ends here without a message.
    if (!item || !action)
        return;
    // Checked again at the click itself, whatever state the item was left in.
    if (item->administratorOnly && !m_session.isAdministrator()) {
        showRightsMessage(m_context.messages);
        return;
    }
    if (!item->right.isEmpty() && !m_session.CheckUserRight(item->right))
        return;
    (*action)(this);
}

void TfrmMain::HelpClick()
{
    const QString help = ProgramPaths::below(m_context.programRoot, QStringLiteral("Yardim/index.html"));
    // Without the help file F1 does nothing.
    if (QFileInfo::exists(help))
        m_context.messages.openDocument(help);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A second close while the backup runs waits for it.
    if (m_closing) {
        // The first close event is still inside FormClose() at this moment; accepting this one
        // would close the window during the work.
        event->ignore();
        return;
    }
    // Returns when backup and statistics are through, so the window stays open until then.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfrmMain::FormClose()
{
    // Without a login there is no backup, and a further close after the first does not make a
    // second one.
    if (!m_loginAccepted || m_closed)
        return;
    // m_closed stays set for good, m_closing only while the work runs: a close during the backup
    // is ignored, a later one passes straight through.
    m_closed = true;
    m_closing = true;
    const QString root = m_context.programRoot;
    ProgramPaths::ensureFolder(ProgramPaths::below(root, QStringLiteral("Temp")));
    try {
        // Read afresh, so the backup follows the settings as they are at closing, not as they were
        // at login.
        const IniFile settings = DatabaseSettings::readSettingsFile(DatabaseSettings::settingsFile(root));
        const ClosingBackup backup =
            closingBackup(settings, root, QDate::currentDate(), FirebirdClient::administratorPassword(root));
        // The lambda holds the backup by reference, so the work has to be finished before this
        // call returns.
        runWhileWaiting([&] { runClosingBackup(backup); });
    } catch (const DbError& e) {
        // The failure goes to the standard error and to the user, and the closing carries on.
        const QString why = noClosingBackupText(e);
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
        m_context.messages.error(QStringLiteral("Yedekleme Hatası"), why);
    }
    // Stands after the catch, so it also runs when the backup failed with a DbError. The answer is
    // dropped because closing does not depend on it.
    runWhileWaiting([&] { recomputeClosingStatistics(m_context.dmod); });
    m_closing = false;
    // Written after the long work; its counterpart is the entry at the end of FormShow().
    WriteAuditLog(m_context, akSession, QStringLiteral("Programdan Çıktı..."));
}

void TfrmMain::FormDestroy()
{
    // The destructor also calls this, so the flag keeps an earlier call from ending the marker
    // twice.
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (m_runMarker)
        m_runMarker->end();
}

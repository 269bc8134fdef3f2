#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

struct AppContext;
class MenuActionRegistry;
class QAction;
class QFrame;
class QLabel;
class QToolBox;
class QToolButton;
class RunMarker;
class UserSession;

// The main window: the menu and the buttons bar that open every other window, the
// status bar, and the program's start (run marker, login) and end (closing backup).
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // The login's answer.
    struct LoginOutcome {
        bool accepted = false;
        QString userName;
    };
    // Shows the login dialog; a seam so that tests need no modal box.
    using LoginRunner = std::function<LoginOutcome()>;

    TfrmMain(AppContext& context, UserSession& session, const MenuActionRegistry& registry,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    void setLoginRunner(LoginRunner runner) { m_runLogin = std::move(runner); }

    // Handlers.
    void FormCreate();
    // The first showing: the login, then the status bar and the audit record. False when
    // no user was accepted (the program then ends).
    bool FormShow();
    void FormClose();
    void FormDestroy();
    // Every menu item and bar button: the administrator or rights check, then its action.
    void MenuItemClick(const QString& component);
    void HelpClick();

    // Enables the items that have an action (the administrator's items only for the administrator).
    void refreshMenuItems();
    // Status panel 3.
    void setActiveCompany(const QString& name);

    QAction* menuItem(const QString& component) const { return m_items.value(component); }
    QToolButton* barButton(const QString& component) const { return m_barButtons.value(component); }
    bool loginAccepted() const { return m_loginAccepted; }

    // Controls.
    QToolBox* bsSkinButtonsBar1;
    QLabel* Image1;
    QFrame* Panel1;
    QLabel* WebBrowser1;
    QLabel* bsSkinStatusPanel1;
    QLabel* bsSkinStatusPanel2;
    QLabel* bsSkinStatusPanel3;
    QLabel* bsSkinStatusPanel4;
    QLabel* bsSkinStatusPanel5;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildButtonsBar();
    void buildCentre();
    void buildStatusBar();
    LoginOutcome showLoginDialog();

    AppContext& m_context;
    UserSession& m_session;
    const MenuActionRegistry& m_registry;
    LoginRunner m_runLogin;
    std::unique_ptr<RunMarker> m_runMarker;
    QHash<QString, QAction*> m_items;
    QHash<QString, QToolButton*> m_barButtons;
    bool m_shown = false;
    bool m_loginAccepted = false;
    bool m_closing = false;
    bool m_closed = false;
    bool m_destroyed = false;
};

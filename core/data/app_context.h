#pragma once

#include <QString>

#include <functional>

class MessageService;
class TDmod;

// The logged-in user and the rights check that every window calls before it acts.
class Session {
public:
    virtual ~Session() = default;
    // The login name, at most 15 characters; empty before a login.
    virtual QString currentUserName() const = 0;
    virtual bool isAdministrator() const = 0;
    // True for the administrator or a user whose row grants the right (-1); otherwise
    // shows the rights message under "Yetki Kısıtlaması" and answers false.
    virtual bool CheckUserRight(const QString& right) = 0;
};

// What a window of the main program is given: the data module, the message service,
// the session and the program root. Windows take it in their constructor.
struct AppContext {
    TDmod& dmod;
    MessageService& messages;
    Session& session;
    QString programRoot;
    // Called after the active company changed, with its name (the main window's status bar).
    std::function<void(const QString&)> activeCompanyChanged = {};
};

#pragma once

#include "core/data/app_context.h"

// The session of the running main program: the login name and the rights check
// against the user's KULLANICI row.
class UserSession : public Session {
public:
    UserSession(TDmod& dmod, MessageService& messages, QString administratorName);

    QString currentUserName() const override { return m_userName; }
    bool isAdministrator() const override;
    bool CheckUserRight(const QString& right) override;

    // The accepted login name, cut to 15 characters.
    void setCurrentUserName(const QString& name);
    const QString& administratorName() const { return m_administratorName; }

    static constexpr int MaxUserNameLength = 15;

private:
    TDmod& m_dmod;
    MessageService& m_messages;
    QString m_administratorName;
    QString m_userName;
};

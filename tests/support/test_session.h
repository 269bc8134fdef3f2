#pragma once

#include <QSet>
#include <QStringList>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"

// A session that grants every right but the denied ones and records each check; a
// refusal shows the rights box, as the real session does.
class TestSession : public Session {
public:
    explicit TestSession(MessageService& messages) : m_messages(messages) {}

    void deny(const QString& right) { m_denied.insert(right); }
    const QStringList& checked() const { return m_checked; }

    QString currentUserName() const override { return QStringLiteral("TEST"); }
    bool isAdministrator() const override { return false; }
    bool CheckUserRight(const QString& right) override
    {
        m_checked << right;
        if (!m_denied.contains(right))
            return true;
        m_messages.error(QStringLiteral("Yetki Kısıtlaması"), QStringLiteral("Yetkiniz yok."));
        return false;
    }

private:
    MessageService& m_messages;
    QSet<QString> m_denied;
    QStringList m_checked;
};

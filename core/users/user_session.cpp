/*
 * Remembers who is logged in and answers whether that user holds a right. Nothing is cached: each
 * check for a user other than the administrator queries the row again, so a changed right counts
 * from the next check on.
 */
#include "core/users/user_session.h"

#include "core/data/data_module.h"
#include "core/data/db_error_message.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/platform/message_service.h"
#include "core/users/user_rights.h"

UserSession::UserSession(TDmod& dmod, MessageService& messages, QString administratorName)
    : m_dmod(dmod), m_messages(messages), m_administratorName(std::move(administratorName))
{
}

bool UserSession::isAdministrator() const
{
    // Without the empty test, a session with no login would match an empty administrator name.
    return !m_userName.isEmpty() && m_userName == m_administratorName;
}

void UserSession::setCurrentUserName(const QString& name)
{
    m_userName = name.left(MaxUserNameLength);
}

bool UserSession::CheckUserRight(const QString& right)
{
    if (isAdministrator())
        return true;
    try {
        // A column name cannot be bound as a parameter, so it enters the text through
        // SqlName::identifier; the user name is bound.
        const QString sql = QStringLiteral("select KAD from KULLANICI where KAD = ? and %1 = -1")
                                .arg(SqlName::identifier(right));
        if (!m_dmod.read(sql, {m_userName}).isEmpty())
            return true;
    } catch (const DbError& e) {
        // A failed query refuses the right and shows only its own error, not the refusal as well.
        const ErrorMessage shown = dbErrorMessage(e, rightsMessageCaption());
        m_messages.error(shown.caption, shown.text);
        return false;
    }
    showRightsMessage(m_messages);
    return false;
}

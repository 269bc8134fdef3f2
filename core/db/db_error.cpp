#include "core/db/db_error.h"

namespace {
// Engine error codes (isc_*) this layer tells apart.
constexpr long kUniqueKeyViolation = 335544665;
constexpr long kNoDuplicates = 335544349;
constexpr long kLockConflict = 335544345;
constexpr long kUpdateConflict = 335544451;
constexpr long kTooManyVersions = 335544677;
constexpr long kNetworkError = 335544721;
constexpr long kIoError = 335544344;
constexpr long kUnavailable = 335544375;
constexpr long kBadDatabaseFormat = 335544323;
} // namespace

DbError::DbError(const QString& message, long errorCode, QString sqlState)
    : std::runtime_error(message.toStdString()), m_message(message), m_errorCode(errorCode),
      m_sqlState(std::move(sqlState))
{
}

bool DbError::isUniqueViolation() const
{
    return m_errorCode == kUniqueKeyViolation || m_errorCode == kNoDuplicates ||
           m_sqlState == QLatin1String("23000");
}

bool DbError::isLockConflict() const
{
    return m_errorCode == kLockConflict || m_errorCode == kUpdateConflict ||
           m_sqlState == QLatin1String("40001");
}

bool DbError::isTooManyTableVersions() const
{
    return m_errorCode == kTooManyVersions ||
           m_message.contains(QLatin1String("too many versions"), Qt::CaseInsensitive);
}

bool DbError::isConnectionFailure() const
{
    return m_errorCode == kNetworkError || m_errorCode == kIoError || m_errorCode == kUnavailable ||
           m_sqlState.startsWith(QLatin1String("08"));
}

bool DbError::isNotADatabase() const
{
    return m_errorCode == kBadDatabaseFormat;
}

#include "core/db/db_error.h"

#include <algorithm>
#include <cerrno>

namespace {
// Engine error codes (isc_*) this layer tells apart.
constexpr long kUniqueKeyViolation = 335544665;
constexpr long kNoDuplicates = 335544349;
constexpr long kLockConflict = 335544345;
constexpr long kUpdateConflict = 335544451;
constexpr long kDeadlock = 335544336; // a row another transaction changed or holds
constexpr long kTooManyVersions = 335544677;
constexpr long kNetworkError = 335544721;
constexpr long kIoError = 335544344;
constexpr long kUnavailable = 335544375;
constexpr long kBadDatabaseFormat = 335544323;
constexpr long kNetworkReadError = 335544726;
constexpr long kNetworkWriteError = 335544727;
constexpr long kConnectionLost = 335544741;
constexpr long kDatabaseShutdown = 335544528;
constexpr long kConnectionShutdown = 335544856;
constexpr long kLockTimeout = 335544510; // "lock time-out on wait transaction": object in use
constexpr long kObjectInUse = 335544453;
constexpr long kWrongOds = 335544379;
// The backup and restore's own errors.
constexpr long kBackupFileNotOpened = 336330817;  // "cannot open backup file"
constexpr long kBackupDiskFull = 336331022;       // "free disk space exhausted"
constexpr long kRestoreDatabaseInUse = 336330985; // "could not drop database (database might be in use)"
constexpr long kDamagedBackup[] = {
    336330795, // unexpected record type
    336330796, // unsupported backup version
    336330797, // expected backup description record
    336330802, // unexpected end of file on backup file
    336331019, // backup file is corrupted
    336331093, // invalid metadata
    336331094, // invalid data
    336331096, // unsupported backup version
};
} // namespace

DbError::DbError(const QString& message, long errorCode, QString sqlState, QList<long> codes, int systemError)
    : std::runtime_error(message.toStdString()), m_message(message), m_errorCode(errorCode),
      m_sqlState(std::move(sqlState)), m_codes(std::move(codes)), m_systemError(systemError)
{
    if (m_errorCode != 0 && !m_codes.contains(m_errorCode))
        m_codes.prepend(m_errorCode);
}

DbError DbError::followedBy(const DbError& later) const
{
    return DbError(m_message + QStringLiteral("\n-") + later.m_message, m_errorCode, m_sqlState,
                   m_codes + later.m_codes, m_systemError != 0 ? m_systemError : later.m_systemError);
}

bool DbError::has(long code) const
{
    return m_codes.contains(code);
}

bool DbError::isUniqueViolation() const
{
    // Not by SQLSTATE: 23000 is every integrity error, a missing value or a foreign key too.
    return m_errorCode == kUniqueKeyViolation || m_errorCode == kNoDuplicates;
}

bool DbError::isLockConflict() const
{
    // Not by SQLSTATE: 40001 is also a file or table in use ("object ... is in use").
    return m_errorCode == kLockConflict || m_errorCode == kUpdateConflict || m_errorCode == kDeadlock;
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

bool DbError::isConnectionLost() const
{
    switch (m_errorCode) {
    case kNetworkError:
    case kNetworkReadError:
    case kNetworkWriteError:
    case kConnectionLost:
    case kDatabaseShutdown:
    case kConnectionShutdown:
        return true;
    default:
        return false;
    }
}

bool DbError::isNotADatabase() const
{
    return m_errorCode == kBadDatabaseFormat;
}

bool DbError::isOfAnotherVersion() const
{
    return m_errorCode == kWrongOds;
}

bool DbError::isShutDown() const
{
    return m_errorCode == kDatabaseShutdown;
}

bool DbError::isDatabaseInUse() const
{
    return m_errorCode == kLockTimeout || m_errorCode == kObjectInUse || has(kRestoreDatabaseInUse);
}

bool DbError::isOpenElsewhere() const
{
    // Not by the lock time-out alone: a row another transaction holds ends in it too.
    return has(kObjectInUse) || has(kRestoreDatabaseInUse);
}

bool DbError::isDiskFull() const
{
    return has(kBackupDiskFull) || m_systemError == ENOSPC || m_systemError == EDQUOT;
}

bool DbError::isDamagedBackup() const
{
    return std::any_of(std::begin(kDamagedBackup), std::end(kDamagedBackup),
                       [this](long c) { return has(c); });
}

bool DbError::isBackupFileUnwritable() const
{
    return has(kBackupFileNotOpened);
}

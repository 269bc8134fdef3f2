#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

// An error of the database engine, with its own text, error code and SQLSTATE, the codes of
// the errors the engine gave with it and the system's error number it named, if any.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, long errorCode = 0, QString sqlState = {}, QList<long> codes = {},
            int systemError = 0);

    QString message() const { return m_message; }
    long errorCode() const { return m_errorCode; }
    QString sqlState() const { return m_sqlState; }
    int systemError() const { return m_systemError; }
    // This error with what the engine said after it, as one text.
    DbError followedBy(const DbError& later) const;

    bool isUniqueViolation() const;
    // A row that another transaction changed since this one began, or still holds.
    bool isLockConflict() const;
    // The engine refuses a table change after too many format versions of the table.
    bool isTooManyTableVersions() const;
    bool isConnectionFailure() const;
    // The attachment is gone: the network or the server failed, or the database or the
    // connection was shut down.
    bool isConnectionLost() const;
    // The file exists but is no database of this engine.
    bool isNotADatabase() const;
    // A database of another engine version (its on-disk structure), which this one cannot open.
    bool isOfAnotherVersion() const;
    // The database is shut down: no one may attach.
    bool isShutDown() const;
    // Another attachment (or a service still ending) holds the database: a drop or an
    // exclusive use may go through a moment later.
    bool isDatabaseInUse() const;
    // Another program has the database open, so it may not be replaced or dropped now.
    bool isOpenElsewhere() const;
    // The disk (or the user's quota) is full.
    bool isDiskFull() const;
    // A restore found no backup, or a damaged one, in the file.
    bool isDamagedBackup() const;
    // The backup could not open the file it was to write.
    bool isBackupFileUnwritable() const;

private:
    bool has(long code) const;

    QString m_message;
    long m_errorCode;
    QString m_sqlState;
    QList<long> m_codes;
    int m_systemError;
};

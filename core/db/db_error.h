#pragma once

#include <QString>

#include <stdexcept>

// An error of the database engine, with its own text, error code and SQLSTATE.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, long errorCode = 0, QString sqlState = {});

    QString message() const { return m_message; }
    long errorCode() const { return m_errorCode; }
    QString sqlState() const { return m_sqlState; }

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

private:
    QString m_message;
    long m_errorCode;
    QString m_sqlState;
};

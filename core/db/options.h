#pragma once

#include <QString>

// Settings of a connection, a new database and a transaction, as small value
// classes with chained setters; parameter_blocks.cpp turns them into the engine's blocks.

class ConnectOptions {
public:
    ConnectOptions& user(QString v)
    {
        m_user = std::move(v);
        return *this;
    }
    ConnectOptions& password(QString v)
    {
        m_password = std::move(v);
        return *this;
    }
    ConnectOptions& charSet(QString v)
    {
        m_charSet = std::move(v);
        return *this;
    }
    // Statements of this connection are prepared in this dialect.
    ConnectOptions& dialect(unsigned v)
    {
        m_dialect = v;
        return *this;
    }
    // Pages the attachment keeps in its cache; 0 leaves the engine's default (in the embedded
    // engine's Classic mode a mere 256).
    ConnectOptions& pageBuffers(int v)
    {
        m_pageBuffers = v;
        return *this;
    }

    const QString& user() const { return m_user; }
    const QString& password() const { return m_password; }
    const QString& charSet() const { return m_charSet; }
    unsigned dialect() const { return m_dialect; }
    int pageBuffers() const { return m_pageBuffers; }

private:
    QString m_user = QStringLiteral("SYSDBA");
    QString m_password;
    QString m_charSet = QStringLiteral("UTF8");
    unsigned m_dialect = 1;
    int m_pageBuffers = 0;
};

class CreateOptions {
public:
    CreateOptions& pageSize(int v)
    {
        m_pageSize = v;
        return *this;
    }
    CreateOptions& databaseCharSet(QString v)
    {
        m_databaseCharSet = std::move(v);
        return *this;
    }

    int pageSize() const { return m_pageSize; }
    const QString& databaseCharSet() const { return m_databaseCharSet; }

private:
    int m_pageSize = 4096;
    QString m_databaseCharSet = QStringLiteral("WIN1254");
};

class TransactionOptions {
public:
    enum class Isolation { ReadCommitted, Snapshot };

    // Lists: reads what is committed, never blocks writers.
    static TransactionOptions readOnly()
    {
        return TransactionOptions().isolation(Isolation::ReadCommitted).readOnly(true);
    }
    // A user action that writes: sees what is committed, waits a little for a row another workstation holds.
    static TransactionOptions write() { return TransactionOptions(); }
    // Runs and imports: one consistent view for the whole run.
    static TransactionOptions snapshot() { return TransactionOptions().isolation(Isolation::Snapshot); }

    TransactionOptions& isolation(Isolation v)
    {
        m_isolation = v;
        return *this;
    }
    TransactionOptions& readOnly(bool v)
    {
        m_readOnly = v;
        return *this;
    }
    // Seconds to wait for a locked row; 0 fails at once.
    TransactionOptions& lockTimeout(int seconds)
    {
        m_lockTimeout = seconds;
        return *this;
    }

    Isolation isolation() const { return m_isolation; }
    bool isReadOnly() const { return m_readOnly; }
    int lockTimeout() const { return m_lockTimeout; }

private:
    Isolation m_isolation = Isolation::ReadCommitted;
    bool m_readOnly = false;
    int m_lockTimeout = 10;
};

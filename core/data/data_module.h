#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <type_traits>

#include "core/db/options.h"
#include "core/db/transaction.h"

class Database;
class ResultSet;

// The data module of the main program: it owns the one connection, and every window
// reaches the database through it. Reads start from what is committed; every user
// action that writes runs in one transaction, committed once and rolled back on error.
class TDmod {
public:
    TDmod();
    ~TDmod();
    TDmod(const TDmod&) = delete;
    TDmod& operator=(const TDmod&) = delete;

    // The page cache of the program's connection (32 MB of 4 KB pages) unless the options
    // give one: the engine's own 256 pages make every page of a long list, and every page
    // a delete of many rows leaves for clean-up, go to the disk again and again; twice as
    // many lists and deletes no faster and only add to what a report must share memory with.
    static constexpr int kPageBuffers = 8192;

    // Opens the connection (closing an open one first); throws DbError.
    void connect(const QString& connectionString, const ConnectOptions& options);
    void disconnect();
    bool isConnected() const { return m_database != nullptr; }
    // Throws DbError when there is no connection.
    Database& database();
    QString connectionString() const;
    // Another attachment to the open database with the same login, for work on another
    // thread: an attachment serves one thread at a time. Throws DbError.
    std::unique_ptr<Database> attachAgain() const;

    // The read sequence: rows as committed now, fetched in a read-only transaction.
    ResultSet read(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or a null QVariant.
    QVariant readValue(const QString& sql, const QVariantList& params = {});

    // One statement that changes data, committed on its own.
    void RunStatement(const QString& sql, const QVariantList& params = {});

    // One user action: runs action(transaction) and commits once; any exception rolls
    // everything back and goes on to the caller.
    template <typename Action>
    auto runAction(Action&& action, const TransactionOptions& options = TransactionOptions::write())
    {
        Transaction transaction(database(), options);
        if constexpr (std::is_void_v<decltype(action(transaction))>) {
            action(transaction);
            transaction.commit();
        } else {
            auto result = action(transaction);
            transaction.commit();
            return result;
        }
    }

    // Column changes of one action, committed together after the last statement. A table
    // the engine refuses to change again (too many changes since the last restore) gives
    // a Turkish message that advises a backup and restore.
    void runSchemaChanges(const QStringList& statements);
    // Column changes and row changes of one action, committed once: a failure anywhere,
    // the commit too, leaves both as they were. Gives the same advice as runSchemaChanges.
    void runSchemaAction(const std::function<void(Transaction&)>& action);

    // The shared timesheet transaction: the daily run and the working-hour and plan
    // windows write in it and commit it once per action.
    Transaction& PuantajBilgiIslemt();
    void commitPuantajBilgi();
    void rollbackPuantajBilgi();

private:
    std::unique_ptr<Database> m_database;
    ConnectOptions m_login;
    std::unique_ptr<Transaction> m_puantajBilgi;
};

// The largest key of the table plus one (1 for an empty table), read inside the
// writing transaction. Table and column are names of the program.
qint64 NextKeyValue(Transaction& transaction, const QString& table, const QString& column);

// True when the table has the column (names compared in capitals).
bool columnExists(Transaction& transaction, const QString& table, const QString& column);

// Every decimal separator of the locale becomes "."; nothing else changes.
QString SqlNumberText(const QString& text);

// The message for a table that has had too many changes.
QString tooManyTableChangesMessage();

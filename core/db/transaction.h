#pragma once

#include "core/db/options.h"

namespace Firebird {
class ITransaction;
}
class Database;

// A transaction on one attachment; started once constructed. Left without commit()
// it rolls back when destroyed (never throwing). The Database must outlive it.
class Transaction {
public:
    explicit Transaction(Database& database, const TransactionOptions& options = TransactionOptions::write());
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_transaction != nullptr; }

    Database& database() const { return *m_database; }
    Firebird::ITransaction* handle() const { return m_transaction; }

private:
    Database* m_database;
    Firebird::ITransaction* m_transaction = nullptr;
};

#pragma once

#include <QString>

#include "core/db/options.h"

namespace Firebird {
class IAttachment;
}

// One attachment to a database: a local file through the embedded engine, or
// "host:path" through a server. Attached once constructed; detached when destroyed.
// Every Transaction and Statement made on it must be gone before it is.
class Database {
public:
    Database(const QString& connectionString, const ConnectOptions& options);
    // Creates a new database file (SQL dialect 1) and stays attached to it.
    static Database create(const QString& path, const ConnectOptions& options,
                           const CreateOptions& create = {});

    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Deletes the database file; the engine refuses while another attachment holds it.
    // The object is detached afterwards.
    void drop();

    const QString& connectionString() const { return m_connectionString; }
    unsigned dialect() const { return m_dialect; }
    Firebird::IAttachment* handle() const { return m_attachment; }

private:
    Database(Firebird::IAttachment* attachment, QString connectionString, unsigned dialect);
    void detach() noexcept;

    Firebird::IAttachment* m_attachment = nullptr;
    QString m_connectionString;
    unsigned m_dialect = 1;
};

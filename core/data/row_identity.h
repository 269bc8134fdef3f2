#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/db/statement.h"

class Database;
class Transaction;

// Which row of its table a list row is: the row's RDB$DB_KEY and its RDB$RECORD_VERSION, the
// number of the transaction that made the version listed. A row changed or deleted since, or
// another row in its slot, no longer has both: every later version comes from a transaction
// that had not committed when the list was read.
struct RowIdentity {
    quint64 key = 0;
    qint64 version = 0;
    bool operator==(const RowIdentity&) const = default;
};

// The identity a row carries in its last two values (key, version). Throws DbError when it
// carries none.
RowIdentity identityOf(const QVariantList& row);
QByteArray keyBytes(quint64 key);
// "<key column> in (?, ?, ...)" with `count` marks.
QString keysIn(const QString& keyColumn, int count);

// Deletes the rows of the identities from the table (a name of the program), each only while
// it is the version listed.
void deleteByIdentity(Transaction& transaction, const QString& table,
                      std::span<const RowIdentity> identities);

// One statement whose only parameters are the keys of a chunk of identities and whose rows end
// with the key and version of the list's table; the rows of each identity of a chunk, read at
// once, those of a row no longer as listed left out.
//
//   IdentityChunks byKeys(t, rowsFrom + " where " + keysIn("G.RDB$DB_KEY", IdentityChunks::kRows));
//   const std::vector<QList<QVariantList>> rows = byKeys.read(identities);
class IdentityChunks {
public:
    static constexpr int kRows = 256;

    // Prepares the statement; its keys are kRows marks. The Transaction must outlive this.
    IdentityChunks(Transaction& transaction, const QString& text);
    // Column names, the key and version last.
    QStringList columns() const { return m_statement.columnNames(); }
    // For each of up to kRows identities its rows in the statement's order, key and version
    // kept; none for a row that is gone or changed.
    std::vector<QList<QVariantList>> read(std::span<const RowIdentity> identities);

private:
    Statement m_statement;
};

// The rows of a statement for a list's identities, chunk by chunk in list order, in a
// read-committed read-only transaction of its own (which holds back no garbage collection): a
// list's report once the list let go of its snapshot. `statementOf` makes the statement of
// a condition on the keys (IdentityChunks); the rows come without key and version. The
// Database must outlive the reader; rows are read on whichever thread asks for them.
class ListedRowsReader {
public:
    using StatementOf = std::function<QString(Transaction& transaction, const QString& keys)>;

    // Throws DbError.
    ListedRowsReader(Database& database, std::vector<RowIdentity> identities, const QString& keyColumn,
                     const StatementOf& statementOf);
    ~ListedRowsReader();
    ListedRowsReader(const ListedRowsReader&) = delete;
    ListedRowsReader& operator=(const ListedRowsReader&) = delete;

    QStringList columns() const;
    // The next row; false after the last.
    bool next(QVariantList& row);

private:
    struct State;
    std::unique_ptr<State> d;
};

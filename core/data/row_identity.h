#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <span>
#include <vector>

#include "core/db/statement.h"

class Database;
class RowIdentities;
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

// Rows read by a chunk of keys come from one statement with one parameter, the chunk's keys one
// after the other (8 bytes each, up to IdentityChunks::kRows): the statement begins with
// listedKeysWith(), which makes them the table LISTED_KEYS (DBK); its from clause begins with
// that table and its condition finds each row of the list's table by its key, one lookup a key.
//
//   byListedKeys("select G.SIRA, ..., G.RDB$DB_KEY, G.RDB$RECORD_VERSION", " from GIRCIK G ...",
//   "G.RDB$DB_KEY")
QString listedKeysWith();
// " from GIRCIK G left join ..." with LISTED_KEYS in front. Throws DbError for a text that is no
// from clause.
QString listedKeysFrom(const QString& from);
// "<key column> = LISTED_KEYS.DBK".
QString listedKeyCondition(const QString& keyColumn);
// The columns of the tables of a chunk of keys, in one statement.
QString byListedKeys(const QString& columns, const QString& from, const QString& keyColumn);

// A statement of a chunk of keys (byListedKeys) whose rows end with the key and version of the
// list's table: the rows of each identity of a chunk, read at once, those of a row no longer as
// listed left out.
//
//   IdentityChunks byKeys(t, byListedKeys(columns, from, "G.RDB$DB_KEY"));
//   const std::vector<QList<QVariantList>> rows = byKeys.read(identities);
class IdentityChunks {
public:
    static constexpr int kRows = 256;

    // Prepares the statement. The Transaction must outlive this.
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
// list's report once the list let go of its snapshot. `text` is the statement of a chunk of
// keys (IdentityChunks, byListedKeys); the rows come without key and version.
// The Database must outlive the reader; rows are read on whichever thread asks for them.
class ListedRowsReader {
public:
    // Throws DbError.
    ListedRowsReader(Database& database, std::shared_ptr<const RowIdentities> identities,
                     const QString& text);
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

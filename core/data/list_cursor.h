#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/row_identities.h"
#include "core/data/row_identity.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

class Database;

// A long list read as it is shown, from one snapshot of the database taken when the list is
// made: pages read later, rows read again, the list's report and the rows its actions act on
// are the rows the list showed, whatever other workstations commit meanwhile. Each row carries
// its identity last (RowIdentity): the RDB$DB_KEY and RDB$RECORD_VERSION of the row of the table
// the list is made of.
//
// A snapshot held open keeps the engine from collecting every version made after it, in the
// whole database: a list left alone lets go of it (letGo) once it has read every row's
// identity. From then on a row is read again by its key in a short read-committed transaction
// and is the listed row only while its version is the one listed; the list's actions act on
// the identities.
//
//   ListQuery query;
//   query.rows = "select G.SIRA, ..., G.RDB$DB_KEY, G.RDB$RECORD_VERSION from GIRCIK G ... where ...";
//   query.values = where.values;
//   query.columns = "select G.SIRA, ..., G.RDB$DB_KEY, G.RDB$RECORD_VERSION";
//   query.from = " from GIRCIK G left join ...";
//   query.keyColumn = "G.RDB$DB_KEY";
//   ListCursor list(dmod.database(), query);
//   const QList<QVariantList> page = list.next(256);
//   const QList<QVariantList> again = list.rowsAt(0, 256);
//   Statement report(list.transaction(), reportText); // while list.holdsSnapshot()
// The statement of one group of a list read group by group, and its values.
struct GroupStatement {
    QString text;
    QVariantList values;
};

// A list whose order only a sort of every row would give (by a name) is read group by group:
// each group's rows are sorted apart, so the first rows come at once however long the list.
class ListGroups {
public:
    virtual ~ListGroups() = default;
    // The statement of the next group's rows in list order, each row with its key last; none
    // after the last group. Runs in the list's snapshot.
    virtual std::optional<GroupStatement> next(Transaction& snapshot) = 0;
};

struct ListQuery {
    // The rows in list order, the key and version last.
    QString rows;
    QVariantList values;
    // The columns of `rows` and their tables, the list's table first: rows read again by their
    // keys (byListedKeys).
    QString columns;
    QString from;
    // The key column of the list's table, "G.RDB$DB_KEY".
    QString keyColumn;
    // Optional: the rows group by group instead of `rows`.
    std::shared_ptr<ListGroups> groups;
};

class ListCursor {
public:
    // Takes the snapshot and opens the rows. The Database must outlive the cursor.
    ListCursor(Database& database, ListQuery query);
    ~ListCursor();
    ListCursor(const ListCursor&) = delete;
    ListCursor& operator=(const ListCursor&) = delete;

    // Up to `count` further rows in list order; fewer once the list ends.
    QList<QVariantList> next(int count);
    // Reads on up to `count` rows keeping only their identities; answers how many came.
    int readIdentities(int count);
    bool atEnd() const { return m_atEnd; }
    // The identities of the rows read so far, in list order.
    const RowIdentities& identities() const { return *m_identities; }
    // The same for a reader that may outlive the list (a report on its own thread).
    std::shared_ptr<const RowIdentities> sharedIdentities() const { return m_identities; }
    int rowsRead() const { return int(m_identities->size()); }
    // The names of the rows' columns, a repeated name numbered (AD, AD1, ...); key and version
    // last.
    QStringList columns();
    // The rows read so far from `first` on, up to `count` of them, by their keys in one
    // statement; an empty row for one no longer as listed.
    QList<QVariantList> rowsAt(int first, int count);

    const ListQuery& query() const { return m_query; }
    Database& database() const { return m_database; }

    bool holdsSnapshot() const { return m_transaction.isActive(); }
    // While it lives the snapshot is not let go: a statement that runs in it is still in use.
    std::shared_ptr<void> keepSnapshot() { return m_keep; }
    // Commits the snapshot once every row's identity is read and nothing keeps it; answers
    // whether it is let go.
    bool letGo();
    // The snapshot, for the statements that must see what the list showed; only while held.
    Transaction& transaction();

private:
    bool openNextGroup();
    QString byKeysText() const;
    // The next row of the list; false at its end.
    bool fetch();

    Database& m_database;
    ListQuery m_query;
    Transaction m_transaction;
    Statement* m_rows = nullptr;
    std::map<QString, std::unique_ptr<Statement>> m_prepared; // by text: each prepared once
    std::unique_ptr<IdentityChunks> m_byKeys;                 // in the snapshot
    std::shared_ptr<RowIdentities> m_identities = std::make_shared<RowIdentities>();
    std::shared_ptr<void> m_keep = std::make_shared<char>();
    bool m_atEnd = false;
};

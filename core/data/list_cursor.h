#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>

#include "core/db/statement.h"
#include "core/db/transaction.h"

class Database;

// A long list read as it is shown, from one snapshot of the database taken when the list is
// made: pages read later, rows read again, the list's report and the rows its actions act on
// are the rows the list showed, whatever other workstations commit meanwhile. Each row carries
// its key last: the RDB$DB_KEY of the row of the table the list is made of.
//
//   ListQuery query;
//   query.rows = "select G.SIRA, ..., G.RDB$DB_KEY from GIRCIK G ... where ... order by ...";
//   query.values = where.values;
//   query.rowByKey = "select G.SIRA, ..., G.RDB$DB_KEY from GIRCIK G ... where G.RDB$DB_KEY = ?";
//   ListCursor list(dmod.database(), query);
//   const QList<QVariantList> page = list.next(256);
//   const QVariantList again = list.rowByKey(page.first().last().toByteArray());
//   Statement report(list.transaction(), reportText);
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
    // The rows in list order, the key last.
    QString rows;
    QVariantList values;
    // One row by its key (one "?"), with the columns of `rows`.
    QString rowByKey;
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
    bool atEnd() const { return m_atEnd; }
    // The names of the rows' columns, a repeated name numbered (AD, AD1, ...); the key last.
    QStringList columns();
    // The row of the key as the snapshot holds it; empty when it holds none.
    QVariantList rowByKey(const QByteArray& key);

    // The snapshot, for the statements that must see what the list showed.
    Transaction& transaction() { return m_transaction; }

private:
    bool openNextGroup();

    ListQuery m_query;
    Transaction m_transaction;
    Statement* m_rows = nullptr;
    std::map<QString, std::unique_ptr<Statement>> m_prepared; // by text: each prepared once
    std::unique_ptr<Statement> m_byKey;
    bool m_atEnd = false;
};

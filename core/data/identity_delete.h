#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "core/data/row_identities.h"
#include "core/data/row_identity.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

class Database;

// Many listed rows deleted by their identities in steps, so that a window can show the progress
// between them and stop: every chunk in one transaction of its own, the rows gone only with the
// commit after the last chunk; destroyed before that, it rolls every chunk back. A row goes only
// while it is the version listed.
//
// Once committed, and once nothing keeps a snapshot older than the delete (such as the list's
// own), the rows deleted are visited again by their keys, a chunk a step, in the order of their
// cards: the engine then removes their old versions and index entries index page after index
// page, where the next read along a list's date index would do it day by day, reading each
// person's pages of the card indexes again for every day (over a server at its default page
// cache, three times as long), all within one statement.
//
//   IdentityDelete remove(dmod.database(), {"GIRCIK", "PKNO"}, identities);
//   while (remove.deleteNext())
//       if (stopped())
//           return; // nothing deleted
//   remove.commit();
//   list.reset(); // its snapshot goes
//   while (remove.cleanUpNext()) ...
class IdentityDelete {
public:
    static constexpr int kChunk = IdentityChunks::kRows;

    // The Database must outlive this. Throws DbError.
    IdentityDelete(Database& database, const SqlName::TableColumn& card,
                   std::shared_ptr<const RowIdentities> identities);
    ~IdentityDelete();
    IdentityDelete(const IdentityDelete&) = delete;
    IdentityDelete& operator=(const IdentityDelete&) = delete;

    int total() const { return int(m_identities->size()); }
    // Identities handled so far, and of them the rows deleted (those still as listed).
    int tried() const { return int(m_tried); }
    int deleted() const { return m_deletedRows; }
    // Deletes the next chunk; answers whether another remains.
    bool deleteNext();
    // Commits the rows deleted; every chunk must be deleted.
    void commit();
    bool committed() const { return m_committed; }
    // After the commit: visits the next chunk of the rows deleted; answers whether another
    // remains.
    bool cleanUpNext();
    int cleanedUp() const { return int(m_cleanedUp); }

private:
    struct Deleted {
        quint32 card = 0; // in m_cards
        quint64 key = 0;
    };

    Database& m_database;
    QString m_table;
    std::shared_ptr<const RowIdentities> m_identities;
    std::optional<Transaction> m_transaction;
    std::unique_ptr<Statement> m_delete;
    size_t m_tried = 0;
    int m_deletedRows = 0;
    bool m_committed = false;
    std::vector<Deleted> m_deleted;
    QStringList m_cards;
    QHash<QString, quint32> m_cardNumbers;
    std::optional<Transaction> m_visiting;
    std::unique_ptr<Statement> m_visit;
    size_t m_cleanedUp = 0;
    bool m_cleanUpDone = false;
};

#pragma once

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

#include "core/data/row_identity.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

class Database;
class ListCursor;

// Statements over the rows a list shows, such as its report's: they run in the list's
// snapshot, so they see the rows the list showed whatever was committed since; the snapshot is
// kept as long as they live. A list that let go of its snapshot is read by its rows' identities
// instead (byIdentity, openListed). Without a list (no cursor) they are prepared in a read-only
// transaction of their own and not run: a report gets their columns and no row. The statements
// live as long as this.
//
//   ListSnapshotStatements listed(dmod.database(), DBGrid1->cursor());
//   const ReportDataset rows = listed.byIdentity()
//       ? datasetOf(listed.openListed(statementByKeys()))
//       : reportDatasetOf(listed.open(text, where.values));
class ListSnapshotStatements {
public:
    // Throws DbError.
    ListSnapshotStatements(Database& database, ListCursor* listed);
    ~ListSnapshotStatements();
    ListSnapshotStatements(const ListSnapshotStatements&) = delete;
    ListSnapshotStatements& operator=(const ListSnapshotStatements&) = delete;

    bool listed() const { return m_listed; }
    // Whether the list let go of its snapshot: its rows are then read by their identities.
    bool byIdentity() const { return m_byIdentity; }
    // The list's snapshot, or the read-only transaction without a list or once let go.
    Transaction& transaction() { return *m_transaction; }
    // The statement prepared, and run with the values when a list holding its snapshot is shown.
    Statement& open(const QString& text, const QVariantList& values);
    // The rows of the statement of a chunk of the listed rows' keys
    // (ListedRowsReader), in list order, those changed since they were listed left out. Only
    // byIdentity().
    ListedRowsReader& openListed(const QString& text);

private:
    Database& m_database;
    ListCursor* m_cursor = nullptr;
    std::optional<Transaction> m_own;
    Transaction* m_transaction = nullptr;
    bool m_listed = false;
    bool m_byIdentity = false;
    std::shared_ptr<void> m_keep;
    std::vector<std::unique_ptr<Statement>> m_statements;
    std::vector<std::unique_ptr<ListedRowsReader>> m_readers;
};

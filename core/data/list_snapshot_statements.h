#pragma once

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

#include "core/db/statement.h"
#include "core/db/transaction.h"

class Database;
class ListCursor;

// Statements over the rows a list shows, such as its report's: they run in the list's
// snapshot, so they see the rows the list showed whatever was committed since. Without a
// list (no cursor) they are prepared in a read-only transaction of their own and not run: a
// report gets their columns and no row. The statements live as long as this.
//
//   ListSnapshotStatements listed(dmod.database(), DBGrid1->cursor());
//   const ReportDataset rows = reportDatasetOf(listed.open(text, where.values));
class ListSnapshotStatements {
public:
    // Throws DbError.
    ListSnapshotStatements(Database& database, ListCursor* listed);
    ListSnapshotStatements(const ListSnapshotStatements&) = delete;
    ListSnapshotStatements& operator=(const ListSnapshotStatements&) = delete;

    bool listed() const { return m_listed; }
    // The list's snapshot, or the read-only transaction without a list.
    Transaction& transaction() { return *m_transaction; }
    // The statement prepared, and run with the values when a list is shown.
    Statement& open(const QString& text, const QVariantList& values);

private:
    std::optional<Transaction> m_own;
    Transaction* m_transaction = nullptr;
    bool m_listed = false;
    std::vector<std::unique_ptr<Statement>> m_statements;
};

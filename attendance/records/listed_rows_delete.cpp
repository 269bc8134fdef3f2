/*
 * Deletes the rows of a list as a small state machine that its caller drives. step() moves from
 * reading identities through deleting to Committing and waits there; commit() alone leads on,
 * after which step() runs the clean-up to Done. The progress numbers change source with the stage:
 * m_read while reading, m_delete afterwards.
 */
#include "attendance/records/listed_rows_delete.h"

#include "core/data/data_module.h"
#include "core/data/list_cursor.h"
#include "core/db/db_error.h"

namespace EntryExitList {

ListedRowsDelete::ListedRowsDelete(TDmod& dmod, ListCursor& list, const Listing& listing)
    : m_dmod(dmod), m_list(list)
{
    if (!list.holdsSnapshot()) {
        startDeleting();
        return;
    }
    // Every listed row's identity as the snapshot holds it, none read into the window; read before
    // the deletes start, so that they are one short action.
    m_keep = list.keepSnapshot();
    Transaction& listed = list.transaction();
    // The order clause is left empty, since the order of the rows does not matter for deleting
    // them.
    const GroupStatement selection =
        listedRows(listed, listing, QStringLiteral("select G.RDB$DB_KEY, G.RDB$RECORD_VERSION"), QString());
    m_keys = std::make_unique<Statement>(listed, selection.text);
    m_keys->bindAll(selection.values);
    m_keys->execute();
}

ListedRowsDelete::~ListedRowsDelete() = default;

int ListedRowsDelete::done() const
{
    // m_delete is empty while reading, so that stage must not touch it.
    switch (m_stage) {
    case Stage::Reading:
        return int(m_read->size());
    case Stage::Deleting:
    case Stage::Committing:
    case Stage::Deleted:
        return m_delete->tried();
    case Stage::CleaningUp:
    case Stage::Done:
        return m_delete->cleanedUp();
    }
    return 0;
}

int ListedRowsDelete::total() const
{
    switch (m_stage) {
    case Stage::Reading:
        return 0;
    case Stage::Deleting:
    case Stage::Committing:
        return m_delete->total();
    case Stage::Deleted:
    case Stage::CleaningUp:
    case Stage::Done:
        return m_delete->deleted();
    }
    return 0;
}

void ListedRowsDelete::startDeleting()
{
    m_delete.emplace(m_dmod.database(),
                     SqlName::TableColumn(QStringLiteral("GIRCIK"), QStringLiteral("PKNO")),
                     m_list.holdsSnapshot() ? m_read : m_list.sharedIdentities());
    m_stage = Stage::Deleting;
}

void ListedRowsDelete::step()
{
    switch (m_stage) {
    case Stage::Reading:
        // With 10,000 rows, two steps read 4,096 each; the third reads 1,808, finds no more and
        // starts the deleting. An empty selection gets there in its first step.
        for (int n = 0; n < kReadSlice; ++n) {
            if (!m_keys->fetch()) {
                // The snapshot may go once its statement has.
                m_keys.reset();
                m_keep.reset();
                startDeleting();
                return;
            }
            m_read->append(identityOf(m_keys->row()));
        }
        return;
    case Stage::Deleting:
        // A false result means no chunk is left; the stage then waits for commit().
        if (!m_delete->deleteNext())
            m_stage = Stage::Committing;
        return;
    case Stage::Committing:
        return;
    case Stage::Deleted:
    case Stage::CleaningUp:
        m_stage = m_delete->cleanUpNext() ? Stage::CleaningUp : Stage::Done;
        return;
    case Stage::Done:
        return;
    }
}

void ListedRowsDelete::commit()
{
    // Committing earlier would keep a partial delete, so it is refused.
    if (m_stage != Stage::Committing)
        throw DbError(QStringLiteral("The listed rows are not deleted yet."));
    m_delete->commit();
    m_stage = Stage::Deleted;
}

} // namespace EntryExitList

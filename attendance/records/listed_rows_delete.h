#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "attendance/records/entry_exit_list.h"
#include "core/data/identity_delete.h"

class TDmod;

namespace EntryExitList {

// "Listedekileri Sil" in steps, between which a window lets its event loop run: the rows the list
// showed, none of them read into the window, deleted in one transaction.
//
// 1. Reading: while the list holds its snapshot, the identities of its rows as the snapshot holds
//    them, a slice a step (the snapshot kept meanwhile); once it let go, the identities it read.
// 2. Deleting: a chunk a step (IdentityDelete).
// 3. Committing: every chunk deleted, commit() commits them (it may run on another thread while
//    nothing else uses the database). Destroyed before that, it deletes nothing.
// 4. Deleted: the caller lets the list's snapshot go, then
// 5. CleaningUp: the rows deleted visited a chunk a step, so that the engine cleans them up
//    (IdentityDelete) rather than the next read of the list.
//
//   ListedRowsDelete remove(dmod, list, listing);
//   while (remove.stage() < ListedRowsDelete::Stage::Committing)
//       remove.step();
//   remove.commit();
class ListedRowsDelete {
public:
    enum class Stage { Reading, Deleting, Committing, Deleted, CleaningUp, Done };
    static constexpr int kReadSlice = 4096;

    // The list must outlive the reading. Throws DbError.
    ListedRowsDelete(TDmod& dmod, ListCursor& list, const Listing& listing);
    ~ListedRowsDelete();
    ListedRowsDelete(const ListedRowsDelete&) = delete;
    ListedRowsDelete& operator=(const ListedRowsDelete&) = delete;

    Stage stage() const { return m_stage; }
    // What the stage has done, of total() (0 while reading: not known yet). Once deleted, the
    // total is that of the clean-up to come: the rows deleted.
    int done() const;
    int total() const;
    // Rows deleted so far.
    int deleted() const { return m_delete ? m_delete->deleted() : 0; }
    // One step of the stage; once Deleted, the step after it starts the clean-up. Throws DbError.
    void step();
    // Commits the rows deleted once every chunk is: the stage is then Deleted. Throws DbError.
    void commit();

private:
    void startDeleting();

    TDmod& m_dmod;
    ListCursor& m_list;
    Stage m_stage = Stage::Reading;
    std::shared_ptr<void> m_keep; // the list's snapshot while its identities are read
    std::unique_ptr<Statement> m_keys;
    std::shared_ptr<RowIdentities> m_read = std::make_shared<RowIdentities>();
    std::optional<IdentityDelete> m_delete;
};

} // namespace EntryExitList

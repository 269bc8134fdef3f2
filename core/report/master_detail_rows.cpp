#include "core/report/master_detail_rows.h"

#include <deque>
#include <limits>
#include <memory>
#include <mutex>

namespace {

// The detail rows made from master rows the detail has not reached yet. The master's source runs
// under the master dataset's lock, the detail's under its own and then the master's: this lock is
// taken last and held only for the queue.
struct Pending {
    std::mutex mutex;
    std::deque<QVariantList> rows;
    qsizetype masterRead = 0;
};

} // namespace

MasterAndDetail masterWithDetail(QStringList masterColumns, ReportDataset::RowSource source,
                                 QStringList detailColumns, DetailRowsOf detailRowsOf,
                                 qint64 expectedMasterRows)
{
    auto pending = std::make_shared<Pending>();
    MasterAndDetail out;
    out.master = ReportDataset::fromSource(
        std::move(masterColumns),
        [pending, source = std::move(source), detailRowsOf = std::move(detailRowsOf)](QVariantList& row) {
            if (!source(row))
                return false;
            QList<QVariantList> detail;
            detailRowsOf(row, detail);
            const std::lock_guard lock(pending->mutex);
            pending->rows.insert(pending->rows.end(), std::make_move_iterator(detail.begin()),
                                 std::make_move_iterator(detail.end()));
            ++pending->masterRead;
            return true;
        },
        expectedMasterRows);
    // The detail holds the master's rows, not the other way round.
    out.detail = ReportDataset::fromSource(
        std::move(detailColumns), [pending, master = out.master](QVariantList& row) {
            for (;;) {
                qsizetype next = 0;
                {
                    const std::lock_guard lock(pending->mutex);
                    if (!pending->rows.empty()) {
                        row = std::move(pending->rows.front());
                        pending->rows.pop_front();
                        return true;
                    }
                    next = pending->masterRead;
                }
                // One more master row, and its detail rows with it; none after the last.
                if (next > std::numeric_limits<int>::max() || !master.hasRow(int(next)))
                    return false;
            }
        });
    return out;
}

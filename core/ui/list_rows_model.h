#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/data/list_rows.h"
#include "core/platform/freed_memory.h"
#include "core/ui/qt_message_service.h"
#include "core/ui/row_columns_model.h"
#include "core/ui/window_parts.h"

// A long list for a grid: the rows of a ListCursor, fetched a page at a time as the grid
// scrolls (canFetchMore/fetchMore), each shown as a plain row struct made from its values.
// Windows read rows as structs, never a column by its name. A read that fails is shown through
// the message service (runReported) and the list stops reading.
//
// A list left alone for the idle time lets go of its snapshot: it reads the rest of its rows'
// identities a slice at a time through the event loop, then commits the snapshot (ListCursor).
// Reading rows, and the view scrolled (markUsed), is a use; painting rows held is none. From
// the let-go on, a page shows as it is read back by its keys: the pages held are dropped.
//
//   ListRowsModel<Row> model(rowOf, {{"Kart No", [](const Row& r) { return r.cardNo; }}});
//   model.setCursor(std::make_unique<ListCursor>(dmod.database(), query));
//   if (const std::optional<Row> row = model.rowAt(grid->currentSourceRow())) ...
template <typename Row> class ListRowsModel : public RowColumnsModel<Row> {
public:
    using Column = typename RowColumnsModel<Row>::Column;
    using RowOf = std::function<Row(const QVariantList&)>;
    // Runs the model's reads; answers whether they went through (a window shows the error).
    using Runner = std::function<bool(const std::function<void()>&)>;
    // The time the idle time is measured by.
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr std::chrono::milliseconds kIdleTime = std::chrono::minutes(3);

    explicit ListRowsModel(QObject* parent = nullptr) : RowColumnsModel<Row>({}, parent)
    {
        m_idle.setSingleShot(true);
        QObject::connect(&m_idle, &QTimer::timeout, this, [this] { checkIdle(); });
    }

    void setRowOf(RowOf rowOf) { m_rowOf = std::move(rowOf); }
    // Runs the model's reads instead of the message service.
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    // Where a failed read is shown, under the caption; a Qt box without a parent until set.
    void setMessages(MessageService& messages, const QString& caption)
    {
        m_messages = &messages;
        m_caption = caption;
    }
    // How long a list stays unused before it lets go of its snapshot.
    void setIdleTime(std::chrono::milliseconds idle)
    {
        m_idleTime = idle;
        if (m_idle.isActive())
            m_idle.start(0);
    }
    // The steady clock unless set (a test sets its own).
    void setClock(Clock clock)
    {
        m_clock = std::move(clock);
        m_lastUse = now();
    }
    // A use of the list that reads no row: the view scrolled, its current row moved.
    void markUsed() const { m_lastUse = now(); }
    // Reads the rest of the identities now and lets go of the snapshot; answers whether it is
    // let go (not while a statement keeps it).
    bool letGoNow()
    {
        bool done = false;
        run([&] {
            ListCursor* cursor = m_rows.cursor();
            while (cursor && !cursor->atEnd())
                cursor->readIdentities(kIdentitySlice);
            done = !cursor || letGo(*cursor);
        });
        return done;
    }
    // What the idle timer runs: once the list was left alone for the idle time, a slice of its
    // identities at a time through the event loop, then the snapshot let go; again later when a
    // statement still keeps it.
    void checkIdle()
    {
        ListCursor* cursor = m_rows.cursor();
        if (!cursor || !cursor->holdsSnapshot() || m_failed)
            return;
        const std::chrono::milliseconds unused = now() - m_lastUse;
        if (!m_lettingGo && unused < m_idleTime) {
            m_idle.start(m_idleTime - unused);
            return;
        }
        m_lettingGo = true;
        bool atEnd = false;
        bool letGone = false;
        const bool ok = run([&] {
            QElapsedTimer slice;
            slice.start();
            while (!cursor->atEnd() && slice.elapsed() < kSliceMilliseconds)
                cursor->readIdentities(kIdentitySlice);
            atEnd = cursor->atEnd();
            letGone = atEnd && letGo(*cursor);
        });
        if (!ok || letGone) {
            m_lettingGo = false;
            return;
        }
        if (atEnd) {
            // A statement of the list's report or delete still runs in the snapshot.
            m_lettingGo = false;
            m_idle.start(m_idleTime);
            return;
        }
        m_idle.start(0);
    }

    // A new list in place of the one shown; its first page is read at once. What it threw
    // when it could not be read (the list is then empty).
    std::exception_ptr setCursor(const std::function<std::unique_ptr<ListCursor>()>& open)
    {
        this->beginResetModel();
        dropRows();
        m_failed = false;
        std::exception_ptr failure;
        try {
            m_rows = ListRows(open());
        } catch (...) {
            failure = std::current_exception();
        }
        m_shown = m_rows.count();
        this->endResetModel();
        markUsed();
        if (m_rows.cursor())
            m_idle.start(m_idleTime);
        return failure;
    }
    // No list; the snapshot is let go.
    void clear()
    {
        this->beginResetModel();
        dropRows();
        m_shown = 0;
        m_failed = false;
        this->endResetModel();
        m_idle.stop();
    }
    ListCursor* cursor() const { return m_rows.cursor(); }
    // Pages of rows held now.
    int keptPages() const { return m_rows.keptPages(); }

    // The row at a source index; none outside the rows read so far.
    std::optional<Row> rowAt(int row) const
    {
        if (row < 0 || row >= m_shown)
            return std::nullopt;
        markUsed();
        const QVariantList* values = nullptr;
        run([&] { values = m_rows.row(row); });
        if (!values || values->isEmpty())
            return std::nullopt;
        return m_rowOf(*values);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_shown; }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && m_rows.canReadMore() && !m_failed;
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (parent.isValid() || !m_rows.canReadMore())
            return;
        // The rows are read before the view hears of them, so it is told only what came.
        markUsed();
        const int first = m_shown;
        ListRows* rows = &m_rows;
        int read = 0;
        run([&] { read = rows->readMore(); });
        if (read == 0)
            return;
        this->beginInsertRows({}, first, first + read - 1);
        m_shown += read;
        this->endInsertRows();
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!this->checkIndex(index, QAbstractItemModel::CheckIndexOption::IndexIsValid) ||
            !this->shows(role))
            return {};
        const std::optional<Row> row = rowWhilePainting(index.row());
        return row ? this->cell(*row, index.column(), role) : QVariant();
    }

private:
    // No message box while the view paints: an error is shown once the event loop is back.
    std::optional<Row> rowWhilePainting(int row) const
    {
        if (m_failed)
            return std::nullopt;
        // Painting the rows held is no use of the list; reading one again is.
        if (!m_rows.holds(row))
            markUsed();
        try {
            const QVariantList* values = m_rows.row(row);
            if (values && !values->isEmpty())
                return m_rowOf(*values);
        } catch (...) {
            m_failed = true;
            std::exception_ptr failure = std::current_exception();
            QMetaObject::invokeMethod(
                const_cast<ListRowsModel*>(this),
                [this, failure] { runner()([failure] { std::rethrow_exception(failure); }); },
                Qt::QueuedConnection);
        }
        return std::nullopt;
    }
    bool run(const std::function<void()>& work) const
    {
        if (m_failed)
            return false;
        const bool ok = runner()(work);
        // After an error (a lost connection) the list stops reading rather than asking again.
        m_failed = !ok;
        return ok;
    }

    Runner runner() const
    {
        if (m_runner)
            return m_runner;
        return [this](const std::function<void()>& work) {
            if (m_messages)
                return runReported(*m_messages, work, m_caption);
            QtMessageService boxes;
            return runReported(boxes, work, m_caption);
        };
    }
    // The list goes; the memory of a long one's identities goes back to the system.
    void dropRows()
    {
        const bool many = m_rows.cursor() && m_rows.cursor()->rowsRead() > kManyRows;
        m_rows = ListRows();
        if (many)
            releaseFreedMemory();
    }
    std::chrono::milliseconds now() const
    {
        if (m_clock)
            return m_clock();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    // The snapshot let go: the rows of the pages held were read in it, so each page is read
    // back by its keys when next shown, a row changed or deleted since showing empty. What
    // reading the identities freed goes back to the system rather than wait in the heap of the
    // window's thread while a report fills other heaps.
    bool letGo(ListCursor& cursor)
    {
        if (!cursor.letGo())
            return false;
        m_rows.dropPages();
        releaseFreedMemory();
        if (m_shown > 0 && this->columnCount() > 0)
            emit this->dataChanged(this->index(0, 0), this->index(m_shown - 1, this->columnCount() - 1));
        return true;
    }

    static constexpr int kIdentitySlice = 64;
    static constexpr int kManyRows = 64 * 1024;
    static constexpr qint64 kSliceMilliseconds = 20;

    RowOf m_rowOf;
    Runner m_runner;
    MessageService* m_messages = nullptr;
    QString m_caption = kErrorCaption;
    QTimer m_idle;
    std::chrono::milliseconds m_idleTime = kIdleTime;
    Clock m_clock;
    mutable std::chrono::milliseconds m_lastUse = now();
    bool m_lettingGo = false;
    mutable ListRows m_rows;
    mutable bool m_failed = false;
    int m_shown = 0; // the rows the views were told of
};

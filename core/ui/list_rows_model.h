#pragma once

#include <QMetaObject>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "core/data/list_rows.h"
#include "core/ui/row_columns_model.h"

// A long list for a grid: the rows of a ListCursor, fetched a page at a time as the grid
// scrolls (canFetchMore/fetchMore), each shown as a plain row struct made from its values.
// Windows read rows as structs, never a column by its name.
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

    explicit ListRowsModel(QObject* parent = nullptr) : RowColumnsModel<Row>({}, parent) {}

    void setRowOf(RowOf rowOf) { m_rowOf = std::move(rowOf); }
    void setRunner(Runner runner) { m_runner = std::move(runner); }

    // A new list in place of the one shown; its first page is read at once. What it threw
    // when it could not be read (the list is then empty).
    std::exception_ptr setCursor(const std::function<std::unique_ptr<ListCursor>()>& open)
    {
        this->beginResetModel();
        m_rows = ListRows();
        m_failed = false;
        std::exception_ptr failure;
        try {
            m_rows = ListRows(open());
        } catch (...) {
            failure = std::current_exception();
        }
        m_shown = m_rows.count();
        this->endResetModel();
        return failure;
    }
    // No list; the snapshot is let go.
    void clear()
    {
        this->beginResetModel();
        m_rows = ListRows();
        m_shown = 0;
        m_failed = false;
        this->endResetModel();
    }
    ListCursor* cursor() const { return m_rows.cursor(); }
    // Pages of rows held now.
    int keptPages() const { return m_rows.keptPages(); }

    // The row at a source index; none outside the rows read so far.
    std::optional<Row> rowAt(int row) const
    {
        if (row < 0 || row >= m_shown)
            return std::nullopt;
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
        try {
            const QVariantList* values = m_rows.row(row);
            if (values && !values->isEmpty())
                return m_rowOf(*values);
        } catch (...) {
            m_failed = true;
            std::exception_ptr failure = std::current_exception();
            QMetaObject::invokeMethod(
                const_cast<ListRowsModel*>(this),
                [this, failure] {
                    if (m_runner)
                        m_runner([failure] { std::rethrow_exception(failure); });
                },
                Qt::QueuedConnection);
        }
        return std::nullopt;
    }
    bool run(const std::function<void()>& work) const
    {
        if (m_failed)
            return false;
        const bool ok = m_runner ? m_runner(work) : (work(), true);
        // After an error (a lost connection) the list stops reading rather than asking again.
        m_failed = !ok;
        return ok;
    }

    RowOf m_rowOf;
    Runner m_runner;
    mutable ListRows m_rows;
    mutable bool m_failed = false;
    int m_shown = 0; // the rows the views were told of
};

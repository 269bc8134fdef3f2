#pragma once

#include <QScrollBar>

#include <utility>

#include "core/ui/definition_grid.h"
#include "core/ui/list_rows_model.h"

// A grid over a long list read as it scrolls: the window reads the current row as its struct.
//
//   ListRowsGrid<Row>* DBGrid1 = new ListRowsGrid<Row>(this);
//   DBGrid1->setRowOf(EntryExitList::rowOf);
//   DBGrid1->setMessages(context.messages, kCaption);
//   DBGrid1->setColumns({{"Kart No", [](const Row& r) { return r.cardNo; }}});
//   DBGrid1->showList([&] { return EntryExitList::open(dmod, filter); });
//   if (const std::optional<Row> row = DBGrid1->currentRow()) ...
template <typename Row> class ListRowsGrid : public DefinitionGrid {
public:
    using Column = typename ListRowsModel<Row>::Column;

    explicit ListRowsGrid(QWidget* parent = nullptr) : DefinitionGrid(parent)
    {
        setSourceRows(&m_rows);
        // A list being scrolled or walked through is in use, also over the rows it holds.
        for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] { m_rows.markUsed(); });
        connect(this, &DefinitionGrid::currentRowChanged, this, [this] { m_rows.markUsed(); });
    }
    ~ListRowsGrid() override { setSourceRows(nullptr); }

    void setRowOf(typename ListRowsModel<Row>::RowOf rowOf) { m_rows.setRowOf(std::move(rowOf)); }
    void setColumns(QList<Column> columns) { m_rows.setColumns(std::move(columns)); }
    void setRowColour(std::function<QColor(const Row&)> colour) { m_rows.setRowColour(std::move(colour)); }
    void setRunner(typename ListRowsModel<Row>::Runner runner) { m_rows.setRunner(std::move(runner)); }
    // Where a failed read is shown: the window's message service and caption.
    void setMessages(MessageService& messages, const QString& caption)
    {
        m_rows.setMessages(messages, caption);
    }
    void setIdleTime(std::chrono::milliseconds idle) { m_rows.setIdleTime(idle); }
    void setClock(typename ListRowsModel<Row>::Clock clock) { m_rows.setClock(std::move(clock)); }
    // The idle timer's check now (ListRowsModel::checkIdle).
    void checkIdle() { m_rows.checkIdle(); }
    // The snapshot let go now (ListRowsModel::letGoNow).
    bool letGoNow() { return m_rows.letGoNow(); }

    // A new list in place of the one shown; the first row becomes current. Emits nothing.
    // Throws what the reading threw, the grid left empty.
    void showList(const std::function<std::unique_ptr<ListCursor>()>& open)
    {
        std::exception_ptr failure;
        replaceRows([&] { failure = m_rows.setCursor(open); });
        if (failure)
            std::rethrow_exception(failure);
    }
    // Reads on until the list holds the row, or to its end; answers whether it holds it.
    bool readUpTo(int row)
    {
        while (row >= m_rows.rowCount() && m_rows.canFetchMore({})) {
            const int before = m_rows.rowCount();
            m_rows.fetchMore({});
            if (m_rows.rowCount() == before)
                break;
        }
        return row < m_rows.rowCount();
    }
    void clearRows() override
    {
        replaceRows([&] { m_rows.clear(); });
    }

    // The list's cursor and snapshot; null when no list is shown.
    ListCursor* cursor() const { return m_rows.cursor(); }
    // The rows read so far: the first page at once, more as the grid scrolls.
    std::optional<Row> rowAt(int row) const { return m_rows.rowAt(row); }
    // The current row; none when there is none.
    std::optional<Row> currentRow() const { return m_rows.rowAt(currentSourceRow()); }

private:
    ListRowsModel<Row> m_rows;
};

#pragma once

#include <utility>

#include "core/ui/definition_grid.h"
#include "core/ui/row_list_model.h"

// A definition grid over plain row structs: the window reads the current row as its
// struct, never a column by name.
//
//   RowGrid<WorkGroup>* DBGrid1 = new RowGrid<WorkGroup>(this);
//   DBGrid1->setColumns({{"Grup Adı", [](const WorkGroup& g) { return g.name; }}});
//   DBGrid1->setRows(WorkGroups::list(dmod));
//   if (const WorkGroup* group = DBGrid1->currentRow()) ...
template <typename Row> class RowGrid : public DefinitionGrid {
public:
    using Column = typename RowListModel<Row>::Column;

    explicit RowGrid(QWidget* parent = nullptr) : DefinitionGrid(parent) { setSourceRows(&m_rows); }
    ~RowGrid() override { setSourceRows(nullptr); }

    void setColumns(QList<Column> columns) { m_rows.setColumns(std::move(columns)); }
    // The text colour of a row (an invalid colour: the grid's own).
    void setRowColour(std::function<QColor(const Row&)> colour) { m_rows.setRowColour(std::move(colour)); }
    // New rows; the first row becomes current (none for no rows). Emits nothing.
    void setRows(QList<Row> rows)
    {
        replaceRows([&] { m_rows.setRows(std::move(rows)); });
    }
    void clearRows() override { setRows({}); }

    const QList<Row>& rows() const { return m_rows.rows(); }
    // The current row; null when there is none.
    const Row* currentRow() const { return m_rows.rowAt(currentSourceRow()); }

private:
    RowListModel<Row> m_rows;
};

#pragma once

#include <QList>

#include <utility>

#include "core/ui/row_columns_model.h"

// A read-only list of plain row structs for a grid; each column is a caption and the
// text a row shows in it. Windows read the rows themselves, never a column by its name.
//
//   RowListModel<PayPeriod> periods({{"Dönem Adı", [](const PayPeriod& p) { return p.name; }}});
//   periods.setRows(payPeriods(dmod));
//   if (const PayPeriod* p = periods.rowAt(grid->currentSourceRow())) ...
template <typename Row> class RowListModel : public RowColumnsModel<Row> {
public:
    using Column = typename RowColumnsModel<Row>::Column;

    explicit RowListModel(QList<Column> columns = {}, QObject* parent = nullptr)
        : RowColumnsModel<Row>(std::move(columns), parent)
    {
    }

    void setRows(QList<Row> rows)
    {
        this->beginResetModel();
        m_rows = std::move(rows);
        this->endResetModel();
    }
    const QList<Row>& rows() const { return m_rows; }
    // The row at a source index; null for none (-1 among them).
    const Row* rowAt(int row) const { return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!this->checkIndex(index, QAbstractItemModel::CheckIndexOption::IndexIsValid) ||
            !this->shows(role))
            return {};
        return this->cell(m_rows[index.row()], index.column(), role);
    }

private:
    QList<Row> m_rows;
};

#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

// A read-only list of plain row structs for a grid; each column is a caption and the
// text a row shows in it. Windows read the rows themselves, never a column by its name.
//
//   RowListModel<PayPeriod> periods({{"Dönem Adı", [](const PayPeriod& p) { return p.name; }}});
//   periods.setRows(payPeriods(dmod));
//   if (const PayPeriod* p = periods.rowAt(grid->currentSourceRow())) ...
template <typename Row> class RowListModel : public QAbstractTableModel {
public:
    struct Column {
        QString caption;
        std::function<QString(const Row&)> text;
    };

    explicit RowListModel(QList<Column> columns = {}, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_columns(std::move(columns))
    {
    }

    void setColumns(QList<Column> columns)
    {
        beginResetModel();
        m_columns = std::move(columns);
        endResetModel();
    }
    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // The text colour of a row; an invalid colour keeps the grid's own.
    void setRowColour(std::function<QColor(const Row&)> colour) { m_colour = std::move(colour); }
    const QList<Row>& rows() const { return m_rows; }
    // The row at a source index; null for none (-1 among them).
    const Row* rowAt(int row) const { return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        if (role == Qt::ForegroundRole && m_colour) {
            const QColor colour = m_colour(m_rows[index.row()]);
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        if (role != Qt::DisplayRole)
            return {};
        return m_columns[index.column()].text(m_rows[index.row()]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= m_columns.size())
            return QAbstractTableModel::headerData(section, orientation, role);
        return m_columns[section].caption;
    }

private:
    QList<Column> m_columns;
    QList<Row> m_rows;
    std::function<QColor(const Row&)> m_colour;
};

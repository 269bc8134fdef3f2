#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

// What a grid's model of plain row structs shows of a row: its columns, each a caption and
// the text a row shows in it, and the text colour of a row. The model that derives from it
// holds the rows.
template <typename Row> class RowColumnsModel : public QAbstractTableModel {
public:
    struct Column {
        QString caption;
        std::function<QString(const Row&)> text;
    };

    void setColumns(QList<Column> columns)
    {
        beginResetModel();
        m_columns = std::move(columns);
        endResetModel();
    }
    // The text colour of a row; an invalid colour keeps the grid's own.
    void setRowColour(std::function<QColor(const Row&)> colour) { m_colour = std::move(colour); }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= m_columns.size())
            return QAbstractTableModel::headerData(section, orientation, role);
        return m_columns[section].caption;
    }

protected:
    explicit RowColumnsModel(QList<Column> columns, QObject* parent)
        : QAbstractTableModel(parent), m_columns(std::move(columns))
    {
    }

    // Whether a row shows anything in the role: its text, and its colour when one is set.
    bool shows(int role) const { return role == Qt::DisplayRole || (role == Qt::ForegroundRole && m_colour); }
    // What the row shows in the column in a role it shows.
    QVariant cell(const Row& row, int column, int role) const
    {
        if (role == Qt::ForegroundRole) {
            const QColor colour = m_colour(row);
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        return m_columns[column].text(row);
    }

private:
    QList<Column> m_columns;
    std::function<QColor(const Row&)> m_colour;
};

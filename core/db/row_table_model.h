#pragma once

#include <QAbstractTableModel>
#include <QHash>

#include "core/db/result_set.h"

// A read-only model over fetched rows, for every grid of the suite. Columns can be
// chosen and captioned; dates show as "dd.mm.yyyy", and money columns as "#,##0.00"
// with a zero left blank.
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;   // column of the rows
        QString caption; // header text
        enum class Format { Plain, Date, Money, ClockMinutes } format = Format::Plain;
    };

    explicit RowTableModel(QObject* parent = nullptr);

    // Shows every column of the rows under its own name unless columns are set. A set
    // column that rows do not have is an error (DbError).
    void setRows(ResultSet rows);
    void setColumns(QList<Column> columns);
    const ResultSet& rows() const { return m_rows; }

    // The row's value of a field, whether shown or not; a field the rows do not have is
    // an error (DbError), a row outside them reads as null.
    QVariant fieldValue(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int sourceColumn(int column) const;

    ResultSet m_rows;
    QList<Column> m_columns;
    QList<int> m_sourceColumns;
};

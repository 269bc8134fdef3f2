#pragma once

#include <QSortFilterProxyModel>
#include <QTableView>

#include "core/db/row_table_model.h"

// The grid of a definition window: read-only rows of its table through a proxy, one
// row current. Whatever the proxy does, the current row is always mapped to its source
// row before a value is read from it.
class DefinitionGrid : public QTableView {
    Q_OBJECT
public:
    explicit DefinitionGrid(QWidget* parent = nullptr);

    void setColumns(QList<RowTableModel::Column> columns);
    // New rows; the first row becomes current (none for no rows). Emits nothing.
    void setRows(ResultSet rows);

    int rowCount() const { return m_model.rowCount(); }
    bool hasCurrentRow() const { return currentSourceRow() >= 0; }
    // The current row in the source rows; -1 when there is none.
    int currentSourceRow() const;
    void setCurrentSourceRow(int row);
    // A field of the current row, shown or not; null without a current row.
    QVariant currentValue(const QString& field) const;

    RowTableModel& rows() { return m_model; }
    QSortFilterProxyModel& proxy() { return m_proxy; }

signals:
    // The user made a row current or clicked the current row (the window shows it).
    void currentRowChanged();

private:
    RowTableModel m_model;
    QSortFilterProxyModel m_proxy;
    bool m_settingRows = false;
};

#pragma once

#include <QSortFilterProxyModel>
#include <QTableView>

// The grid of a definition window: read-only rows through a proxy, one row current.
// Whatever the proxy does, the current row is always mapped to its source row before
// it is read. RowGrid<Row> gives it its typed rows.
class DefinitionGrid : public QTableView {
    Q_OBJECT
public:
    explicit DefinitionGrid(QWidget* parent = nullptr);

    int rowCount() const { return m_proxy.sourceModel() ? m_proxy.sourceModel()->rowCount() : 0; }
    bool hasCurrentRow() const { return currentSourceRow() >= 0; }
    // The current row in the source rows; -1 when there is none.
    int currentSourceRow() const;
    void setCurrentSourceRow(int row);
    // No rows (a list that could not be read).
    virtual void clearRows() = 0;

    QSortFilterProxyModel& proxy() { return m_proxy; }

signals:
    // The user made a row current or clicked the current row (the window shows it).
    void currentRowChanged();

protected:
    void setSourceRows(QAbstractItemModel* rows);
    // Replaces the rows; the first row becomes current (none for no rows). Emits nothing.
    template <typename Replace> void replaceRows(Replace&& replace)
    {
        m_settingRows = true;
        replace();
        if (m_proxy.rowCount() > 0)
            setCurrentIndex(m_proxy.index(0, 0));
        m_settingRows = false;
    }

private:
    QSortFilterProxyModel m_proxy;
    bool m_settingRows = false;
};

#include "core/ui/definition_grid.h"

#include <QHeaderView>

DefinitionGrid::DefinitionGrid(QWidget* parent) : QTableView(parent)
{
    m_proxy.setSourceModel(&m_model);
    setModel(&m_proxy);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_settingRows)
            emit currentRowChanged();
    });
    connect(this, &QTableView::clicked, this, [this] { emit currentRowChanged(); });
}

void DefinitionGrid::setColumns(QList<RowTableModel::Column> columns)
{
    m_model.setColumns(std::move(columns));
}

void DefinitionGrid::setRows(ResultSet rows)
{
    m_settingRows = true;
    m_model.setRows(std::move(rows));
    if (m_proxy.rowCount() > 0)
        setCurrentIndex(m_proxy.index(0, 0));
    m_settingRows = false;
}

int DefinitionGrid::currentSourceRow() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return -1;
    return m_proxy.mapToSource(index).row();
}

void DefinitionGrid::setCurrentSourceRow(int row)
{
    const QModelIndex index = m_proxy.mapFromSource(m_model.index(row, 0));
    if (index.isValid())
        setCurrentIndex(index);
}

QVariant DefinitionGrid::currentValue(const QString& field) const
{
    const int row = currentSourceRow();
    return row < 0 ? QVariant() : m_model.fieldValue(row, field);
}

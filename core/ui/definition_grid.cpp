/*
 * Sets up a read-only table with one selectable row over a proxy model, and translates between the
 * proxy's rows and the source's. A change of row and a mouse click both emit currentRowChanged();
 * m_settingRows silences the first while rows are replaced.
 */
#include "core/ui/definition_grid.h"

#include <QHeaderView>

DefinitionGrid::DefinitionGrid(QWidget* parent) : QTableView(parent)
{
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

    // setModel() must come before this, as it creates the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_settingRows)
            emit currentRowChanged();
    });
    // Clicking another row emits twice, for the change and for the click.
    connect(this, &QTableView::clicked, this, [this] { emit currentRowChanged(); });
}

void DefinitionGrid::setSourceRows(QAbstractItemModel* rows)
{
    m_proxy.setSourceModel(rows);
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
    if (!m_proxy.sourceModel())
        return;
    // A row the proxy filters out has no index here, and the current row then stays.
    const QModelIndex index = m_proxy.mapFromSource(m_proxy.sourceModel()->index(row, 0));
    if (index.isValid())
        setCurrentIndex(index);
}

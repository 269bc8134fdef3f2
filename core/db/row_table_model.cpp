/*
 * Shows a fetched ResultSet in a Qt view, either with all of its columns or with a chosen list
 * that has captions and formats. The model keeps the rows, the chosen columns and, for each of
 * these, its position in the rows. setRows() and setColumns() both work out the positions again,
 * so they may come in either order. data() then goes from view column to row column by position,
 * without a search by name for each cell.
 */
#include "core/db/row_table_model.h"

#include <QDate>
#include <QDateTime>

#include "core/platform/turkish_format.h"

namespace {

// Where each chosen column lies in the rows. Before the first rows there are none to
// find; the columns are checked when rows come, before the model changes.
QList<int> sourceColumnsOf(const ResultSet& rows, const QList<RowTableModel::Column>& columns)
{
    QList<int> sources;
    if (rows.columns().isEmpty())
        return sources;
    // A field the rows lack throws here, while the model still has its old content.
    for (const RowTableModel::Column& c : columns)
        sources << rows.column(c.field);
    return sources;
}

} // namespace

RowTableModel::RowTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowTableModel::setRows(ResultSet rows)
{
    QList<int> sources = sourceColumnsOf(rows, m_columns);
    beginResetModel();
    m_rows = std::move(rows);
    m_sourceColumns = std::move(sources);
    endResetModel();
}

void RowTableModel::setColumns(QList<Column> columns)
{
    QList<int> sources = sourceColumnsOf(m_rows, columns);
    beginResetModel();
    m_columns = std::move(columns);
    m_sourceColumns = std::move(sources);
    endResetModel();
}

QVariant RowTableModel::fieldValue(int row, const QString& field) const
{
    return m_rows.value(row, field);
}

int RowTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RowTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? m_rows.columnCount() : int(m_columns.size());
}

int RowTableModel::sourceColumn(int column) const
{
    // Without chosen columns the view's numbering is the rows' own.
    return m_columns.isEmpty() ? column : m_sourceColumns.value(column, -1);
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const QVariant v = m_rows.value(index.row(), sourceColumn(index.column()));
    const auto format = m_columns.isEmpty() ? Column::Format::Plain : m_columns[index.column()].format;
    if (role == Qt::TextAlignmentRole) {
        // Only money is aligned; other formats leave the alignment to the view.
        if (format == Column::Format::Money)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    if (v.isNull())
        return QString();
    switch (format) {
    case Column::Format::Money:
        return TurkishFormat::money(v.toDouble());
    case Column::Format::Date:
        return TurkishFormat::shortDate(v.toDateTime().date());
    case Column::Format::ClockMinutes: {
        // Minutes since midnight, wrapped at a full day: 1510 % 1440 is 70, so the hour is 1 and
        // the minute 10, shown as "01:10". A negative count shows as blank.
        const int m = v.toInt();
        if (m < 0)
            return QString();
        return QStringLiteral("%1:%2")
            .arg((m % 1440) / 60, 2, 10, QLatin1Char('0'))
            .arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    case Column::Format::Plain:
        break;
    }
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as a plain day, so its "00:00" is not shown.
        if (dt.time() == QTime(0, 0))
            return TurkishFormat::shortDate(dt.date());
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    return v.toString();
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (m_columns.isEmpty())
        return m_rows.columns().value(section);
    return m_columns.value(section).caption;
}

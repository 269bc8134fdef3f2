#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows under named columns, as a report reads them. Column names are found without regard
// to case.
//
// Either the rows are there already (a list of rows, shared with whoever built it), or they
// are read from a source as the report asks for them and kept compactly, so that a report
// over a long list neither waits for the whole list before its first page nor holds it twice.
// A copy shares the rows read so far and the source.
class ReportDataset {
public:
    // Puts the next row into `row` and answers true; false after the last row, after which
    // it is not called again. Called on the thread that reads the dataset.
    using RowSource = std::function<bool(QVariantList& row)>;

    ReportDataset() = default;
    // A row shorter than the columns reads null in the missing cells.
    ReportDataset(QStringList columns, QList<QVariantList> rows);
    // Rows read from `source` when first asked for; `expectedRows` is how many there will be
    // when the caller knows it (-1 when not), for the progress shown while preparing.
    static ReportDataset fromSource(QStringList columns, RowSource source, qint64 expectedRows = -1);

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Whether there is such a row; the rows up to it are read from the source first.
    bool hasRow(int row) const;
    // Reads every row from the source first.
    int rowCount() const;
    // The number of rows as far as known without reading them, -1 when unknown.
    qint64 expectedRowCount() const;

    // The columns a report reads: of rows read from a source from now on only these are kept, the
    // others read null. A list of "select *" keeps a few of its hundred columns. Without effect
    // once a row is read, for rows that are there already, or when none of the columns is named.
    void keepOnlyColumns(const QList<int>& columns) const;
    // False for a column that rows read from the source did not keep.
    bool columnKept(int column) const;

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const { return value(row, columnIndex(column)); }

    // Adds a row to a dataset whose rows are there already.
    void appendRow(const QVariantList& row) { m_rows.append(row); }

private:
    struct Stream;

    QStringList m_columns;
    QHash<QString, int> m_index; // case-folded name -> column
    QList<QVariantList> m_rows;
    std::shared_ptr<Stream> m_stream; // rows read from a source
};

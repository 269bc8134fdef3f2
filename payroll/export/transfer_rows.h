#pragma once

#include <QSet>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

#include "payroll/export/transfer_sheet.h"

// The persons of the export from its rows as they are read (TransferQuery::open): the rows
// of one card make one person, in the order of the person's first row. Personnel texts come
// from the person's first row, wage texts from the last. Each row goes to the group of its
// own date (TARIH), so a day without a row stays empty; the rows of one day (a day split
// between departments) share one group: each field holds the texts of those rows that are
// not empty, in row order, joined with " / ".
//
// The rows of one card must come together, as the query's orders give them; a card that
// comes back after another person's rows is an error (DbError), never a second row.
//
//   TransferPersonRows persons(sheet, statement.columnNames());  // DbError: a field the rows lack
//   while (statement.fetch())
//       if (auto done = persons.add([&](int c) { return statement.value(c); })) write(*done);
//   if (auto last = persons.finish()) write(*last);
class TransferPersonRows {
public:
    using Value = std::function<QVariant(int column)>;

    TransferPersonRows(const TransferSheet& sheet, const QStringList& columns);

    // Takes one row; answers the person before it when the row begins another card.
    std::optional<TransferPerson> add(const Value& value);
    // The last person, once the rows have ended.
    std::optional<TransferPerson> finish();

private:
    QStringList textsOf(const Value& value, const QList<int>& columns) const;

    QDate m_from;
    int m_dayCount;
    int m_card;
    int m_date;
    QList<int> m_personnel;
    QList<int> m_timesheet;
    QList<int> m_wage;
    std::optional<TransferPerson> m_current;
    QSet<QString> m_done;
};

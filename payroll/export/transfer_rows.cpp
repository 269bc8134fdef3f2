/*
 * Gathers the export's day rows into one record per person. The caller passes each row to add(),
 * which returns the previous person once a new card begins, and calls finish() after the last row
 * to get the final one. Rows of one card must therefore arrive together, as the ordering in
 * transfer_query.cpp ensures.
 */
#include "payroll/export/transfer_rows.h"

#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "payroll/export/cell_text.h"

namespace {

const QString kDaySeparator = QStringLiteral(" / ");

QList<int> columnsOf(const ResultSet& names, const QList<BordroField>& fields)
{
    QList<int> columns;
    for (const BordroField& field : fields)
        columns << names.column(field.name);
    return columns;
}

// Joins a second row of the same day cell by cell: "A" and "B" become "A / B", and an empty cell
// adds neither text nor separator.
void mergeDay(QStringList& day, const QStringList& more)
{
    for (qsizetype i = 0; i < day.size() && i < more.size(); ++i) {
        if (more[i].isEmpty())
            continue;
        day[i] = day[i].isEmpty() ? more[i] : day[i] + kDaySeparator + more[i];
    }
}

} // namespace

// Looks up the column positions once, so that add() can read each row by index.
TransferPersonRows::TransferPersonRows(const TransferSheet& sheet, const QStringList& columns)
    : m_from(sheet.from), m_dayCount(sheet.dayCount())
{
    // The column lookup of a result: a name the rows do not have is an error.
    const ResultSet names(columns, {});
    m_card = names.column(QStringLiteral("PKNO"));
    m_date = names.column(QStringLiteral("TARIH"));
    m_personnel = columnsOf(names, sheet.personnel);
    m_timesheet = columnsOf(names, sheet.timesheet);
    m_wage = columnsOf(names, sheet.wage);
}

std::optional<TransferPerson> TransferPersonRows::add(const Value& value)
{
    const QString card = value(m_card).toString();
    std::optional<TransferPerson> done;
    if (!m_current || m_current->card != card) {
        // A card that was already finished means the rows are not grouped; going on would yield
        // the same person twice.
        if (m_done.contains(card))
            throw DbError(
                QStringLiteral("Aktarım satırları kart numarasına göre sıralı gelmedi: %1").arg(card));
        // Must run before m_current is replaced, or the previous person would be lost.
        done = finish();
        m_current = TransferPerson{card, textsOf(value, m_personnel), {}, {}};
    }
    TransferPerson& person = *m_current;
    // Overwritten with every row, so the last row's wage texts remain; the personnel texts come
    // from the first row.
    person.wage = textsOf(value, m_wage);

    // Counts days from the start of the sheet: with a start on the 1st, the 3rd is day 2. Rows
    // outside the sheet's days add no day.
    const int day = int(m_from.daysTo(value(m_date).toDateTime().date()));
    if (day >= 0 && day < m_dayCount) {
        const QStringList texts = textsOf(value, m_timesheet);
        auto existing = person.days.find(day);
        if (existing == person.days.end())
            person.days.insert(day, texts);
        else
            mergeDay(*existing, texts);
    }
    return done;
}

// The swap leaves m_current empty, so a second call, or one without any rows, returns nothing.
std::optional<TransferPerson> TransferPersonRows::finish()
{
    std::optional<TransferPerson> done;
    if (m_current) {
        m_done.insert(m_current->card);
        done.swap(m_current);
    }
    return done;
}

QStringList TransferPersonRows::textsOf(const Value& value, const QList<int>& columns) const
{
    QStringList texts;
    texts.reserve(columns.size());
    for (int column : columns)
        texts << cellValueText(value(column));
    return texts;
}

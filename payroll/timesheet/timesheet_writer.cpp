/*
 * Replaces a person's stored PUANTAJ rows with the rows just computed, through two statements
 * whose text is fixed at construction. The insert's columns come from the field set given there,
 * so the rows passed to write() must be built for the same fields.
 */
#include "payroll/timesheet/timesheet_writer.h"

#include "core/db/index_plan.h"

namespace {

QString insertText(const PayrollFieldSet& fields)
{
    const QStringList columns = TimesheetRow::columns(fields);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    // One mark per column in the order of TimesheetRow::columns, which the values of each row must
    // follow.
    return QStringLiteral("insert into PUANTAJ (%1) values (%2)").arg(columns.join(u','), marks.join(u','));
}

} // namespace

// The three deletions in one statement: a null date makes its part false.
TimesheetWriter::TimesheetWriter(Transaction& transaction, const PayrollFieldSet& fields)
    : m_delete(transaction,
               QStringLiteral("delete from PUANTAJ where PKNO = ? and "
                              "(TARIH < ? or TARIH > ? or (TARIH >= ? and TARIH <= ?))") +
                   indexPlan(transaction, QStringLiteral("PUANTAJ"), {QStringLiteral("PUANTAJ_PKNO_TARIH")})),
      m_insert(transaction, insertText(fields))
{
}

void TimesheetWriter::write(const QString& card, const TimesheetPersonResult& result)
{
    const TimesheetDeletion& d = result.deletion;
    const auto day = [](const QDate& date) {
        // An invalid QDate becomes a null parameter, which switches its part of the delete off.
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    };
    m_delete.setText(0, card).setDay(1, day(d.before)).setDay(2, day(d.after)).setDay(3, day(d.from));
    m_delete.setDay(4, day(d.to));
    // The delete comes first: run after the inserts, it would also remove new rows dated inside
    // the deleted range.
    m_delete.execute();
    for (const TimesheetRow& row : result.rows) {
        m_insert.bindAll(row.values());
        m_insert.execute();
    }
}

/*
 * Rates the chosen persons one by one and replaces their UCRETLER rows inside a single snapshot
 * transaction. The constructor reads the persons and the run-wide data and prepares the reader,
 * delete and insert that every person shares. Each advance() then reads one person's sums, passes
 * them to RunWageStep and either writes the row or notes the card.
 */
#include "payroll/wages/wage_run.h"

#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "payroll/wages/wage_row.h"
#include "payroll/wages/wage_step.h"

namespace {

QString insertText(const WageRunData& run)
{
    const QStringList columns = WageRow::columns(run.fields, run.extraKinds);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("insert into UCRETLER (%1) values (%2)").arg(columns.join(u','), marks.join(u','));
}

} // namespace

QString wageRunUnratableText(const QStringList& cards)
{
    return QStringLiteral("Çalışma grubu bulunamayan ya da grubunun dönem çalışma süresi 0 olan personelin "
                          "ücreti hesaplanamadı, eski ücret bilgileri değiştirilmedi. Kart No: ") +
           cards.join(QStringLiteral(", "));
}

// If a read in here throws, the destructor does not run. The members then go in reverse order of
// declaration, which still drops the statements and the reader before the transaction.
WageRun::WageRun(Database& database, const WageRunRequest& request) : m_request(request)
{
    // One view of the database for the whole run: what was committed when it began.
    m_transaction = std::make_unique<Transaction>(database, TransactionOptions::snapshot());
    m_persons = readWagePersons(*m_transaction, timesheetPersonCondition(request.persons));
    m_run = readWageRunData(*m_transaction, request.startDate, request.endDate);
    // The reader and the insert text are both made from m_run, so it has to be filled before them.
    m_reader = std::make_unique<WagePersonReader>(*m_transaction, m_run);
    m_delete = std::make_unique<Statement>(
        *m_transaction, QStringLiteral("delete from UCRETLER where PKNO = ? and BASTAR = ? and BITTAR = ?"));
    m_insert = std::make_unique<Statement>(*m_transaction, insertText(m_run));
}

WageRun::~WageRun()
{
    abandon();
}

void WageRun::abandon()
{
    // The statements and the reader were made on the transaction, so they go first.
    m_insert.reset();
    m_delete.reset();
    m_reader.reset();
    m_transaction.reset(); // rolls back what is not committed
}

WageRun::State WageRun::advance()
{
    if (m_state != State::Running)
        return m_state;
    try {
        if (m_next < personCount()) {
            const WagePerson& person = m_persons[m_next];
            const WagePart part = PersonPart(person.person, m_request.startDate, m_request.endDate);
            const std::optional<WageRow> row = RunWageStep(m_run, m_reader->read(person, part.from, part.to));
            if (row) {
                // The key is the run's period, not the person's part, because the row carries the
                // run's dates. For someone hired on the 10th the sums start on the 10th, but the
                // old row is still found under the 1st.
                m_delete->setText(0, person.person.card)
                    .setDay(1, m_request.startDate)
                    .setDay(2, m_request.endDate);
                m_delete->execute();
                m_insert->bindAll(row->values());
                m_insert->execute();
            } else {
                m_unratable.append(person.person.card);
            }
            ++m_next;
        }
        // Checked in the same call as the last person, so three persons take three calls. A run
        // without persons commits on its first call.
        if (m_next == personCount()) {
            m_transaction->commit();
            m_state = State::Completed;
        }
    } catch (...) {
        m_state = State::Failed;
        abandon();
        throw;
    }
    return m_state;
}

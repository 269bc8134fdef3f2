/*
 * Drives the daily computation over one snapshot transaction. The constructor opens it and loads
 * the persons and shared data; each advance() then takes one person through the reader,
 * RunPersonStep and the writer, and the call that handles the last person also commits. The state
 * leaves Running once, for Completed, Stopped or Failed, and does not come back. checkTimesheetRun
 * stands apart: the constructor does not repeat its checks, so the caller makes them first.
 */
#include "payroll/timesheet/timesheet_run.h"

#include "core/db/transaction.h"
#include "core/platform/turkish_format.h"
#include "core/text/period_day_count.h"
#include "payroll/timesheet/person_step.h"
#include "payroll/timesheet/timesheet_reader.h"
#include "payroll/timesheet/timesheet_view.h"
#include "payroll/timesheet/timesheet_writer.h"

TimesheetRunProblem checkTimesheetRun(const TimesheetRunRequest& request)
{
    if (request.startDate > request.endDate)
        return TimesheetRunProblem::DatesReversed;
    // Cards are compared as text, character by character: "9" to "10" is refused because "9" sorts
    // after "1", while "09" to "10" passes. A blank bound leaves that side open and is not
    // compared.
    const QString first = request.persons.firstCard.trimmed();
    const QString last = request.persons.lastCard.trimmed();
    if (!first.isEmpty() && !last.isEmpty() && first > last)
        return TimesheetRunProblem::CardsReversed;
    return TimesheetRunProblem::None;
}

QString timesheetRunProblemText(TimesheetRunProblem problem)
{
    switch (problem) {
    case TimesheetRunProblem::DatesReversed:
        return QStringLiteral(
            "Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen tarih bilgilerini düzeltiniz..!");
    case TimesheetRunProblem::CardsReversed:
        return QStringLiteral(
            "Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen Kart no bilgilerini düzeltiniz..!");
    case TimesheetRunProblem::None:
        break;
    }
    return {};
}

TimesheetRun::TimesheetRun(Database& database, const TimesheetRunRequest& request,
                           TimesheetRunListener listener, Clock clock)
    : m_request(request), m_listener(std::move(listener)), m_clock(std::move(clock))
{
    // One view of the database for the whole run: what was committed when it began.
    m_transaction = std::make_unique<Transaction>(database, TransactionOptions::snapshot());
    // The order matters from here on: the reads, the reader and the writer all need the open
    // transaction, and the writer also takes the payroll fields from m_run.
    m_persons = readTimesheetPersons(*m_transaction, timesheetPersonCondition(request.persons));
    m_run = std::make_unique<TimesheetRunData>(
        readTimesheetRunData(*m_transaction, request.startDate, request.endDate, request.recount));
    m_reader = std::make_unique<TimesheetPersonReader>(*m_transaction);
    m_writer = std::make_unique<TimesheetWriter>(*m_transaction, m_run->fields);

    // Read once, so that the date and the time in the log belong to the same moment even around
    // midnight.
    const QDateTime started = m_clock();
    log(QStringLiteral("*** Hesaplama İşlemi Başladı ***"));
    log(QStringLiteral("İşlem Tarihi : ") + TurkishFormat::shortDate(started.date()));
    log(QStringLiteral("İşlem Yapılan Personel Sayısı = ") + QString::number(personCount()));
    log(QStringLiteral("Hesaplama Başlangıcı : ") + started.time().toString(QStringLiteral("HH:mm:ss")));
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TimesheetRun::~TimesheetRun() = default;

int TimesheetRun::dayCount() const
{
    return PeriodDayCount(m_request.startDate, m_request.endDate);
}

TimesheetRun::State TimesheetRun::advance()
{
    if (m_state != State::Running)
        return m_state;
    try {
        if (m_next < personCount()) {
            const TimesheetPerson& person = m_persons[m_next];
            if (m_listener.personStarted)
                m_listener.personStarted();
            const TimesheetPersonDays days = PersonDays(person, m_request.startDate, m_request.endDate);
            // Only a person with a group and days in the range needs his records.
            const bool computes = person.group.value_or(0) >= 1 && days.computes;
            TimesheetPersonData data;
            // A person who needs no reading still goes through the step and the writer, with data
            // that holds nothing but the person.
            if (computes)
                data = m_reader->read(person, days.readFrom, days.readTo);
            else
                data.person = person;
            const TimesheetPersonResult result = RunPersonStep(*m_run, data, m_listener.dayDone);
            m_writer->write(person.card, result);
            for (const QString& line : result.log)
                log(line);
            // Counted only after the write, so personsDone() does not include a person still in
            // hand.
            ++m_next;
        }
        // Tested in the same call as the last person: with 3 persons the third call returns
        // Completed. With no persons the first call does.
        if (m_next == personCount()) {
            // The commit comes before the state and the closing lines, so a commit that throws
            // ends as Failed and the log does not report completion.
            m_transaction->commit();
            m_state = State::Completed;
            log(QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***"));
            log(QStringLiteral("Hesaplama Bitişi : ") + now());
        }
    } catch (...) {
        m_state = State::Failed;
        // Writer and reader were built on the transaction, so they go before it.
        m_writer.reset();
        m_reader.reset();
        m_transaction.reset(); // rolls back
        throw;
    }
    return m_state;
}

void TimesheetRun::stop()
{
    if (m_state != State::Running)
        return;
    // The same order as after an error: the users of the transaction go first. The state is set
    // before the closing lines, so a listener that asks finds Stopped.
    m_writer.reset();
    m_reader.reset();
    m_transaction->rollback();
    m_state = State::Stopped;
    log(QStringLiteral("*** Hesaplama İşlemi İptal Edildi ***"));
    log(QStringLiteral("Hesaplama Bitişi : ") + now());
}

void TimesheetRun::log(const QString& line) const
{
    if (m_listener.logLine)
        m_listener.logLine(line);
}

QString TimesheetRun::now() const
{
    return m_clock().time().toString(QStringLiteral("HH:mm:ss"));
}

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "payroll/timesheet/timesheet_persons.h"
#include "payroll/wages/wage_reader.h"

class Database;
class Statement;
class Transaction;

// The period wage run over the chosen persons, one person per call, so that a window can
// keep its events going between persons and a program without a screen can run it to the
// end the same way:
//
//   WageRun run(database, request);
//   while (run.advance() == WageRun::State::Running) {}
//   run.unratableCards();   // the persons whose old wage row stayed
//
// Everything the run deletes and writes is in one transaction, committed after the last
// person; any error (the exception goes on to the caller) rolls it all back, so the wage
// rows stay as they were.

struct WageRunRequest {
    QDate startDate;
    QDate endDate;
    TimesheetPersonFilter persons;
};

// The persons whose wage cannot be rated (no row of their work group, or its period working
// time 0): one warning after the run, under "Uyarı".
QString wageRunUnratableText(const QStringList& cards);

class WageRun {
public:
    enum class State { Running, Completed, Failed };

    // Starts the run's transaction and reads the persons and what the run reads once. The
    // Database must outlive the run; destroying a run that has not completed rolls it back.
    WageRun(Database& database, const WageRunRequest& request);
    ~WageRun();
    WageRun(const WageRun&) = delete;
    WageRun& operator=(const WageRun&) = delete;

    int personCount() const { return int(m_persons.size()); }
    int personsDone() const { return m_next; }
    State state() const { return m_state; }
    // The card numbers of the persons left unrated so far, in card order.
    const QStringList& unratableCards() const { return m_unratable; }

    // The next person: his sums, his wage row of the period deleted and written again; after
    // the last person the run commits. An error rolls the run back (state Failed) and goes
    // on to the caller.
    State advance();

private:
    void abandon();

    WageRunRequest m_request;
    std::unique_ptr<Transaction> m_transaction;
    WageRunData m_run;
    std::unique_ptr<WagePersonReader> m_reader;
    std::unique_ptr<Statement> m_delete;
    std::unique_ptr<Statement> m_insert;
    QList<WagePerson> m_persons;
    QStringList m_unratable;
    int m_next = 0;
    State m_state = State::Running;
};

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "payroll/timesheet/timesheet_persons.h"

class Database;
class Transaction;
class TimesheetPersonReader;
class TimesheetWriter;
struct TimesheetRunData;

// The daily run over the chosen persons and days, one person per call, so that a window
// can keep its events going between persons and a program without a screen can run it
// to the end the same way:
//
//   TimesheetRun run(database, request, listener);   // reads, writes the opening lines
//   while (run.advance() == TimesheetRun::State::Running)
//       if (stopWanted) run.stop();                     // rolls the whole run back
//
// Everything the run deletes and writes is in one transaction, committed after the last
// person; a stop or any error (the exception goes on to the caller) rolls it all back,
// so the timesheet stays as it was.

struct TimesheetRunRequest {
    QDate startDate;
    QDate endDate;
    TimesheetPersonFilter persons;
    bool recount = false; // EksikHesaplama
};

// The checks before a run, in their order; both refusals go under "Tarih Hatası".
enum class TimesheetRunProblem { None, DatesReversed, CardsReversed };
TimesheetRunProblem checkTimesheetRun(const TimesheetRunRequest& request);
inline const QString kTimesheetRunProblemCaption = QStringLiteral("Tarih Hatası");
QString timesheetRunProblemText(TimesheetRunProblem problem);

// What the run tells while it goes: the lines of its log, the start of a person and each
// day done. Any of them may be empty.
struct TimesheetRunListener {
    std::function<void(const QString&)> logLine;
    std::function<void()> personStarted;
    std::function<void()> dayDone;
};

class TimesheetRun {
public:
    enum class State { Running, Completed, Stopped, Failed };
    using Clock = std::function<QDateTime()>;

    // Starts the run's transaction, reads the persons and what the run reads once, and
    // writes the opening lines. The Database must outlive the run; destroying a run
    // that has not completed rolls it back.
    TimesheetRun(Database& database, const TimesheetRunRequest& request, TimesheetRunListener listener,
                 Clock clock = &QDateTime::currentDateTime);
    ~TimesheetRun();
    TimesheetRun(const TimesheetRun&) = delete;
    TimesheetRun& operator=(const TimesheetRun&) = delete;

    int personCount() const { return int(m_persons.size()); }
    int personsDone() const { return m_next; }
    // The days of the range, the most one person can have.
    int dayCount() const;
    State state() const { return m_state; }

    // The next person: the person's deletions and rows; after the last person the run
    // commits and writes its closing lines. An error rolls the run back (state Failed)
    // and goes on to the caller.
    State advance();
    // Rolls the whole run back and writes the closing lines of a stopped run.
    void stop();

private:
    void log(const QString& line) const;
    QString now() const;

    TimesheetRunRequest m_request;
    TimesheetRunListener m_listener;
    Clock m_clock;
    std::unique_ptr<Transaction> m_transaction;
    std::unique_ptr<TimesheetRunData> m_run;
    std::unique_ptr<TimesheetPersonReader> m_reader;
    std::unique_ptr<TimesheetWriter> m_writer;
    QList<TimesheetPerson> m_persons;
    int m_next = 0;
    State m_state = State::Running;
};

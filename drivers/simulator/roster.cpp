/*
 * Reads the persons for the punch generator from the database, with or without the shifts they are
 * planned to work. Both readers use one read-only transaction for all their queries and start from
 * the same sorted person list. The planned variant then resolves each day of the range to a
 * working-hour table and converts it to minutes around that day's midnight.
 */
#include "drivers/simulator/roster.h"

#include <algorithm>

#include "core/db/transaction.h"
#include "payroll/timesheet/day_model.h"
#include "payroll/timesheet/timesheet_persons.h"
#include "payroll/timesheet/timesheet_reader.h"

namespace {

// Every person, in card order.
QList<TimesheetPerson> readPersons(Transaction& transaction)
{
    QList<TimesheetPerson> persons = readTimesheetPersons(transaction, SqlCondition{});
    // generatePunches() seeds each person by his place in the list, so this order decides which
    // random sequence he gets.
    std::sort(persons.begin(), persons.end(),
              [](const TimesheetPerson& a, const TimesheetPerson& b) { return a.card < b.card; });
    return persons;
}

RosterPerson rosterPerson(const TimesheetPerson& p)
{
    return {p.card, p.hireDate, p.leavingDate, std::nullopt};
}

// The table's shift on the clock of the day: its timeline begins on the day before when
// the table counts the work into the next day.
PlannedShift shiftOf(const WorkingHourTable& table)
{
    const int origin = table.countToNextDay ? -1440 : 0;
    // With countToNextDay, a table of 1320 to 360 becomes -120 to -1080; the end is then not after
    // the start and moves up to 360, giving 22:00 the day before until 06:00.
    PlannedShift shift{table.shiftStart + origin, table.shiftEnd + origin};
    if (shift.end <= shift.start)
        shift.end += 1440;
    return shift;
}

} // namespace

std::vector<RosterPerson> readRoster(Database& database)
{
    Transaction transaction(database, TransactionOptions::readOnly());
    std::vector<RosterPerson> roster;
    for (const TimesheetPerson& p : readPersons(transaction))
        roster.push_back(rosterPerson(p));
    return roster;
}

std::vector<RosterPerson> readPlannedRoster(Database& database, const QDate& from, const QDate& to)
{
    Transaction transaction(database, TransactionOptions::readOnly());
    const TimesheetRunData run = readTimesheetRunData(transaction, from, to, false);
    TimesheetPersonReader reader(transaction);
    std::vector<RosterPerson> roster;
    for (const TimesheetPerson& p : readPersons(transaction)) {
        RosterPerson person = rosterPerson(p);
        const TimesheetPersonData data = reader.read(p, from, to);
        QMap<QDate, PlannedShift> days;
        bool planned = false;
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            const WorkingHourTable* table = run.table(ShiftCodeForDay(run, data, d, 1));
            // Set before the holiday test: a person whose tabled days are all holidays gets an
            // empty map and no work, not the Monday to Friday fallback.
            planned = planned || table;
            if (table && !run.holiday(HolidayCodeForDay(run, data, d)))
                days.insert(d, shiftOf(*table));
        }
        if (planned)
            person.plannedDays = days;
        roster.push_back(person);
    }
    return roster;
}

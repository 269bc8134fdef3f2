/*
 * Works out which days of a run apply to a person and computes them in ascending order.
 * RunPersonStep fills in the deletion before its early returns, so the caller gets it even for a
 * person without rows. One day step object serves all the days and appends to the same rows and
 * log.
 */
#include "payroll/timesheet/person_step.h"

#include "payroll/timesheet/day_step.h"

TimesheetPersonDays PersonDays(const TimesheetPerson& person, const QDate& start, const QDate& end)
{
    TimesheetPersonDays days;
    days.first = person.hireDate.isValid() && person.hireDate > start ? person.hireDate : start;
    days.last = person.leavingDate.isValid() && person.leavingDate < end ? person.leavingDate : end;
    const auto inRange = [&](const QDate& d) { return start <= d && d <= end; };
    days.computes = inRange(days.first) && inRange(days.last);
    days.readFrom = days.first.addDays(-2);
    // The last day may lie before the first: hired on the 10th and left on the 5th, the 10th is
    // still computed, so reading must go on to the 12th, not the 7th.
    days.readTo = std::max(days.first, days.last).addDays(2);
    return days;
}

TimesheetPersonResult RunPersonStep(const TimesheetRunData& run, const TimesheetPersonData& data,
                                    const std::function<void()>& dayDone)
{
    const TimesheetPerson& person = data.person;
    const TimesheetPersonDays days = PersonDays(person, run.startDate, run.endDate);
    TimesheetPersonResult result;
    result.deletion = {person.hireDate, person.leavingDate, days.first, days.last};
    if (person.group.value_or(0) < 1) {
        result.log << person.card + QStringLiteral(" Grubu Bulunamadı...");
        return result;
    }
    if (!days.computes)
        return result;
    TimesheetDayStep step(run, data);
    QDate day = days.first;
    do {
        step.computeDay(day, result.rows, result.log);
        if (dayDone)
            dayDone();
        day = day.addDays(1);
    } while (day <= days.last);
    return result;
}

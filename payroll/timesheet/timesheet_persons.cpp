/*
 * Builds the condition that selects a run's persons and reads them from KIMLIK. The values are
 * bound by position, so they must keep the order of the terms. Group and department stay optional
 * for the later steps.
 */
#include "payroll/timesheet/timesheet_persons.h"

#include "core/db/statement.h"

SqlCondition timesheetPersonCondition(const TimesheetPersonFilter& filter)
{
    const QString first = filter.firstCard.trimmed();
    const QString last = filter.lastCard.trimmed();
    QList<SqlCondition> parts;
    if (!first.isEmpty())
        parts.append({QStringLiteral("KIMLIK.PKNO >= ?"), {first}});
    // As text, a range from 10 to 20 takes in card 100 but not card 9.
    if (!last.isEmpty())
        parts.append({QStringLiteral("KIMLIK.PKNO <= ?"), {last}});
    parts.append(filter.lookups);
    return allOf(parts);
}

QList<TimesheetPerson> readTimesheetPersons(Transaction& transaction, const SqlCondition& condition)
{
    Statement select(transaction, QStringLiteral("select PKNO, IGTARIH, ICTARIH, GRUP, BOLUM from KIMLIK") +
                                      condition.whereClause() + QStringLiteral(" order by GRUP, PKNO"));
    select.bindAll(condition.values);
    select.execute();
    QList<TimesheetPerson> persons;
    while (select.fetch()) {
        TimesheetPerson p;
        p.card = select.getText(0).value_or(QString());
        // A null date becomes an invalid QDate, which PersonDays takes as no limit.
        p.hireDate = select.getDate(1).value_or(QDate());
        p.leavingDate = select.getDate(2).value_or(QDate());
        p.group = select.getInt(3);
        p.department = select.getInt(4);
        persons.append(p);
    }
    return persons;
}

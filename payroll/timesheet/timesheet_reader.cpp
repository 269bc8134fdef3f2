/*
 * Loads what a timesheet run needs through the one Transaction it is given, in two stages.
 * readTimesheetRunData gathers the master data and the group plans of the range into one
 * TimesheetRunData; TimesheetPersonReader::read is then called person by person and only rebinds
 * statements prepared in the constructor. The statements with a written column list are read by
 * position, so the select list and the indexes in the fetch loop have to change together. A null
 * column becomes 0, an empty text or an invalid date where the target has no null, and stays an
 * empty optional where the difference is kept.
 */
#include "payroll/timesheet/timesheet_reader.h"

#include <QList>

#include "core/db/index_plan.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "masterdata/organisation/payroll_field.h"
#include "masterdata/payrules/result_rounding.h"
#include "masterdata/worktime/work_group.h"
#include "masterdata/worktime/working_hour_table.h"

namespace {

// A null counts as 0, and the 64-bit value is narrowed to int, so this suits only columns whose
// values fit one.
int intOf(const Statement& s, int column)
{
    return int(s.getInt(column).value_or(0));
}

// Keeps null apart from 0: a record without an entry minute must not look like one entered at
// minute 0.
std::optional<int> optionalIntOf(const Statement& s, int column)
{
    const std::optional<qint64> v = s.getInt(column);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

PayrollFieldSet readFields(Transaction& transaction)
{
    // The order by fixes the position of each field in the set. The rows of the timesheet are
    // built by that position, so the order has to be the same for the whole run.
    const ResultSet rows = Sql::query(transaction, QStringLiteral("select * from BORDRO order by KOD"));
    QList<PayrollField> fields;
    for (int r = 0; r < rows.rowCount(); ++r)
        fields.append(PayrollField::fromRow(rows, r));
    return PayrollFieldSet(fields);
}

// Every row of a code table by its code; of two rows with one code the first counts.
template <typename Row> QHash<qint64, Row> readByCode(Transaction& transaction, const QString& table)
{
    // A table name cannot be bound as a parameter, so it is joined into the text; the callers here
    // pass fixed names.
    const ResultSet rows = Sql::query(transaction, QStringLiteral("select * from ") + table);
    QHash<qint64, Row> byCode;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Row row = Row::fromRow(rows, r);
        // QHash::insert would replace the row already there, hence the test before it.
        if (!byCode.contains(row.code))
            byCode.insert(row.code, row);
    }
    return byCode;
}

void readHolidays(Transaction& transaction, TimesheetRunData& run)
{
    Statement select(transaction, QStringLiteral("select KOD, AD, HSURE, HSBALAN, HTUR from TATIL"));
    select.execute();
    while (select.fetch()) {
        TimesheetHoliday h;
        h.code = select.getInt(0).value_or(0);
        h.name = select.getText(1).value_or(QString());
        h.minutes = intOf(select, 2);
        h.field = select.getInt(3).value_or(0);
        h.kind = select.getText(4).value_or(QString());
        // The same rule as in readByCode: a second row with the same KOD is dropped.
        if (!run.holidays.contains(h.code))
            run.holidays.insert(h.code, h);
    }
}

void readGroupPlans(Transaction& transaction, TimesheetRunData& run)
{
    Statement holidays(transaction,
                       QStringLiteral("select GKOD, TARIH, TTKOD from PLANG where TARIH between ? and ?"));
    // Between includes both ends: a run from the 1st to the 3rd takes the plan rows of three days.
    holidays.setDay(0, run.startDate).setDay(1, run.endDate);
    holidays.execute();
    // The index operator creates the group's entry at its first row, so a group without plan rows
    // in the range has no entry at all. A holiday row has no AGKOD, and 0 is passed in its place.
    while (holidays.fetch())
        run.groupPlans[holidays.getInt(0).value_or(0)].holidays.add(holidays.getDate(1).value_or(QDate()), 0,
                                                                    holidays.getInt(2));
    Statement tables(
        transaction,
        QStringLiteral("select GKOD, TARIH, AGKOD, MTKOD from PLANA where TARIH between ? and ?"));
    tables.setDay(0, run.startDate).setDay(1, run.endDate);
    tables.execute();
    // Adds to the same entries as the loop above, or creates them for groups that had no holiday
    // rows. MTKOD stays optional, while a null AGKOD becomes 0.
    while (tables.fetch())
        run.groupPlans[tables.getInt(0).value_or(0)].tables.add(tables.getDate(1).value_or(QDate()),
                                                                intOf(tables, 2), tables.getInt(3));
}

// Serves both personal plan statements, because both take card, first day and last day in this
// order and return a date and a code. Rows are added to the plan passed in, which the caller
// supplies empty.
void readPlan(Statement& select, const TimesheetPerson& person, const QDate& from, const QDate& to,
              PlanCodes& plan)
{
    select.setText(0, person.card).setDay(1, from).setDay(2, to);
    select.execute();
    while (select.fetch())
        plan.add(select.getDate(0).value_or(QDate()), 0, select.getInt(1));
}

} // namespace

TimesheetRunData readTimesheetRunData(Transaction& transaction, const QDate& startDate, const QDate& endDate,
                                      bool recount)
{
    TimesheetRunData run;
    run.startDate = startDate;
    run.endDate = endDate;
    run.recount = recount;
    run.fields = readFields(transaction);
    run.rounding = loadResultRounding(transaction);
    run.tables = readByCode<WorkingHourTable>(transaction, QStringLiteral("PUANBILGI"));
    readHolidays(transaction, run);
    run.groups = readByCode<WorkGroup>(transaction, QStringLiteral("GRUP"));
    readGroupPlans(transaction, run);
    return run;
}

// The entry date decides which span a record belongs to; the exit date counts only when there is
// no entry date. A record entered on 31 March and left on 1 April is read for a span that holds 31
// March, not for one that starts on 1 April. The null test in the second select also keeps the two
// selects apart, which matters because union all would return a record found by both twice.
TimesheetPersonReader::TimesheetPersonReader(Transaction& transaction)
    : m_records(
          transaction,
          // Two selects, so that each takes the index on card and entry date.
          QStringLiteral("select SIRA, GTARIH, GDAKIKA, GSAAT, CTARIH, CDAKIKA, CSAAT, BOLUM from GIRCIK "
                         "where PKNO = ? and GTARIH between ? and ?") +
              indexPlan(transaction, QStringLiteral("GIRCIK"), {QStringLiteral("GIRCIK_PKNO_GTARIH")}) +
              QStringLiteral(" union all "
                             "select SIRA, GTARIH, GDAKIKA, GSAAT, CTARIH, CDAKIKA, CSAAT, BOLUM from GIRCIK "
                             "where PKNO = ? and GTARIH is null and CTARIH between ? and ?") +
              indexPlan(transaction, QStringLiteral("GIRCIK"), {QStringLiteral("GIRCIK_PKNO_GTARIH")})),
      m_leaves(transaction, QStringLiteral("select SIRA, TARIH, BASDAKIKA, BITDAKIKA, SURESAAT, SUREDAKIKA, "
                                           "EBALAN, MAZERET, OTOCIK from OZELIZIN "
                                           "where PKNO = ? and TARIH between ? and ?")),
      m_workPlan(
          transaction,
          QStringLiteral("select TARIH, MESAIKOD from PERPLANMES where PKNO = ? and TARIH between ? and ?")),
      m_holidayPlan(
          transaction,
          QStringLiteral("select TARIH, TATILKOD from PERPLANTAT where PKNO = ? and TARIH between ? and ?"))
{
}

TimesheetPersonData TimesheetPersonReader::read(const TimesheetPerson& person, const QDate& from,
                                                const QDate& to)
{
    TimesheetPersonData data;
    data.person = person;

    // The joined statement has six parameters, three for each select, so the same card and span
    // are bound twice: at 0 to 2 and at 3 to 5.
    m_records.setText(0, person.card).setDay(1, from).setDay(2, to);
    m_records.setText(3, person.card).setDay(4, from).setDay(5, to);
    m_records.execute();
    while (m_records.fetch()) {
        TimesheetRecord r;
        r.sira = m_records.getInt(0).value_or(0);
        r.entryDate = m_records.getDate(1).value_or(QDate());
        r.entryMinute = optionalIntOf(m_records, 2);
        r.entryText = m_records.getText(3);
        r.exitDate = m_records.getDate(4).value_or(QDate());
        r.exitMinute = optionalIntOf(m_records, 5);
        r.exitText = m_records.getText(6);
        r.department = m_records.getInt(7);
        data.records.append(r);
    }

    m_leaves.setText(0, person.card).setDay(1, from).setDay(2, to);
    m_leaves.execute();
    while (m_leaves.fetch()) {
        TimesheetLeave l;
        l.sira = m_leaves.getInt(0).value_or(0);
        l.date = m_leaves.getDate(1).value_or(QDate());
        // Start, end and duration stay optional, so a leave that lacks one of them can be told
        // from a leave with the value 0.
        l.startMinute = optionalIntOf(m_leaves, 2);
        l.endMinute = optionalIntOf(m_leaves, 3);
        l.durationText = m_leaves.getText(4);
        l.durationMinutes = optionalIntOf(m_leaves, 5);
        l.field = m_leaves.getInt(6);
        l.reason = m_leaves.getText(7).value_or(QString());
        l.autoEnd = m_leaves.getText(8).value_or(QString());
        data.leaves.append(l);
    }

    readPlan(m_workPlan, person, from, to, data.workPlan);
    readPlan(m_holidayPlan, person, from, to, data.holidayPlan);
    return data;
}

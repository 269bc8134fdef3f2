/*
 * Reads, fills and clears day plans in whichever table a PlanTable describes, limited to the rows
 * of its owner columns. A fill deletes the whole date range and then inserts one row for each day
 * whose weekday has a code, so repeating it replaces rows instead of doubling them. Functions
 * taking a Transaction work inside the caller's, while fillPlanByNames, removePlanDay and
 * removePlan open one through runPlanAction.
 */
#include "masterdata/worktime/plan_fill.h"

#include "core/data/data_module.h"
#include "core/data/timesheet_transaction.h"
#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "masterdata/kit/definition_table.h"

namespace {

// "<owner column> = ?" for each owner column, its value appended to params.
QStringList ownerConditions(const PlanTable& plan, QVariantList& params, const QString& qualifier = {})
{
    // Conditions and values are added in the same order, because the question marks are matched by
    // position. Column names go into the text through SqlName::identifier, values only as
    // parameters.
    QStringList conditions;
    for (const auto& [column, value] : plan.owner) {
        conditions << qualifier + SqlName::identifier(column) + QStringLiteral(" = ?");
        params << value;
    }
    return conditions;
}

// "delete from <table> where <owner columns> [and <day range>]" with the owner's values
// appended to params; the caller appends the range's values.
QString deleteStatement(const PlanTable& plan, QVariantList& params, bool dayRange)
{
    QStringList conditions = ownerConditions(plan, params);
    // A date column holds a timestamp: a day is every moment from its midnight to the next.
    if (dayRange)
        conditions << QStringLiteral("%1 >= ? and %1 < ?").arg(SqlName::identifier(plan.dateColumn));
    QString sql = QStringLiteral("delete from %1").arg(SqlName::identifier(plan.table));
    // With neither owner columns nor a day range there is no where clause, and the statement
    // empties the table.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return sql;
}

} // namespace

QList<PlanDay> planRows(TDmod& dmod, const PlanTable& plan, const QString& codeTable)
{
    QVariantList params;
    const QStringList owner = ownerConditions(plan, params, QStringLiteral("p."));
    const QString date = QStringLiteral("p.") + SqlName::identifier(plan.dateColumn);
    // The inner join drops days whose code has no row in the code table. The date is passed
    // already qualified, so %1 has no "p." of its own.
    QString sql = QStringLiteral("select %1, p.%2, t.AD from %3 p join %4 t on t.KOD = p.%2")
                      .arg(date, SqlName::identifier(plan.valueColumn), SqlName::identifier(plan.table),
                           SqlName::identifier(codeTable));
    if (!owner.isEmpty())
        sql += QStringLiteral(" where ") + owner.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by ") + date;
    const ResultSet rows = dmod.read(sql, params);
    QList<PlanDay> days;
    days.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows())
        days.append({row.value(0).toDate(), row.value(1).toLongLong(), row.value(2).toString()});
    return days;
}

QList<QDate> planDates(const QList<PlanDay>& days)
{
    QList<QDate> dates;
    dates.reserve(days.size());
    for (const PlanDay& day : days)
        dates << day.date;
    return dates;
}

int weekdayIndex(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7, so this gives 0 to 6. An invalid date would give -1,
    // which is why the callers that index by it check their dates first.
    return date.dayOfWeek() - 1;
}

QList<QPair<QDate, qint64>> planDays(const QDate& first, const QDate& last, const WeekdayCodes& codes)
{
    QList<QPair<QDate, qint64>> days;
    if (!first.isValid() || !last.isValid())
        return days;
    // Both ends are included, and a reversed range yields nothing. Monday to Wednesday with codes
    // for Monday and Wednesday only gives two entries.
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (const auto& code = codes[size_t(weekdayIndex(d))])
            days.append({d, *code});
    }
    return days;
}

WeekdayCodes weekdayCodes(Transaction& transaction, const QString& codeTable, const WeekdayNames& names)
{
    WeekdayCodes codes;
    for (size_t i = 0; i < names.size(); ++i) {
        // An empty name leaves the weekday without a code, which a fill treats as a day to clear
        // and not to write.
        if (!names[i].isEmpty())
            codes[i] = Definitions::codeOfName(transaction, CodeTable{codeTable}, names[i]);
    }
    return codes;
}

int fillPlan(Transaction& transaction, const PlanTable& plan, const QDate& first, const QDate& last,
             const WeekdayCodes& codes, const std::function<void(int)>& progress)
{
    // An invalid or reversed range returns before the delete, so existing rows stay.
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;

    QVariantList params;
    const QString sql = deleteStatement(plan, params, true);
    // The upper bound is exclusive: for 1 to 3 May the delete covers everything before 4 May,
    // including a row stamped 3 May 17:30. Days without a code are cleared too.
    params << first << last.addDays(1);
    Sql::execute(transaction, sql, params);

    // The column order fixes the bind positions used below: date at 0, owners from 1, value last.
    // With one owner, column ends at 2, the position of the code.
    QStringList columns{SqlName::identifier(plan.dateColumn)};
    for (const auto& owner : plan.owner)
        columns << SqlName::identifier(owner.first);
    columns << SqlName::identifier(plan.valueColumn);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(SqlName::identifier(plan.table), columns.join(QStringLiteral(", ")),
                                    marks.join(QStringLiteral(", ")));

    // One statement for every day: the owner stays bound, each day binds its date and code.
    Statement st(transaction, insert);
    int column = 1;
    for (const auto& owner : plan.owner)
        st.setValue(column++, owner.second);
    int written = 0;
    int day = 0;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (const auto& code = codes[size_t(weekdayIndex(d))]) {
            st.setDay(0, d).setInt(column, *code);
            st.execute();
            ++written;
        }
        // Progress counts calendar days, skipped ones included, while written counts rows. A full
        // week with five codes reports up to 7 and returns 5.
        if (progress)
            progress(++day);
    }
    return written;
}

void deletePlanDay(Transaction& transaction, const PlanTable& plan, const QDate& day)
{
    QVariantList params;
    const QString sql = deleteStatement(plan, params, true);
    params << day << day.addDays(1);
    Sql::execute(transaction, sql, params);
}

void deletePlan(Transaction& transaction, const PlanTable& plan)
{
    QVariantList params;
    const QString sql = deleteStatement(plan, params, false);
    Sql::execute(transaction, sql, params);
}

int fillPlanByNames(TDmod& dmod, const PlanTable& plan, const QString& codeTable, const QDate& first,
                    const QDate& last, const WeekdayNames& names, const std::function<void(int)>& progress)
{
    int written = 0;
    runPlanAction(dmod, [&](Transaction& t) {
        // The names are resolved before fillPlan starts, so a lookup that throws prevents the
        // delete. Both run in the same transaction.
        written = fillPlan(t, plan, first, last, weekdayCodes(t, codeTable, names), progress);
    });
    return written;
}

void removePlanDay(TDmod& dmod, const PlanTable& plan, const QDate& day)
{
    runPlanAction(dmod, [&](Transaction& t) { deletePlanDay(t, plan, day); });
}

void removePlan(TDmod& dmod, const PlanTable& plan)
{
    runPlanAction(dmod, [&](Transaction& t) { deletePlan(t, plan); });
}

void runPlanAction(TDmod& dmod, const std::function<void(Transaction&)>& action)
{
    runInTimesheetTransaction(dmod, action);
}

int currentWeekRow(const QList<QDate>& dates, const QDate& today)
{
    if (dates.isEmpty())
        return -1;
    // Looks for today, then each of the next six days. If today is the 10th and the dates are the
    // 8th, 12th and 20th, the 12th matches at offset 2 and row 1 is returned. Without a match the
    // first row is used, and an empty list gives -1.
    for (int offset = 0; offset < 7; ++offset) {
        const int row = int(dates.indexOf(today.addDays(offset)));
        if (row >= 0)
            return row;
    }
    return 0;
}

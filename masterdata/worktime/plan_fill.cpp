#include "masterdata/worktime/plan_fill.h"

#include "core/data/data_module.h"
#include "core/data/timesheet_transaction.h"
#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "masterdata/kit/definition_table.h"

namespace {

// "delete from <table> where <owner columns> [and <day range>]" with the owner's values
// appended to params; the caller appends the range's values.
QString deleteStatement(const PlanTable& plan, QVariantList& params, bool dayRange)
{
    QStringList conditions;
    for (const auto& [column, value] : plan.owner) {
        conditions << SqlName::identifier(column) + QStringLiteral(" = ?");
        params << value;
    }
    // A date column holds a timestamp: a day is every moment from its midnight to the next.
    if (dayRange)
        conditions << QStringLiteral("%1 >= ? and %1 < ?").arg(SqlName::identifier(plan.dateColumn));
    QString sql = QStringLiteral("delete from %1").arg(SqlName::identifier(plan.table));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return sql;
}

} // namespace

int weekdayIndex(const QDate& date)
{
    return date.dayOfWeek() - 1;
}

QList<QPair<QDate, qint64>> planDays(const QDate& first, const QDate& last, const WeekdayCodes& codes)
{
    QList<QPair<QDate, qint64>> days;
    if (!first.isValid() || !last.isValid())
        return days;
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
        if (!names[i].isEmpty())
            codes[i] = Definitions::codeOfName(transaction, CodeTable{codeTable}, names[i]);
    }
    return codes;
}

int fillPlan(Transaction& transaction, const PlanTable& plan, const QDate& first, const QDate& last,
             const WeekdayCodes& codes, const std::function<void(int)>& progress)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;

    QVariantList params;
    const QString sql = deleteStatement(plan, params, true);
    params << first << last.addDays(1);
    Sql::execute(transaction, sql, params);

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

void runPlanAction(TDmod& dmod, const std::function<void(Transaction&)>& action)
{
    runInTimesheetTransaction(dmod, action);
}

int currentWeekRow(const QList<QDate>& dates, const QDate& today)
{
    if (dates.isEmpty())
        return -1;
    for (int offset = 0; offset < 7; ++offset) {
        const int row = int(dates.indexOf(today.addDays(offset)));
        if (row >= 0)
            return row;
    }
    return 0;
}

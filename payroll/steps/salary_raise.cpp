/*
 * Raises monthly salaries or recomputes hourly wages, and shows beforehand what a raise would
 * give. raisableCount, previewRows and run share selectionCondition, so they look at the same
 * persons. previewRows and run also share isRaisable and raisedSalary, so the salary previewed is
 * the one written as long as the data stays the same. run first checks the whole selection for
 * usable group minutes and only then updates, all in one transaction.
 */
#include "payroll/steps/salary_raise.h"

#include <cmath>
#include <optional>

#include "core/data/data_module.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "payroll/wages/wage_money.h"

namespace SalaryRaise {

namespace {

// The selected persons; the qualifier of KIMLIK is k and the group's row g.
SqlCondition selectionCondition(const Selection& selection)
{
    // A null ICTARIH marks a person as still employed. A null IGTARIH fails the comparison, so a
    // person without a start date is left out.
    return allOf(
        {{QStringLiteral("k.ICTARIH is null and k.IGTARIH <= ?"), {selection.startedBy}}, selection.persons});
}

std::optional<double> salaryOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

bool isRaisable(const QVariant& salary)
{
    // Judged in whole kuruş: a salary of 0.004 lira comes to 0 and counts as none, just like a
    // null.
    const std::optional<double> s = salaryOf(salary);
    return s && WageMoney::kurusOf(*s) > 0;
}

} // namespace

Change changeOf(const QString& rateText)
{
    // The text is compared because the number cannot tell the cases apart: "0" and "000" are both
    // 0, yet "0" is a raise that also moves the salary into EMAAS.
    return rateText.trimmed() == QLatin1String("000") ? Change::HourlyWageOnly : Change::Raise;
}

double raisedSalary(double salary, double rate)
{
    // The rate in hundredths of a percent, so that 12.5 % is exact.
    const qint64 hundredths = std::llround(rate * 100);
    // A salary of 1000 at 12.5 gives 1250 hundredths and the factor 11250 / 10000, hence 1125.00.
    return WageMoney::liraOf(
        WageMoney::kurusOfProduct(WageMoney::microsOf(salary), 10000 + hundredths, 1, 10000));
}

double hourlyWage(double salary, qint64 groupMinutes)
{
    // 2250 over 13,500 minutes (225 hours) gives 10 an hour. The result is not rounded, and the
    // caller must rule out 0 minutes, as run does.
    return salary * 60.0 / double(groupMinutes);
}

int raisableCount(TDmod& dmod, const Selection& selection)
{
    // The SQL counterpart of isRaisable: half a kuruş is the least that rounds to one. Change both
    // together, or the count will differ from what run changes. Group minutes are not looked at
    // here.
    const SqlCondition where =
        allOf({selectionCondition(selection), {QStringLiteral("k.MAAS >= 0.005"), {}}});
    return dmod.readValue(QStringLiteral("select count(*) from KIMLIK k") + where.whereClause(), where.values)
        .toInt();
}

ResultSet previewRows(TDmod& dmod, const Selection& selection, double rate)
{
    const SqlCondition where = selectionCondition(selection);
    const ResultSet rows =
        dmod.read(QStringLiteral("select k.PKNO, k.AD, k.SOYAD, k.IGTARIH, k.MAAS, k.EMAAS, k.NSUCRET, g.AD "
                                 "from KIMLIK k left join GRUP g on g.KOD = k.GRUP%1 order by %2, %3, k.PKNO")
                      .arg(where.whereClause(), SqlName::nameOrder(QStringLiteral("k.AD")),
                           SqlName::nameOrder(QStringLiteral("k.SOYAD"))),
                  where.values);
    QStringList columns = rows.columns();
    columns << QStringLiteral("YENIMAAS");
    QList<QVariantList> out;
    const int salary = rows.column(QStringLiteral("MAAS"));
    for (QVariantList row : rows.rows()) {
        const QVariant current = row[salary];
        // Appended last, matching the column name added above. With a rate of 0 or less, or a
        // salary that is not raisable, the current value is repeated, null included.
        row << (isRaisable(current) && rate > 0 ? QVariant(raisedSalary(current.toDouble(), rate)) : current);
        out << row;
    }
    return ResultSet(columns, out);
}

Outcome run(TDmod& dmod, const Selection& selection, double rate,
            const std::function<void(int, int)>& progress, Change change)
{
    Outcome outcome;
    if (change == Change::Raise && rate < 0)
        return outcome;
    dmod.runAction(
        [&](Transaction& transaction) {
            const SqlCondition where = selectionCondition(selection);
            const ResultSet persons =
                Sql::query(transaction,
                           QStringLiteral("select k.PKNO, k.MAAS, g.TSAAT, k.EMAAS from KIMLIK k "
                                          "left join GRUP g on g.KOD = k.GRUP%1 order by k.PS")
                               .arg(where.whereClause()),
                           where.values);
            // Every hourly wage must be computable before anybody is raised.
            for (int r = 0; r < persons.rowCount(); ++r) {
                // Through the left join a missing group gives null minutes, which read as 0 and
                // are caught here too. Persons without a salary are not tested, as they are not
                // updated. Returning at this point leaves raised at 0, with nothing written.
                if (isRaisable(persons.value(r, 1)) && persons.value(r, 2).toLongLong() <= 0) {
                    outcome.cardWithoutGroupMinutes = persons.value(r, 0).toString();
                    return;
                }
            }
            Statement update(
                transaction,
                QStringLiteral("update KIMLIK set MAAS = ?, EMAAS = ?, NSUCRET = ? where PKNO = ?"));
            for (int r = 0; r < persons.rowCount(); ++r) {
                const QVariant current = persons.value(r, 1);
                if (isRaisable(current)) {
                    // A rate of 0 keeps the salary to the last digit stored.
                    const double salary = change == Change::Raise && rate > 0
                                              ? raisedSalary(current.toDouble(), rate)
                                              : current.toDouble();
                    // With MAAS 2000, EMAAS 1800 and a rate of 10, a raise writes 2200 and 2000,
                    // while HourlyWageOnly writes 2000 and 1800 back.
                    std::optional<double> previous = current.toDouble();
                    if (change == Change::HourlyWageOnly) {
                        previous = salaryOf(persons.value(r, 3));
                        if (previous && *previous <= 0)
                            previous.reset();
                    }
                    // The hourly wage comes from the new salary, not from the one read.
                    update.setDouble(0, salary)
                        .setDouble(1, previous)
                        .setDouble(2, hourlyWage(salary, persons.value(r, 2).toLongLong()))
                        .setText(3, persons.value(r, 0).toString());
                    update.execute();
                    ++outcome.raised;
                }
                // Called for skipped persons too, so the count reaches the total.
                if (progress)
                    progress(r + 1, persons.rowCount());
            }
        },
        TransactionOptions::snapshot());
    return outcome;
}

} // namespace SalaryRaise

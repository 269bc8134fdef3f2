/*
 * Turns a selected person's marital status, spouse's work and children into a rate, the rate and
 * the minimum wage into an amount, and the amount into a dated row of EXUCRET. run reads the
 * persons, then for each one deletes the kind's items in the period, asks allowanceKurus for the
 * amount and itemDate for the day, and inserts. Both of these start from employedPart, so the days
 * paid and the date written agree. Amounts are integers from the wage's conversion to micros until
 * the insert. Only run touches the database; the other functions depend on their arguments alone.
 */
#include "payroll/steps/living_allowance.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "payroll/wages/wage_money.h"

namespace LivingAllowance {

namespace {

// Links the two money units: a lira is 100 kuruş or 1,000,000 millionths, so a kuruş is 10,000 of
// them.
constexpr qint64 kMicrosPerKurus = 10000;

// numerator / denominator (above 0) to the nearest whole number, a half away from zero.
qint64 divideRounded(__int128 numerator, __int128 denominator)
{
    // C++ division truncates toward zero and the remainder takes the numerator's sign. So 7 / 2
    // gives 3 rest 1 and is corrected to 4, while -7 / 2 gives -3 rest -1 and is corrected to -4.
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator)
        quotient += numerator < 0 ? -1 : 1;
    return qint64(quotient);
}

} // namespace

int CompareDates(const QDate& a, const QDate& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int DaysInclusive(const QDate& end, const QDate& start)
{
    if (end < start)
        return 1;
    return int(start.daysTo(end)) + 1;
}

qint64 RoundToStep(const QString& direction, qint64 step, qint64 amount)
{
    // Without this, an amount smaller than the step could be cut to 0.
    if (amount <= step)
        return amount;
    // With a step of 10,000, an amount of 112,505,100 has a rest of 5,100: "+" lifts it to
    // 112,510,000, any other direction drops it to 112,500,000.
    const qint64 rest = amount % step;
    if (2 * rest > step && direction.trimmed() == QLatin1String("+"))
        return amount - rest + step;
    return amount - rest;
}

int rateThousandths(const Person& person)
{
    int rate = 500;
    // A spouse's work of -1 (not chosen) counts here like 0.
    if (person.spouseWork <= 0 && person.maritalStatus.trimmed() == QLatin1String("Evli"))
        rate += 100;
    switch (person.children.value_or(0)) {
    case 1:
        return rate + 75;
    case 2:
        return rate + 150;
    case 3:
        return rate + 200;
    default:
        break;
    }
    return person.children.value_or(0) >= 4 ? rate + 250 : rate;
}

EmployedPart employedPart(const Person& person, const Terms& terms)
{
    // A missing start or leaving date is an invalid QDate and leaves the period's own bound in
    // place.
    EmployedPart part{terms.periodStart, terms.periodEnd};
    if (person.started.isValid() && CompareDates(person.started, terms.periodStart) > 0)
        part.first = person.started;
    if (person.left.isValid() && CompareDates(person.left, terms.periodEnd) < 0)
        part.last = person.left;
    return part;
}

std::optional<qint64> allowanceKurus(const Person& person, const Terms& terms)
{
    if (person.left.isValid() && CompareDates(person.left, terms.periodStart) < 0)
        return std::nullopt;
    // minimum wage × rate × 0.15, in millionths of a lira.
    __int128 numerator = __int128(WageMoney::microsOf(terms.minimumWage)) * rateThousandths(person) * 15;
    // The rate is in thousandths and the 15 in hundredths. A wage of 1000 lira at rate 750 gives
    // 1,000,000,000 × 750 × 15 / 100,000 = 112,500,000, which is 112.50 lira.
    __int128 denominator = 1000 * 100;
    const EmployedPart part = employedPart(person, terms);
    // The bounds are compared, not the number of days, so a person employed for all of a 28-day
    // February gets the full amount and not 28/30 of it.
    if (CompareDates(part.first, terms.periodStart) != 0 || CompareDates(part.last, terms.periodEnd) != 0) {
        numerator *= DaysInclusive(part.last, part.first);
        denominator *= 30;
    }
    // Dividing once, after the day share is in the fraction, avoids rounding twice: 15 days of
    // 112.50 lira give exactly 56.25.
    const qint64 amount = divideRounded(numerator, denominator);
    const qint64 step = WageMoney::kurusOf(terms.step) * kMicrosPerKurus;
    // A step of 0 means no rounding to a step; RoundToStep would divide by it.
    const qint64 rounded = step > 0 ? RoundToStep(terms.direction, step, amount) : amount;
    return divideRounded(rounded, kMicrosPerKurus);
}

QDate itemDate(const Person& person, const Terms& terms, const QDate& processDate)
{
    const EmployedPart part = employedPart(person, terms);
    if (processDate < part.first)
        return part.first;
    if (processDate > part.last)
        return part.last;
    return processDate;
}

Outcome run(TDmod& dmod, const Request& request, const std::function<void(int, int)>& progress)
{
    return dmod.runAction(
        [&](Transaction& transaction) {
            Outcome outcome;
            // In SQL a null IGTARIH fails this comparison, so a person without a start date is not
            // selected.
            const SqlCondition where =
                allOf({{QStringLiteral("kimlik.IGTARIH <= ?"), {request.terms.periodEnd}}, request.persons});
            const ResultSet persons = Sql::query(
                transaction,
                QStringLiteral(
                    "select kimlik.PS, kimlik.IGTARIH, kimlik.ICTARIH, kimlik.MEDHAL, kimlik.ESDRM, "
                    "kimlik.CCKSAY from KIMLIK kimlik%1 order by kimlik.PS")
                    .arg(where.whereClause()),
                where.values);
            outcome.persons = persons.rowCount();
            Statement remove(transaction,
                             QStringLiteral("delete from EXUCRET where PERID = ? and EXTURID = ? "
                                            "and ISTAR between ? and ?"));
            Statement insert(transaction,
                             QStringLiteral("insert into EXUCRET (PERID, ISTAR, VERTAR, MIKTAR, EXTURID) "
                                            "values (?, ?, ?, ?, ?)"));
            for (int r = 0; r < persons.rowCount(); ++r) {
                Person person;
                person.card = persons.value(r, 0).toLongLong();
                person.started = persons.value(r, 1).toDate();
                person.left = persons.value(r, 2).toDate();
                person.maritalStatus = persons.value(r, 3).toString();
                person.spouseWork = persons.value(r, 4).toInt();
                if (!persons.value(r, 5).isNull())
                    person.children = persons.value(r, 5).toInt();

                // The delete runs before it is known whether an amount is due. A person who left
                // before the period thus loses the item of an earlier run and gets no new one.
                remove.setInt(0, person.card)
                    .setInt(1, request.kind)
                    .setDay(2, request.terms.periodStart)
                    .setDay(3, request.terms.periodEnd);
                remove.execute();
                if (const std::optional<qint64> kurus = allowanceKurus(person, request.terms)) {
                    insert.setInt(0, person.card)
                        .setDay(1, itemDate(person, request.terms, request.processDate))
                        .setDay(2, request.givenDate)
                        .setDouble(3, WageMoney::liraOf(*kurus))
                        .setInt(4, request.kind);
                    insert.execute();
                    ++outcome.written;
                }
                if (progress)
                    progress(r + 1, persons.rowCount());
            }
            return outcome;
        },
        TransactionOptions::snapshot());
}

} // namespace LivingAllowance

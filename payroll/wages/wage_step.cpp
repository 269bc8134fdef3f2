/*
 * Computes one person's wage row purely from sums already in memory. RunWageStep loads the field
 * minutes into a FieldTally, passes the penalties and the period adjustment through it, and prices
 * what is left in each field. The order of these steps matters: a field stops at 0 when minutes
 * are taken from it, so another order can leave other minutes. The absence, lateness and penalty
 * columns are priced from the original sums, not from the tally.
 */
#include "payroll/wages/wage_step.h"

#include <QString>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/text/time_text.h"
#include "payroll/timesheet/person_step.h"
#include "payroll/wages/wage_money.h"

namespace {

// Minutes and days per payroll field in KOD order. A code that names no field of the run
// (0: none chosen) takes nothing and gives nothing.
class FieldTally {
public:
    FieldTally(const PayrollFieldSet& fields, const QList<WageFieldSums>& sums)
        : m_fields(fields), m_minutes(fields.size()), m_days(fields.size())
    {
        // An empty list is a person without rows, and every field starts at 0. Sums and fields are
        // matched by position only, so any other size is refused rather than credited to the wrong
        // fields.
        if (!sums.isEmpty() && sums.size() != fields.size())
            throw std::invalid_argument(QStringLiteral("Bordro alanı toplamları %1 alan için, bordro "
                                                       "alanları %2.")
                                            .arg(sums.size())
                                            .arg(fields.size())
                                            .toStdString());
        for (int i = 0; i < sums.size(); ++i) {
            m_minutes[i] = sums[i].minutes;
            m_days[i] = sums[i].days;
        }
    }

    int minutesAt(int index) const { return m_minutes[index]; }
    int daysAt(int index) const { return m_days[index]; }

    int minutes(qint64 code) const
    {
        const int i = m_fields.indexOf(code);
        return i < 0 ? 0 : m_minutes[i];
    }
    void setMinutes(qint64 code, int minutes)
    {
        if (const int i = m_fields.indexOf(code); i >= 0)
            m_minutes[i] = minutes;
    }
    void addMinutes(qint64 code, int minutes) { setMinutes(code, this->minutes(code) + minutes); }
    void addDays(qint64 code, int days)
    {
        if (const int i = m_fields.indexOf(code); i >= 0)
            m_days[i] += days;
    }

    // Takes the minutes from the field down to 0 and answers what it could not absorb.
    int deduct(qint64 code, int minutes)
    {
        // A field holding 30 minutes and asked for 50 drops to 0 and returns 20; asked for 10 it
        // keeps 20 and returns 0. A code outside the run holds 0, so the whole amount comes back
        // for the caller to take elsewhere.
        const int held = this->minutes(code);
        if (held < minutes) {
            setMinutes(code, 0);
            return minutes - held;
        }
        setMinutes(code, held - minutes);
        return 0;
    }

private:
    // Held by reference, so the field set must outlive the tally.
    const PayrollFieldSet& m_fields;
    std::vector<int> m_minutes;
    std::vector<int> m_days;
};

// The kind's sum in whole kuruş; none when the person has no items of the kind.
std::optional<qint64> extraSum(const QList<WageExtraSum>& extras, qint64 kind)
{
    // Stays empty until an item matches, which keeps items that cancel out to 0 apart from no
    // items. The conversion to kuruş comes once, after the adding.
    std::optional<double> sum;
    for (const WageExtraSum& extra : extras)
        if (extra.kind == kind)
            sum = sum.value_or(0) + extra.amount;
    if (!sum)
        return std::nullopt;
    return WageMoney::kurusOf(*sum);
}

qint64 roundedWage(const WageRunData& run, qint64 kurus)
{
    if (!run.rounding)
        return kurus;
    // roundWage works in lira, hence the conversion there and back.
    return WageMoney::kurusOf(run.rounding->roundWage(WageMoney::liraOf(kurus)));
}

} // namespace

WagePart PersonPart(const TimesheetPerson& person, const QDate& start, const QDate& end)
{
    const TimesheetPersonDays days = PersonDays(person, start, end);
    // Both ends must match: in a period from the 1st to the 31st, a person hired on the 2nd has no
    // whole period and gets no adjustment.
    return {days.first, days.last, days.first == start && days.last == end};
}

std::optional<WageRow> RunWageStep(const WageRunData& run, const WagePersonSums& sums)
{
    // Covers a missing group row as well as 0. Past this point the optional can be dereferenced
    // and the rate has at least one minute to spread the salary over.
    if (sums.groupPeriodMinutes.value_or(0) < 1)
        return std::nullopt;
    const PayrollFieldSet& fields = run.fields;
    const PenaltyFields& penalty = run.penalties;
    const WageTimesheetSums& s = sums.timesheet;
    const WagePart part = PersonPart(sums.person, run.startDate, run.endDate);
    // r: the normal rate per minute; the overtime rate is per hour.
    const MinuteRate rate{WageMoney::microsOf(sums.pay.salary), *sums.groupPeriodMinutes};
    const MinuteRate overtimeRate{WageMoney::microsOf(sums.pay.overtimeHourly), 60};

    WageRow row;
    row.card = sums.person.card;
    row.startDate = run.startDate;
    row.endDate = run.endDate;
    // The code is kept for a person of part of the period too; only the adjustment itself depends
    // on the whole period.
    row.period = sums.adjustment ? sums.adjustment->code : 0;
    row.sskDays = s.sskDays;

    // Penalty deduction, first part: the absence penalty from its own field, the rest later.
    FieldTally tally(fields, s.fields);
    // Absence is credited before its penalty is cut, so the penalty can draw on it when both name
    // one field. The other minutes come after, out of its reach. With one empty field, absence 60,
    // penalty 90 and missing time 40, the cut leaves 0 and a remainder of 30, and then 40 are
    // credited.
    tally.addMinutes(penalty.addTo, s.absence);
    const int absencePenaltyLeft = tally.deduct(penalty.absenceCut, s.absencePenalty);
    tally.addMinutes(penalty.addTo, s.missing + s.late + s.early);
    int penaltyLeft = s.missingPenalty + absencePenaltyLeft + s.latePenalty + s.earlyPenalty;

    // Period adjustment, for a person of the whole period only.
    if (part.wholePeriod) {
        const WagePeriodAdjustment a = sums.adjustment.value_or(WagePeriodAdjustment{});
        tally.addMinutes(a.shortageField, a.shortageMinutes);
        tally.addDays(a.shortageField, a.shortageDays - a.surplusDays);
        // The field stops at 0: with 100 minutes and a surplus of 150 it ends at 0, and the other
        // 50 are not taken from another field. The amount in AyU is still that of all 150.
        tally.setMinutes(a.surplusField, std::max(tally.minutes(a.surplusField) - a.surplusMinutes, 0));
        // AyS and AyU have room for one side only. A surplus above 0 wins even when there is a
        // shortage too, although both have changed the tally.
        if (a.surplusMinutes > 0) {
            row.adjustmentText = QStringLiteral("-") + MinutesToDurationText(a.surplusMinutes);
            row.adjustment = -rate.amount(a.surplusMinutes);
            row.sskDays -= a.surplusDays;
        } else {
            row.adjustmentText = MinutesToDurationText(a.shortageMinutes);
            row.adjustment = rate.amount(a.shortageMinutes);
            row.sskDays -= a.shortageDays;
        }
    } else {
        row.adjustmentText = QStringLiteral("");
    }

    // Penalty deduction, second part: what is left from the three fields in turn; what the
    // third cannot absorb is dropped.
    for (const qint64 code : {penalty.cut1, penalty.cut2, penalty.cut3}) {
        penaltyLeft = tally.deduct(code, penaltyLeft);
        if (penaltyLeft == 0)
            break;
    }

    // Wages by kind: "N" and "M" earn, "B" costs, any other kind earns nothing.
    qint64 normalWage = 0;
    qint64 overtimeWage = 0;
    row.fields.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        WageFieldValue field{tally.minutesAt(i), tally.daysAt(i), 0};
        // Area 0 is paid at the salary's minute rate, any other area at the hourly overtime rate,
        // whatever the field's kind.
        const MinuteRate& fieldRate = fields.areaAt(i) == 0 ? rate : overtimeRate;
        const qint64 amount = fieldRate.amount(field.minutes, fields.factorAt(i));
        if (fields.isNormalAt(i)) {
            field.wage = amount;
            row.normal.minutes += field.minutes;
            row.normal.days += field.days;
            normalWage += amount;
        } else if (fields.isOvertimeAt(i)) {
            field.wage = amount;
            row.overtime.minutes += field.minutes;
            overtimeWage += amount;
        } else if (fields.isInfoAt(i)) {
            // The cost shows as a negative wage on its own field but enters neither total.
            field.wage = -amount;
        }
        row.fields.append(field);
    }
    // Rounded once on the total, so with rounding set it can differ from the sum of the field
    // wages.
    row.normal.wage = roundedWage(run, normalWage);
    row.overtime.wage = roundedWage(run, overtimeWage);

    // Negative money at the normal rate: at 2 lira a minute, 15 minutes give -30 lira. These
    // amounts are not subtracted from the wage totals, which feel the penalties through the tally.
    const auto deduction = [&](int minutes) { return WageTimeAmount{minutes, -rate.amount(minutes)}; };
    row.absence = deduction(s.absence);
    row.absenceDays = s.absenceDays;
    row.absencePenalty = deduction(s.absencePenalty);
    row.late = deduction(s.late);
    row.lateDays = s.lateDays;
    row.latePenalty = deduction(s.latePenalty);
    row.early = deduction(s.early);
    row.earlyDays = s.earlyDays;
    row.earlyPenalty = deduction(s.earlyPenalty);
    row.missing = deduction(s.missing);
    row.missingDays = s.missingDays;
    row.missingPenalty = deduction(s.missingPenalty);

    // Extra items by kind; a kind without items is not written.
    row.extras.reserve(run.extraKinds.size());
    for (const qint64 kind : run.extraKinds) {
        const std::optional<qint64> sum = extraSum(sums.extras, kind);
        // None is appended as well, because each kind has its column and the values are matched by
        // position.
        row.extras.append(sum);
        if (sum)
            (*sum < 0 ? row.extraDeductions : row.extraEarnings) += *sum;
    }

    // Travel and meals follow the days with a punch, so 20 such days at 50 lira give 1000 lira.
    row.travel = WageMoney::kurusOfProduct(WageMoney::microsOf(sums.pay.travelPerDay), s.daysWithPunch);
    row.meal = WageMoney::kurusOfProduct(WageMoney::microsOf(sums.pay.mealPerDay), s.daysWithPunch);
    row.paidNormal = WageMoney::kurusOf(sums.payment.normal);
    row.paidOvertime = WageMoney::kurusOf(sums.payment.overtime);
    // Only the times themselves count here; their penalties are left out.
    row.shortfall = s.absence + s.missing + s.late + s.early;
    row.required = s.required;
    row.presence = s.presence;
    return row;
}

/*
 * Answers the daily run's lookups from rows already held in memory. Each miss comes back as a null
 * code, a null pointer or an empty group, and constFind adds no entry for it. The pointers and
 * references handed out point into the hashes, so they hold only while those hashes are not
 * changed.
 */
#include "payroll/timesheet/timesheet_view.h"

void PlanCodes::add(const QDate& day, int shift, std::optional<qint64> code)
{
    const auto key = qMakePair(day.toJulianDay(), shift);
    // Invalid dates all share one Julian day, so their codes would collide under one key.
    if (day.isValid() && !m_codes.contains(key))
        m_codes.insert(key, code);
}

std::optional<qint64> PlanCodes::code(const QDate& day, int shift) const
{
    const auto it = m_codes.constFind(qMakePair(day.toJulianDay(), shift));
    return it == m_codes.constEnd() ? std::nullopt : *it;
}

const WorkingHourTable* TimesheetRunData::table(qint64 code) const
{
    const auto it = tables.constFind(code);
    return it == tables.constEnd() ? nullptr : &*it;
}

const TimesheetHoliday* TimesheetRunData::holiday(qint64 code) const
{
    const auto it = holidays.constFind(code);
    return it == holidays.constEnd() ? nullptr : &*it;
}

const WorkGroup& TimesheetRunData::group(qint64 code) const
{
    static const WorkGroup kNoGroup;
    const auto it = groups.constFind(code);
    return it == groups.constEnd() ? kNoGroup : *it;
}

const GroupPlan* TimesheetRunData::groupPlan(qint64 code) const
{
    const auto it = groupPlans.constFind(code);
    return it == groupPlans.constEnd() ? nullptr : &*it;
}

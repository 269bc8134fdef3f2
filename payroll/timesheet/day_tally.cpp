/*
 * Keeps the minutes and day flags of one timesheet row in two vectors that run parallel to the
 * payroll field set. Access by code first asks the set for the position, so both vectors must keep
 * the length they get from the set at construction. ResetDayState makes a tally ready for reuse.
 */
#include "payroll/timesheet/day_tally.h"

#include <algorithm>

TDayTally::TDayTally(const PayrollFieldSet& fields)
    : FieldMinutes(fields.size(), 0), FieldDay(fields.size(), 0), m_fields(&fields)
{
}

int TDayTally::fieldMinutes(qint64 code) const
{
    const int index = m_fields->indexOf(code);
    return index < 0 ? 0 : FieldMinutes[index];
}

void TDayTally::addFieldMinutes(qint64 code, int minutes)
{
    const int index = m_fields->indexOf(code);
    if (index >= 0)
        FieldMinutes[index] += minutes;
}

void TDayTally::setFieldMinutes(qint64 code, int minutes)
{
    const int index = m_fields->indexOf(code);
    if (index >= 0)
        FieldMinutes[index] = minutes;
}

void TDayTally::setFieldDay(qint64 code, int flag)
{
    const int index = m_fields->indexOf(code);
    if (index >= 0)
        FieldDay[index] = flag;
}

void ResetDayState(TDayTally& t)
{
    t.Absence = t.AbsencePenalty = t.Late = t.LatePenalty = t.Early = t.EarlyPenalty = 0;
    t.Missing = t.MissingPenalty = 0;
    t.EntryText.clear();
    t.ExitText.clear();
    t.DayStatus.clear();
    t.SskDays = 0;
    t.Department = -1;
    t.EntryMinute = t.ExitMinute = 0;
    t.Worked = false;
    t.FirstPair = t.DayFirstPair = true;
    t.TOPSUR = t.CALSUR = 0;
    // Filled, not cleared: the positions indexOf returns are used on these vectors without a
    // further bounds check.
    std::fill(t.FieldMinutes.begin(), t.FieldMinutes.end(), 0);
    std::fill(t.FieldDay.begin(), t.FieldDay.end(), 0);
}

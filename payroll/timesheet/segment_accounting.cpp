/*
 * Turns entry-exit pairs and hourly leaves into minutes per payroll field. MakeDayContext fixes
 * the table and the leaves placed on its timeline; AccountPair then adjusts the tally's pair to
 * the shift, takes lateness and early leaving, and runs the pair through each band in use. Leave
 * credit, redistribution and missing time are separate steps on the same tally. ComputeMissingTime
 * reads the field minutes, Early and Late that the other steps leave behind, so it has to follow
 * them.
 */
#include "payroll/timesheet/segment_accounting.h"

#include <algorithm>

namespace {

// The overlaps of [a, b] with every break in use.
int breakMinutes(const WorkingHourTable& table, int a, int b)
{
    int minutes = 0;
    for (const BreakTime& br : table.breaks)
        if (br.name)
            minutes += IntervalOverlap(a, b, br.start, br.end);
    return minutes;
}

// Early leaving is lowered by the breaks and by the placed leaves between the exit and
// the shift end.
void lowerEarlyLeaving(TDayTally& t, const DayContext& context)
{
    const WorkingHourTable& table = *context.table;
    const int x = t.ExitMinute;
    for (const BreakTime& br : table.breaks)
        if (br.name && t.Early > 0)
            t.Early -= IntervalOverlap(x, table.shiftEnd, br.start, br.end);
    for (const PlacedLeave& leave : context.leaves) {
        const PlacedSpan& l = leave.span;
        // The loop above has already taken the breaks off Early, so only the leave's minutes
        // outside breaks are taken here; otherwise a break inside a leave would count twice.
        if (t.Early > 0 && l.end > x && table.shiftEnd > l.start)
            t.Early -= LengthLessBreaks(table, std::max(l.start, x), std::min(l.end, table.shiftEnd));
    }
}

} // namespace

bool HasNormalBand(const WorkingHourTable& table, const PayrollFieldSet& fields)
{
    return std::any_of(table.bands.begin(), table.bands.end(),
                       [&](const PayBand& band) { return band.field && fields.isNormal(*band.field); });
}

DayContext MakeDayContext(const WorkingHourTable* table, const PayrollFieldSet& fields, const QDate& day,
                          const QList<const TimesheetLeave*>& hourlyLeaves)
{
    DayContext context;
    if (table) {
        context.table = table;
        context.hasNormalBand = HasNormalBand(*table, fields);
    }
    for (const TimesheetLeave* leave : hourlyLeaves) {
        // Placed through context.table because the table argument may be null. A leave without a
        // start or end minute is placed with 0 for it.
        const std::optional<PlacedSpan> span =
            LeaveBelongsToDay(*context.table, day, leave->startMinute.value_or(0),
                              leave->endMinute.value_or(0), leave->endsWithShift(), leave->date);
        if (span)
            context.leaves.append({*span, leave->field.value_or(0), leave->reason});
    }
    return context;
}

int PenaltyMinutes(int minutes, int percent)
{
    // 50 minutes at 25 percent give 50 + 1250 / 100 = 62.
    return minutes + minutes * percent / 100;
}

int LengthLessBreaks(const WorkingHourTable& table, int a, int b)
{
    // From 480 to 1020 with a break from 720 to 780 this is 540 - 60 = 480. A reversed interval
    // gives a negative length.
    return b - a - breakMinutes(table, a, b);
}

void AccountPair(TDayTally& t, const DayContext& context, LateRule lateRule)
{
    const WorkingHourTable& table = *context.table;
    // The tolerances are points on the timeline, not durations, and both ends count. With a shift
    // start of 480 and tolerances 465 and 490, an entry at 485 becomes 480 and is not late, while
    // 491 stays and is 11 minutes late. The changed time is written back, so bands and presence
    // use it too.
    if (table.earlyEntryTolerance <= t.EntryMinute && t.EntryMinute <= table.lateEntryTolerance)
        t.EntryMinute = table.shiftStart;
    if (table.earlyExitTolerance <= t.ExitMinute && t.ExitMinute <= table.lateExitTolerance)
        t.ExitMinute = table.shiftEnd;

    const bool takeLate =
        lateRule == LateRule::Span || (lateRule == LateRule::FirstPairOfDay && t.DayFirstPair);
    // An entry before the shift start that the tolerance did not move gives a negative value: 450
    // against 480 is -30.
    if (takeLate && context.hasNormalBand)
        t.Late = t.EntryMinute - table.shiftStart;

    if (table.shiftEnd > t.ExitMinute && context.hasNormalBand) {
        // An exit before the shift start costs the whole shift and no more: for a shift from 480
        // to 1020, an exit at 400 gives 540, one at 960 gives 60.
        t.Early = table.shiftStart > t.ExitMinute ? table.shiftEnd - table.shiftStart
                                                  : table.shiftEnd - t.ExitMinute;
        lowerEarlyLeaving(t, context);
    } else {
        // Early is set anew for each pair, so the pair credited last decides it.
        t.Early = 0;
    }

    for (int n = 1; n <= WorkingHourTable::kBands; ++n)
        if (table.bands[n - 1].field)
            AccountSegment(t, context, n, lateRule);
    // Presence takes the whole pair, also the minutes outside every band, and is not lowered by
    // leaves.
    AddPresenceMinutes(t, table, t.EntryMinute, t.ExitMinute);
}

void AccountSegment(TDayTally& t, const DayContext& context, int n, LateRule lateRule)
{
    const WorkingHourTable& table = *context.table;
    const PayBand& band = table.bands[n - 1];
    const int e = t.EntryMinute;
    const int x = t.ExitMinute;
    // Read before the end of this call clears the flag. Of the bands AccountPair goes through,
    // only the first in use can therefore lower lateness, and the same break is not taken off once
    // per band.
    const bool lowerLate = lateRule != LateRule::Keep && t.DayFirstPair;
    const int s = std::max(e, band.start);
    const int end = std::min(x, band.end);
    // A pair whose exit is not after its entry holds no minutes of any band.
    if (band.start < x && band.end > e && s < end) {
        int dur = end - s;
        for (const BreakTime& br : table.breaks) {
            if (!br.name)
                continue;
            dur -= IntervalOverlap(s, end, br.start, br.end);
            // With a shift start of 480, an entry at 620 and a break from 600 to 615, lateness
            // falls from 140 to 125.
            if (lowerLate && t.Late > 0)
                t.Late -= IntervalOverlap(table.shiftStart, e, br.start, br.end);
        }
        for (const PlacedLeave& leave : context.leaves) {
            const PlacedSpan& l = leave.span;
            // Breaks inside the leave have already left dur in the loop above, so the leave is
            // taken less its breaks.
            if (l.end > s && l.start < end)
                dur -= LengthLessBreaks(table, std::max(l.start, s), std::min(l.end, end));
            if (lowerLate && t.Late > 0 && table.shiftStart < l.end && l.start < s)
                t.Late -= LengthLessBreaks(table, std::max(table.shiftStart, l.start), std::min(l.end, s));
        }
        // With a minimum of 30 and a maximum of 120, 20 minutes credit nothing and 150 credit 120.
        if (dur < band.minimum)
            dur = 0;
        else if (dur > band.maximum)
            dur = band.maximum;
        t.addFieldMinutes(*band.field, dur);
    }
    // Only an upper limit: a negative lateness passes through unchanged.
    t.Late = std::min(t.Late, table.requiredMinutes);
    t.Early = std::min(t.Early, table.requiredMinutes);
    t.FirstPair = false;
    t.DayFirstPair = false;
}

void AddPresenceMinutes(TDayTally& t, const WorkingHourTable& table, int entry, int exit)
{
    // Without this check a reversed pair would lower TOPSUR.
    if (exit <= entry)
        return;
    t.TOPSUR = qint16(t.TOPSUR + LengthLessBreaks(table, entry, exit));
}

void ApplyHourlyLeaves(TDayTally& t, const DayContext& context)
{
    for (const PlacedLeave& leave : context.leaves) {
        t.addFieldMinutes(leave.field, LengthLessBreaks(*context.table, leave.span.start, leave.span.end));
        // Each leave overwrites the status, so with several leaves the last one placed gives it.
        t.DayStatus = leave.reason.left(30);
    }
}

void RedistributeTotalMinutes(TDayTally& t, const WorkingHourTable& table)
{
    int pool = 0;
    for (const PayBand& band : table.bands) {
        if (!band.field)
            continue;
        pool += t.fieldMinutes(*band.field);
        // Emptied as soon as it is read, so a field shared by two bands enters the pool once. It
        // also leaves 0 in the bands that get no share below.
        t.setFieldMinutes(*band.field, 0);
    }
    for (int n = 1; n <= WorkingHourTable::kBands; ++n)
        DistributeTotalToSegment(t, table, n, pool);
    t.Late = t.LatePenalty = t.Early = t.EarlyPenalty = 0;
}

void DistributeTotalToSegment(TDayTally& t, const WorkingHourTable& table, int n, int& pool)
{
    const PayBand& band = table.bands[n - 1];
    if (pool <= 0 || !band.field)
        return;
    // A pool of 600 over a first band with maximum 450 and a second with 120 gives 450, then 120,
    // and leaves 30. A third band with a minimum of 60 would drop those 30.
    if (band.maximum < pool) {
        t.setFieldMinutes(*band.field, band.maximum);
        pool -= band.maximum;
    } else if (band.minimum <= pool) {
        t.setFieldMinutes(*band.field, pool);
        pool = 0;
    } else {
        pool = 0;
    }
}

int NonOvertimeMinutes(const TDayTally& t)
{
    int minutes = 0;
    for (int i = 0; i < t.fields().size(); ++i)
        if (!t.fields().isOvertimeAt(i))
            minutes += t.FieldMinutes[i];
    return minutes;
}

void ComputeMissingTime(TDayTally& t, const DayContext& context, int earlierRowMinutes)
{
    if (t.Absence >= 1 || !context.hasNormalBand)
        return;
    // Lateness and early leaving are recorded on their own, so they count as covered time here and
    // are not charged again as missing.
    const int worked = NonOvertimeMinutes(t) + earlierRowMinutes + t.Early + t.Late;
    // With 480 required, 400 minutes credited, 30 late and 20 early, 30 are missing. What Missing
    // already holds is added in, so a second call without a reset would count it again.
    t.Missing = context.table->requiredMinutes + t.Missing - worked;
    if (t.Missing < 0)
        t.Missing = 0;
    else
        t.MissingPenalty = PenaltyMinutes(t.Missing, context.table->missingPenaltyPercent);
}

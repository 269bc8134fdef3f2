/*
 * Finds the table and holiday codes that govern a person's day, and places clock times on that
 * day's timeline. The placing functions first decide on which side of the day a date lies, then
 * move the minutes by 1440 where the date is the timeline's second calendar day, and cut or reject
 * what falls outside. The functions keep no state between calls, so a result depends on the
 * arguments alone.
 */
#include "payroll/timesheet/day_model.h"

#include <algorithm>

namespace {

WorkingHourTable makeNoTable()
{
    WorkingHourTable t;
    t.dayStart = t.dayEnd = t.shiftStart = t.lateEntryTolerance = t.earlyEntryTolerance = 0;
    t.shiftEnd = t.earlyExitTolerance = t.lateExitTolerance = 0;
    return t;
}

enum class Side { Before, Equal, After };

// Dates compare as whole days; a null date lies before every day.
Side sideOf(const QDate& date, const QDate& day)
{
    if (!date.isValid() || date < day)
        return Side::Before;
    return date == day ? Side::Equal : Side::After;
}

} // namespace

const WorkingHourTable& NoWorkingHourTable()
{
    // Built once on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const WorkingHourTable kNone = makeNoTable();
    return kNone;
}

int IntervalOverlap(int a, int b, int c, int d)
{
    // Strict comparisons make touching spans count as 0: [480, 720] and [720, 1080] give 0, while
    // [480, 720] and [600, 1080] give 720 - 600 = 120.
    if (a < d && b > c)
        return std::min(b, d) - std::max(a, c);
    return 0;
}

qint64 ShiftCodeForDay(const TimesheetRunData& run, const TimesheetPersonData& person, const QDate& day,
                       int shift)
{
    if (const std::optional<qint64> own = person.workPlan.code(day))
        return *own;
    // A person without a group is looked up as group 0; a group without a plan, or a plan without
    // an entry, ends in code 0.
    const GroupPlan* plan = run.groupPlan(person.person.group.value_or(0));
    return plan ? plan->tables.code(day, shift).value_or(0) : 0;
}

qint64 HolidayCodeForDay(const TimesheetRunData& run, const TimesheetPersonData& person, const QDate& day)
{
    if (const std::optional<qint64> own = person.holidayPlan.code(day))
        return *own;
    const GroupPlan* plan = run.groupPlan(person.person.group.value_or(0));
    return plan ? plan->holidays.code(day).value_or(0) : 0;
}

std::optional<PlacedSpan> PairBelongsToDay(const WorkingHourTable& table, const QDate& day,
                                           const QDate& entryDate, int e, const QDate& exitDate, int x)
{
    const int gd = table.dayStart;
    const int gb = table.dayEnd;
    const bool k = table.countToNextDay;
    const Side g = sideOf(entryDate, day);
    const Side c = sideOf(exitDate, day);
    switch (g) {
    case Side::Before:
        if (k) {
            if (c == Side::Before)
                return x > gd ? std::optional<PlacedSpan>({std::max(e, gd), x}) : std::nullopt;
            return PlacedSpan{std::max(e, gd), std::min(x, gb) + 1440};
        }
        // Work that began on an earlier date counts from the day start only: with gd 300 and an
        // exit at 420 the span is 300 to 420.
        if (c == Side::Equal && x > gd)
            return PlacedSpan{gd, x};
        return std::nullopt;
    case Side::Equal:
        if (k) {
            // The entry lies on the timeline's second date. With gb 1920, an entry at 360 and an
            // exit at 450 on the same date become 1800 to 1890; an exit on a later date is cut to
            // gb.
            if (e + 1440 >= gb)
                return std::nullopt;
            return PlacedSpan{e + 1440, c == Side::Equal ? std::min(x + 1440, gb) : gb};
        }
        if (c == Side::Equal)
            return e <= gb && x > gd ? std::optional<PlacedSpan>({std::max(e, gd), std::min(x, gb)})
                                     : std::nullopt;
        // The exit is on a later date: with gb 1800, an entry at 1320 and an exit at 360 give 1320
        // to 1800.
        return e <= gb ? std::optional<PlacedSpan>({std::max(e, gd), std::min(x + 1440, gb)}) : std::nullopt;
    case Side::After:
        // Work begun after midnight can still belong to this day if it starts before gb: with gb
        // 1800, 120 to 300 becomes 1560 to 1740. When the table counts into the next day, the
        // timeline has already used its second date, so nothing is left to place.
        if (k || e + 1440 >= gb)
            return std::nullopt;
        return PlacedSpan{e + 1440, std::min(x + 1440, gb)};
    }
    return std::nullopt;
}

std::optional<PlacedSpan> LeaveBelongsToDay(const WorkingHourTable& table, const QDate& day, int s, int e,
                                            bool endsWithShift, const QDate& leaveDate)
{
    const int gd = table.dayStart;
    const int gb = table.dayEnd;
    const bool k = table.countToNextDay;
    if (endsWithShift)
        e = table.shiftEnd;
    std::optional<PlacedSpan> placed;
    switch (sideOf(leaveDate, day)) {
    case Side::Before:
        if (k && e > gd)
            placed = PlacedSpan{std::max(s, gd), e};
        break;
    case Side::Equal:
        // With such a table, day start gd on this date already opens the next day's timeline, so
        // only leaves starting before it are taken here. With gd 1080, a start at 120 is placed at
        // 1560.
        if (k) {
            // The shift end is a minute of the timeline already; only a clock time moves.
            if (s < gd)
                placed = PlacedSpan{s + 1440, endsWithShift ? std::min(e, gb) : std::min(e, gb) + 1440};
        } else if (s < gb && e > gd) {
            placed = PlacedSpan{std::max(s, gd), std::min(e, gb)};
        }
        break;
    case Side::After:
        if (!k && s + 1440 < gb)
            placed = PlacedSpan{std::max(s + 1440, gd), std::min(e + 1440, gb)};
        break;
    }
    // Equal ends are dropped too, so a returned leave has a length of at least one minute.
    if (placed && placed->end <= placed->start)
        return std::nullopt;
    return placed;
}

bool PunchBelongsToDay(const WorkingHourTable& table, const QDate& day, const QDate& punchDate, int m)
{
    const QDate first = table.countToNextDay ? day.addDays(-1) : day;
    int placed = 0;
    if (punchDate == first)
        placed = m;
    else if (punchDate == first.addDays(1))
        placed = m + 1440;
    else
        return false;
    // Both bounds are exclusive: with gd 1080 and gb 1920 on a table counting into the next day, a
    // punch at 420 on the day lies at 1860 and belongs, while one at exactly 1080 on the day
    // before does not.
    return table.dayStart < placed && placed < table.dayEnd;
}

/*
 * Decides which stored stay a punch completes and whether the punch is already stored. The two
 * searches pick possible rows by their dates, have candidates sort them, and take the first row
 * that passes, so the sort order decides between several fits. FindPairByKey is told the side of
 * the punch, while FindPairAutomatic works it out from the row it finds. IsNewPunch stands apart
 * and compares clock texts where the searches compare minutes.
 */
#include "attendance/import/stay_pairing.h"

#include <algorithm>
#include <cstdlib>

#include "core/text/time_text.h"
#include "masterdata/worktime/work_group.h"

namespace {

// Orders as the engine does: ascending with empty values first, descending with them last.
template <typename T> int compareAscending(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    return *a < *b ? -1 : 1;
}

template <typename T> int compareDescending(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a == b)
        return 0;
    if (!a)
        return 1;
    if (!b)
        return -1;
    return *a > *b ? -1 : 1;
}

// The rows that pass the filter, in the order of the comparison (SIRA last).
template <typename Keep, typename Compare>
QList<StayRow> candidates(const QList<StayRow>& rows, Keep keep, Compare compare)
{
    QList<StayRow> out;
    for (const StayRow& row : rows) {
        if (keep(row))
            out.append(row);
    }
    std::sort(out.begin(), out.end(), [&](const StayRow& a, const StayRow& b) {
        const int c = compare(a, b);
        // SIRA breaks ties, since std::sort may leave equal rows in any order.
        return c != 0 ? c < 0 : a.sira < b.sira;
    });
    return out;
}

bool isOpen(const StayRow& r)
{
    // Only the dates decide; a clock text or minute without its date does not count.
    return r.entryDay && !r.exitDay;
}

bool isExitOnly(const StayRow& r)
{
    return !r.entryDay && r.exitDay;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Within the tolerance of a stored clock text; a text that is no time never is.
bool near(const QString& clock, int minute, int tolerance)
{
    const int stored = ClockTextToMinutes(clock);
    return stored >= 0 && std::abs(stored - minute) <= tolerance;
}

} // namespace

qint64 FindPairByKey(const QList<StayRow>& rows, PunchSide side, const QDate& day, int minute)
{
    if (side == PunchSide::Entry) {
        const QList<StayRow> exitOnly = candidates(
            rows,
            [&](const StayRow& r) {
                return isExitOnly(r) && (*r.exitDay == day || *r.exitDay == day.addDays(1));
            },
            [](const StayRow& a, const StayRow& b) {
                if (const int c = compareAscending(a.exitDay, b.exitDay))
                    return c;
                return compareDescending(a.exitMinute, b.exitMinute);
            });
        for (const StayRow& r : exitOnly) {
            // Exits of one day come latest first: with exits at 720 and 1020, an entry at 480
            // takes the row of 1020.
            if (r.exitMinute && *r.exitMinute >= minute)
                return r.sira;
        }
        return -1;
    }
    const QList<StayRow> open = candidates(
        rows,
        [&](const StayRow& r) { return isOpen(r) && (*r.entryDay == day || *r.entryDay == day.addDays(-1)); },
        [](const StayRow& a, const StayRow& b) {
            if (const int c = compareAscending(a.entryDay, b.entryDay))
                return c;
            return compareDescending(a.entryMinute, b.entryMinute);
        });
    // An open row of the day before comes ahead of one of the day itself; the minute plays no part
    // on this side.
    return open.isEmpty() ? -1 : open.first().sira;
}

PairChoice FindPairAutomatic(const QList<StayRow>& rows, const WorkGroup& group, const QDate& day, int minute)
{
    const QDate before = day.addDays(-1);
    const QDate after = day.addDays(1);
    const QList<StayRow> found = candidates(
        rows,
        [&](const StayRow& r) {
            return (isOpen(r) && (*r.entryDay == before || *r.entryDay == day)) ||
                   (isExitOnly(r) && (*r.exitDay == day || *r.exitDay == after));
        },
        [](const StayRow& a, const StayRow& b) {
            // Exit-only rows have no entry day and so are judged before the open rows.
            if (const int c = compareAscending(a.entryDay, b.entryDay))
                return c;
            if (const int c = compareAscending(a.entryMinute, b.entryMinute))
                return c;
            if (const int c = compareAscending(a.exitDay, b.exitDay))
                return c;
            return compareDescending(a.exitMinute, b.exitMinute);
        });
    const int m = minute;
    for (const StayRow& r : found) {
        if (!isBlank(r.entryClock)) {
            // An open row: the punch is its exit.
            if (!r.entryDay || !r.entryMinute)
                continue;
            const int in = *r.entryMinute;
            // The turn is asked for the entry, which here is the stored minute; in the other
            // branch it is the punch's own.
            const int dt = DayTurnOf(group, in);
            // With a turn of 360: a is an entry at 480 and an exit at 1020, b an entry at 1320 the
            // day before and an exit at 300, c an entry at 60 and an exit at 300.
            const bool a = *r.entryDay == day && in >= dt && m > dt && in <= m;
            const bool b = *r.entryDay == before && in >= dt && m < dt;
            const bool c = *r.entryDay == day && in < dt && m < dt && in <= m;
            if (a || b || c)
                return {r.sira, PunchSide::Exit};
        } else {
            // An exit-only row: the punch is its entry.
            if (!r.exitDay || !r.exitMinute)
                continue;
            const int dt = DayTurnOf(group, m);
            // With a turn of 360, an entry at 1320 takes an exit at 300 of the next day through d.
            const bool d = *r.exitDay == after && *r.exitMinute < dt;
            const bool e = *r.exitDay == day && *r.exitMinute >= m;
            if (d || e)
                return {r.sira, PunchSide::Entry};
        }
    }
    return {-1, PunchSide::Entry};
}

bool IsNewPunch(const QList<StayRow>& rows, const QDate& day, int minute, int tolerance)
{
    for (const StayRow& r : rows) {
        // A stored clock of 480 with a tolerance of 2 makes 482 a repeat and 483 new. An empty
        // date never equals the day.
        if (r.entryDay == day && near(r.entryClock, minute, tolerance))
            return false;
        if (r.exitDay == day && near(r.exitClock, minute, tolerance))
            return false;
    }
    return true;
}

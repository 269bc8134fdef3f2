/*
 * Decides, from leave rows already read, whether a leave card repeats a stored time and which
 * stored leave it completes. The searches pass the rows through candidates, which keeps the hourly
 * leaves and sorts them, then return the SIRA of the first one whose time fits, or -1. Nothing is
 * written here; the caller acts on the answer.
 */
#include "attendance/import/leave_pairing.h"

#include <algorithm>
#include <cstdlib>

#include "masterdata/worktime/work_group.h"

namespace {

// Descending with empty values last, as the engine orders them; then by SIRA.
bool laterFirst(const std::optional<int>& a, const std::optional<int>& b, qint64 siraA, qint64 siraB)
{
    // Differing values include the case of one empty side: 600 comes before 540, and 540 before an
    // empty one. When equal or both empty, SIRA decides.
    if (a != b) {
        if (!a)
            return false;
        if (!b)
            return true;
        return *a > *b;
    }
    return siraA < siraB;
}

template <typename Keep, typename Less>
QList<LeaveRow> candidates(const QList<LeaveRow>& rows, Keep keep, Less less)
{
    QList<LeaveRow> out;
    for (const LeaveRow& row : rows) {
        if (row.isHourly() && keep(row))
            out.append(row);
    }
    std::sort(out.begin(), out.end(), less);
    return out;
}

bool within(const std::optional<int>& stored, int minute, int tolerance)
{
    // Plain minutes without wrapping at midnight: with tolerance 5, a stored 600 matches 595 to
    // 605, and an empty minute matches nothing.
    return stored && std::abs(minute - *stored) <= tolerance;
}

} // namespace

bool LeaveRow::isHourly() const
{
    return durationClock.trimmed().isEmpty();
}

bool LeaveRow::hasStart() const
{
    return !startClock.trimmed().isEmpty();
}

bool LeaveRow::hasEnd() const
{
    return !endClock.trimmed().isEmpty();
}

bool IsDuplicateLeavePunch(const QList<LeaveRow>& rows, const QDate& day, int minute, int tolerance)
{
    for (const LeaveRow& r : rows) {
        if (!r.isHourly() || r.day != day)
            continue;
        if ((r.hasStart() && within(r.startMinute, minute, tolerance)) ||
            (r.hasEnd() && within(r.endMinute, minute, tolerance)))
            return true;
    }
    return false;
}

qint64 FindLeaveByKey(const QList<LeaveRow>& rows, bool entryKey, const QDate& day, int minute)
{
    if (entryKey) {
        const QDate after = day.addDays(1);
        const QList<LeaveRow> endOnly = candidates(
            rows, [&](const LeaveRow& r) { return !r.hasStart() && (r.day == day || r.day == after); },
            [](const LeaveRow& a, const LeaveRow& b) {
                return a.day != b.day ? a.day < b.day : laterFirst(a.endMinute, b.endMinute, a.sira, b.sira);
            });
        for (const LeaveRow& r : endOnly) {
            // Skipping instead of stopping matters: empty minutes sort last only within their day,
            // so rows of the next day can still follow.
            if (!r.endMinute)
                continue;
            if ((r.day == day && *r.endMinute > minute) || (r.day == after && *r.endMinute < minute))
                return r.sira;
        }
        return -1;
    }
    const QDate before = day.addDays(-1);
    const QList<LeaveRow> open = candidates(
        rows, [&](const LeaveRow& r) { return !r.hasEnd() && (r.day == day || r.day == before); },
        [](const LeaveRow& a, const LeaveRow& b) {
            return a.day != b.day ? a.day < b.day : laterFirst(a.startMinute, b.startMinute, a.sira, b.sira);
        });
    for (const LeaveRow& r : open) {
        if (!r.startMinute)
            continue;
        // The test on the day before keeps a leave under 24 hours: a start at 1380 is closed by a
        // card at 60, 120 minutes later, but not by one at 1400.
        if ((r.day == day && *r.startMinute < minute) || (r.day == before && *r.startMinute > minute))
            return r.sira;
    }
    return -1;
}

qint64 FindLeaveAutomatic(const QList<LeaveRow>& rows, const WorkGroup& group, const QDate& day, int minute)
{
    const QList<LeaveRow> open = candidates(
        rows, [&](const LeaveRow& r) { return !r.hasEnd() && r.day == day && r.startMinute; },
        [](const LeaveRow& a, const LeaveRow& b) {
            // The filter has let through only rows with a start minute, so both can be
            // dereferenced here.
            return *a.startMinute != *b.startMinute ? *a.startMinute < *b.startMinute : a.sira < b.sira;
        });
    for (const LeaveRow& r : open) {
        const int dt = DayTurnOf(group, *r.startMinute);
        if (*r.startMinute < minute && minute > dt)
            return r.sira;
    }
    return -1;
}

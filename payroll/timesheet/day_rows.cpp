/*
 * Indexes a person's records and leaves by Julian day number, so that a day's rows are found by
 * binary search and a short scan instead of a pass over everything. The constructor fills two
 * vectors of pointers into the caller's data and sorts them; the queries only read them. Each
 * query scans the dates that can matter, drops rows that do not fit, and orders or picks from what
 * is left.
 */
#include "payroll/timesheet/day_rows.h"

#include <algorithm>
#include <compare>

namespace {

// Nulls first.
template <typename T>
std::strong_ordering compareNullable(const std::optional<T>& a, const std::optional<T>& b)
{
    // Past this test either both have a value or neither does, so the dereference below is reached
    // only with two values.
    if (a.has_value() != b.has_value())
        return a.has_value() ? std::strong_ordering::greater : std::strong_ordering::less;
    if (!a)
        return std::strong_ordering::equal;
    return *a <=> *b;
}

std::optional<qint64> dayOf(const QDate& date)
{
    // Turns an invalid date into a null, so that dates follow the same nulls-first order as the
    // other keys.
    return date.isValid() ? std::optional<qint64>(date.toJulianDay()) : std::nullopt;
}

bool recordBefore(const TimesheetRecord* a, const TimesheetRecord* b)
{
    // The first unequal key decides. Within one department and the same dates, an entry at 480
    // comes before one at 780, whatever their exits.
    const std::strong_ordering order[] = {compareNullable(a->department, b->department),
                                          compareNullable(dayOf(a->entryDate), dayOf(b->entryDate)),
                                          compareNullable(dayOf(a->exitDate), dayOf(b->exitDate)),
                                          compareNullable(a->entryMinute, b->entryMinute),
                                          compareNullable(a->exitMinute, b->exitMinute),
                                          a->sira <=> b->sira};
    for (std::strong_ordering o : order)
        if (o != 0)
            return o < 0;
    // Rows equal in every key must answer false, because std::sort requires a strict order.
    return false;
}

bool leaveBefore(const TimesheetLeave* a, const TimesheetLeave* b)
{
    const std::strong_ordering order[] = {compareNullable(dayOf(a->date), dayOf(b->date)),
                                          compareNullable(a->startMinute, b->startMinute),
                                          compareNullable(a->endMinute, b->endMinute), a->sira <=> b->sira};
    for (std::strong_ordering o : order)
        if (o != 0)
            return o < 0;
    return false;
}

// One of the thirteen date combinations of day d (Julian day numbers).
bool recordOfDay(const TimesheetRecord& r, qint64 d)
{
    const std::optional<qint64> g = dayOf(r.entryDate);
    const std::optional<qint64> c = dayOf(r.exitDate);
    // The exit must fall on the entry's date or the day after it. For d = 100, (98, 99) and (101,
    // 102) pass; (98, 98) fails because the exit is before 99, and (99, 101) because it is two
    // days after the entry.
    if (g && c)
        return *g >= d - 2 && *g <= d + 1 && *c >= d - 1 && (*c == *g || *c == *g + 1);
    if (g)
        return *g >= d - 1 && *g <= d + 1;
    if (c)
        return *c >= d - 1 && *c <= d + 1;
    return false;
}

template <typename Row> auto firstFrom(const std::vector<std::pair<qint64, const Row*>>& rows, qint64 day)
{
    // Needs the rows sorted by their day number, and gives end() when all of them lie before the
    // day.
    return std::lower_bound(rows.begin(), rows.end(), day,
                            [](const std::pair<qint64, const Row*>& row, qint64 d) { return row.first < d; });
}

} // namespace

DayRows::DayRows(const TimesheetPersonData& data)
{
    for (const TimesheetRecord& r : data.records) {
        // A record with neither date can match no day and is left out of the index.
        const std::optional<qint64> first = r.entryDate.isValid() ? dayOf(r.entryDate) : dayOf(r.exitDate);
        if (first)
            m_records.emplace_back(*first, &r);
    }
    for (const TimesheetLeave& l : data.leaves)
        if (l.date.isValid())
            m_leaves.emplace_back(l.date.toJulianDay(), &l);
    // Compares only the day number; the order inside a day is settled by the queries.
    const auto byDay = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(m_records.begin(), m_records.end(), byDay);
    std::stable_sort(m_leaves.begin(), m_leaves.end(), byDay);
}

QList<const TimesheetRecord*> DayRows::records(const QDate& day) const
{
    const qint64 d = day.toJulianDay();
    QList<const TimesheetRecord*> rows;
    // The index key is the entry date when there is one. The earliest entry that can matter is
    // D-2, with an exit on D-1, and the latest is D+1, which sets the bounds of this scan.
    for (auto it = firstFrom(m_records, d - 2); it != m_records.end() && it->first <= d + 1; ++it)
        if (recordOfDay(*it->second, d))
            rows.append(it->second);
    // The index is ordered by date, but the result goes by department first. The day step relies
    // on that: it starts a new row when the department changes, so a department's records have to
    // stand together.
    std::sort(rows.begin(), rows.end(), recordBefore);
    return rows;
}

QList<const TimesheetLeave*> DayRows::hourlyLeaves(const QDate& day) const
{
    const qint64 d = day.toJulianDay();
    QList<const TimesheetLeave*> rows;
    // The neighbouring dates are needed because a day's timeline can begin on D-1 or run past
    // midnight into D+1.
    for (auto it = firstFrom(m_leaves, d - 1); it != m_leaves.end() && it->first <= d + 1; ++it)
        if (it->second->isHourly())
            rows.append(it->second);
    std::sort(rows.begin(), rows.end(), leaveBefore);
    return rows;
}

const TimesheetLeave* DayRows::wholeDayLeave(const QDate& day) const
{
    const qint64 d = day.toJulianDay();
    const TimesheetLeave* found = nullptr;
    // The leaves of one day are not ordered by SIRA, so all of them are looked at; on equal SIRA
    // the first one found stays.
    for (auto it = firstFrom(m_leaves, d); it != m_leaves.end() && it->first == d; ++it)
        if (it->second->isWholeDay() && (!found || it->second->sira < found->sira))
            found = it->second;
    return found;
}

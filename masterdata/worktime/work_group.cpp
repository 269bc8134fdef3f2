/*
 * Converts a work group between its table row, the texts typed in the window and minutes, and
 * finds the shift that a minute falls into. Typed entries go through workGroupOf and columnValues
 * towards the table; rows come back through fromRow and entryOf. Times are minutes with -1 for
 * none, and a window that crosses midnight has 1440 added to its end, which windowHolds relies on.
 */
#include "masterdata/worktime/work_group.h"

#include "core/db/result_set.h"
#include "core/text/clock_field_text.h"
#include "core/text/time_text.h"

namespace {

int digit(QChar c)
{
    return c.isDigit() ? c.digitValue() : 0;
}

int timeOrNone(const QVariant& v)
{
    // Midnight is 0, so a null time needs a value of its own.
    return v.isNull() ? -1 : v.toInt();
}

QString numbered(const char* stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

bool WorkGroupShift::windowHolds(int minute) const
{
    // The second test moves an early minute to the next day: with 22:00 to 06:00 stored as 1320 to
    // 1800, 02:00 is 120, fails the first test and passes as 1560.
    return (start <= minute && minute <= end) || (start <= minute + 1440 && minute + 1440 <= end);
}

WorkGroup WorkGroup::fromRow(const ResultSet& rows, int row)
{
    WorkGroup g;
    g.code = rows.value(row, QStringLiteral("KOD")).toLongLong();
    g.name = rows.value(row, QStringLiteral("AD")).toString();
    for (int n = 1; n <= kShifts; ++n) {
        WorkGroupShift& s = g.shifts[n - 1];
        s.name = rows.value(row, numbered("VAD", n)).toString();
        s.start = timeOrNone(rows.value(row, numbered("BASSAAT", n)));
        s.end = timeOrNone(rows.value(row, numbered("BITSAAT", n)));
        s.dayTurn = timeOrNone(rows.value(row, numbered("GDSAAT", n)));
    }
    g.periodMinutes = rows.value(row, QStringLiteral("TSAAT")).toInt();
    g.dailyMinutes = rows.value(row, QStringLiteral("GSAAT")).toInt();
    g.terminalCode = rows.value(row, QStringLiteral("MKOD")).toString();
    return g;
}

ColumnValues WorkGroup::columnValues() const
{
    // A time of -1 is written as -1, not as null; fromRow reads both back as -1.
    ColumnValues v{{QStringLiteral("AD"), name}};
    for (int n = 1; n <= kShifts; ++n)
        v.append({numbered("VAD", n), shifts[n - 1].name});
    for (int n = 1; n <= kShifts; ++n)
        v.append({numbered("BASSAAT", n), shifts[n - 1].start});
    for (int n = 1; n <= kShifts; ++n)
        v.append({numbered("BITSAAT", n), shifts[n - 1].end});
    v.append({QStringLiteral("TSAAT"), periodMinutes});
    v.append({QStringLiteral("GSAAT"), dailyMinutes});
    for (int n = 1; n <= kShifts; ++n)
        v.append({numbered("GDSAAT", n), shifts[n - 1].dayTurn});
    v.append({QStringLiteral("MKOD"), terminalCode});
    return v;
}

int MaskedClockToMinutes(const QString& text)
{
    // Padding gives a short text five characters, so the indexes below exist: "" becomes "__:__"
    // and gives -1, "08" becomes "08___" and gives 480.
    const QString t = text.leftJustified(5, u'_');
    if (t.left(5) == QLatin1String("__:__"))
        return -1;
    return (digit(t[0]) * 10 + digit(t[1])) * 60 + digit(t[3]) * 10 + digit(t[4]);
}

int ShiftEndMinutes(const QString& startText, const QString& endText)
{
    const int s = MaskedClockToMinutes(startText);
    const int e = MaskedClockToMinutes(endText);
    // 22:00 and 06:00 give 1320 and 360, so the end becomes 1800. Equal values add nothing, so two
    // empty fields stay at -1.
    return e < s ? e + 1440 : e;
}

WorkGroup workGroupOf(const WorkGroupEntry& entry)
{
    WorkGroup g;
    g.name = entry.name;
    for (int i = 0; i < WorkGroup::kShifts; ++i) {
        WorkGroupShift& s = g.shifts[i];
        s.name = entry.shiftNames[i];
        s.start = MaskedClockToMinutes(entry.startTexts[i]);
        s.end = ShiftEndMinutes(entry.startTexts[i], entry.endTexts[i]);
        s.dayTurn = ClockTextToMinutes(entry.dayTurnTexts[i]);
    }
    g.periodMinutes = entry.periodMinutes;
    g.dailyMinutes = entry.dailyMinutes;
    g.terminalCode = entry.terminalCode.trimmed();
    return g;
}

WorkGroupEntry entryOf(const WorkGroup& group)
{
    WorkGroupEntry e;
    e.name = group.name;
    for (int i = 0; i < WorkGroup::kShifts; ++i) {
        const WorkGroupShift& s = group.shifts[i];
        e.shiftNames[i] = s.name;
        const QString start =
            clockFieldText(s.start, [](const QString& t) { return MaskedClockToMinutes(t); });
        e.startTexts[i] = start;
        // An end text has a meaning only beside its start: "06:00" is 1800 after "22:00" but 360
        // after "05:00". That is why the start text is made first.
        e.endTexts[i] = clockFieldText(s.end, [&](const QString& t) { return ShiftEndMinutes(start, t); });
        e.dayTurnTexts[i] = clockFieldText(s.dayTurn, [](const QString& t) { return ClockTextToMinutes(t); });
    }
    e.periodMinutes = group.periodMinutes;
    e.dailyMinutes = group.dailyMinutes;
    e.terminalCode = group.terminalCode;
    return e;
}

int DayTurnOf(const WorkGroup& group, int minute)
{
    // Shift names are not looked at here, unlike in ShiftWindowIndex. Where windows overlap, the
    // lower-numbered shift wins.
    for (const WorkGroupShift& s : group.shifts)
        if (s.windowHolds(minute))
            return s.dayTurn;
    return 0;
}

int ShiftWindowIndex(const WorkGroup& group, int minute)
{
    bool oneShift = true;
    for (int i = 1; i < WorkGroup::kShifts; ++i)
        if (!group.shifts[i].name.trimmed().isEmpty())
            oneShift = false;
    // A one-shift group gives 1 without a look at its window, even for a minute outside it.
    if (oneShift)
        return 1;
    for (int i = 0; i < WorkGroup::kShifts; ++i) {
        const WorkGroupShift& s = group.shifts[i];
        if (!s.name.trimmed().isEmpty() && s.windowHolds(minute))
            return i + 1;
    }
    return 0;
}

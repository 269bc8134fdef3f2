#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct WorkGroup;

// Entry/exit pairing of a personnel punch against the person's stored stays (GIRCIK rows).
// The searches work on the rows of the days around the punch, read once per punch; each
// orders its candidates itself (ascending with empty values first, descending with empty
// values last, as the engine orders them, then by SIRA), so the result never depends on the
// order the rows were read in.

// One GIRCIK row as the pairing reads it.
struct StayRow {
    qint64 sira = 0;
    std::optional<QDate> entryDay;  // GTARIH
    QString entryClock;             // GSAAT
    std::optional<int> entryMinute; // GDAKIKA
    std::optional<QDate> exitDay;   // CTARIH
    QString exitClock;              // CSAAT
    std::optional<int> exitMinute;  // CDAKIKA
};

enum class PunchSide { Entry, Exit };

struct PairChoice {
    qint64 sira = -1; // the row the punch completes; -1 for a new row
    PunchSide side = PunchSide::Entry;
};

// Key mode. An entry completes the first exit-only row of day d or d + 1 (by exit day, then
// latest exit first) whose exit minute is at least m; an exit completes the first open row of
// day d - 1 or d (by entry day, then latest entry first). -1 when none qualifies.
qint64 FindPairByKey(const QList<StayRow>& rows, PunchSide side, const QDate& day, int minute);

// Automatic mode: the punch closes an open row of d - 1 or d, or opens an exit-only row of d
// or d + 1, judged with the day-turn minutes of the work group's shift windows; otherwise it
// is the entry of a new row.
PairChoice FindPairAutomatic(const QList<StayRow>& rows, const WorkGroup& group, const QDate& day,
                             int minute);

// False when a row with an entry or an exit on day d holds a clock time within the tolerance
// of m (both bounds included), whatever side the punch has.
bool IsNewPunch(const QList<StayRow>& rows, const QDate& day, int minute, int tolerance);

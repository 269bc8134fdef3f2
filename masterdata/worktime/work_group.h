#pragma once

#include <QString>

#include <array>

#include "masterdata/kit/definition_table.h"

class ResultSet;

// A shift of a work group: its punch window on the start's timeline (an end before
// the start is stored plus 1440; -1 for an empty field) and its day-turn time.
struct WorkGroupShift {
    QString name;     // VADn; blank after trimming: the shift is not used
    int start = -1;   // BASSAATn
    int end = -1;     // BITSAATn
    int dayTurn = -1; // GDSAATn

    // Both ends inclusive: start <= m <= end, or start <= m + 1440 <= end.
    bool windowHolds(int minute) const;
};

// A work group (GRUP): up to five shifts and the group's working times.
struct WorkGroup {
    static constexpr int kShifts = 5;

    qint64 code = 0; // KOD
    QString name;    // AD
    std::array<WorkGroupShift, kShifts> shifts;
    int periodMinutes = 0; // TSAAT, working time of one pay period
    int dailyMinutes = 0;  // GSAAT
    QString terminalCode;  // MKOD

    // Null times read as -1 (no time), null working times as 0.
    static WorkGroup fromRow(const ResultSet& rows, int row);
    // Every column but KOD: AD, VAD1-5, BASSAAT1-5, BITSAAT1-5, TSAAT, GSAAT, GDSAAT1-5, MKOD.
    ColumnValues columnValues() const;
};

// The window's fields as typed: clock texts with their blanks ("__:__", "8_:30").
struct WorkGroupEntry {
    QString name;
    std::array<QString, WorkGroup::kShifts> shiftNames;
    std::array<QString, WorkGroup::kShifts> startTexts;
    std::array<QString, WorkGroup::kShifts> endTexts;
    std::array<QString, WorkGroup::kShifts> dayTurnTexts;
    int periodMinutes = 0;
    int dailyMinutes = 0;
    QString terminalCode;

    bool operator==(const WorkGroupEntry&) const = default;
};

// A start or end text of a shift window: "__:__" is -1; otherwise hours and minutes
// with each "_" read as "0" ("8_" hours are 80), with no range check.
int MaskedClockToMinutes(const QString& text);
// The end on the start's timeline: plus 1440 when it is earlier than the start.
int ShiftEndMinutes(const QString& startText, const QString& endText);

// The values the window stores (names and the terminal code as typed, but the terminal
// code trimmed), and the texts it shows for a stored group.
WorkGroup workGroupOf(const WorkGroupEntry& entry);
WorkGroupEntry entryOf(const WorkGroup& group);

// The day-turn time of the first shift window that holds the minute, else 0.
int DayTurnOf(const WorkGroup& group, int minute);
// Shift 1 for a one-shift group (shifts 2 to 5 unnamed); otherwise the first named shift
// whose window holds the minute (which may exceed 1439); 0 when none does.
int ShiftWindowIndex(const WorkGroup& group, int minute);

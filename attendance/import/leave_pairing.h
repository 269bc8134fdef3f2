#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct WorkGroup;

// Hourly leaves (OZELIZIN rows without SURESAAT) that a leave card opens, closes or
// completes. Like the stay pairing, each search orders its candidates itself.

struct LeaveRow {
    qint64 sira = 0;
    QDate day;                      // TARIH
    QString startClock;             // BASSAAT
    std::optional<int> startMinute; // BASDAKIKA
    QString endClock;               // BITSAAT
    std::optional<int> endMinute;   // BITDAKIKA
    QString durationClock;          // SURESAAT: set on a whole-day leave

    bool isHourly() const;
    bool hasStart() const; // BASSAAT not blank
    bool hasEnd() const;   // BITSAAT not blank
};

// An hourly leave of day d starts or ends within the tolerance of m (bounds included).
bool IsDuplicateLeavePunch(const QList<LeaveRow>& rows, const QDate& day, int minute, int tolerance);

// Key mode. Entry key: the end-only leave of d with its end after m, or of d + 1 with its
// end before m (by day, then latest end first). Exit key: the open leave of d that started
// before m, or of d - 1 that started after m (by day, then latest start first). -1 for none.
qint64 FindLeaveByKey(const QList<LeaveRow>& rows, bool entryKey, const QDate& day, int minute);

// Automatic mode: the first open leave of day d (earliest start first) that started before m,
// with m after the day-turn minute of the leave's start. Only leaves of the card's own day
// are closed. -1 for none.
qint64 FindLeaveAutomatic(const QList<LeaveRow>& rows, const WorkGroup& group, const QDate& day, int minute);

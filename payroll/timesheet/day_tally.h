#pragma once

#include <QString>

#include <vector>

#include "payroll/timesheet/payroll_field_set.h"

// The tally of one timesheet row: one person, one day and, within the day, one
// department. Every duration is in whole minutes.
struct TDayTally {
    // The field set must outlive the tally: a temporary one would not.
    explicit TDayTally(const PayrollFieldSet& fields);
    explicit TDayTally(PayrollFieldSet&&) = delete;

    int Absence = 0;
    int AbsencePenalty = 0;
    int Late = 0; // may be negative until the penalty step
    int LatePenalty = 0;
    int Early = 0;
    int EarlyPenalty = 0;
    int Missing = 0;
    int MissingPenalty = 0;
    QString EntryText; // clock text of the row's first entry
    QString ExitText;  // of its last exit
    QString DayStatus; // at most 30 characters
    int SskDays = 0;
    qint64 Department = -1;
    int EntryMinute = 0; // the pair being credited, on the day's timeline
    int ExitMinute = 0;
    bool Worked = false;   // a pair or a lone punch of the row was found
    bool FirstPair = true; // no pair of the row has been credited yet
    // No pair of the day has been credited yet: lateness comes from the pair that clears
    // it. Unlike FirstPair it is not set again when the day goes on in a new row.
    bool DayFirstPair = true;
    qint16 TOPSUR = 0; // presence
    qint16 CALSUR = 0; // time that must be worked
    // Per payroll field, in the order of the field set.
    std::vector<int> FieldMinutes;
    std::vector<int> FieldDay;

    const PayrollFieldSet& fields() const { return *m_fields; }
    // A code that names no payroll field holds nothing: it reads 0 and takes nothing.
    int fieldMinutes(qint64 code) const;
    void addFieldMinutes(qint64 code, int minutes);
    void setFieldMinutes(qint64 code, int minutes);
    void setFieldDay(qint64 code, int flag);

private:
    const PayrollFieldSet* m_fields;
};

// Every duration, SskDays, the pair's minutes and Worked to 0, the texts empty, both
// first-pair flags set, Department -1, presence and required time 0, and the minutes and
// day flags of every payroll field 0.
void ResetDayState(TDayTally& tally);

#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include "masterdata/payrules/result_rounding.h"
#include "masterdata/worktime/work_group.h"
#include "masterdata/worktime/working_hour_table.h"
#include "payroll/timesheet/payroll_field_set.h"

// What the daily timesheet run reads, held in memory: the run's part is read once per run,
// a person's part once per person for all of the person's days. The engine computes from
// these alone and writes nothing; the reader fills them, the writer stores the rows.

// A person (KIMLIK).
struct TimesheetPerson {
    QString card;                     // PKNO
    std::optional<qint64> group;      // GRUP
    std::optional<qint64> department; // BOLUM
    QDate hireDate;                   // IGTARIH; null when empty
    QDate leavingDate;                // ICTARIH; null when not set
};

// An entry/exit record (GIRCIK). A side whose text is null is missing; a null minute
// reads as 0.
struct TimesheetRecord {
    qint64 sira = 0;                  // SIRA
    QDate entryDate;                  // GTARIH
    std::optional<int> entryMinute;   // GDAKIKA
    std::optional<QString> entryText; // GSAAT
    QDate exitDate;                   // CTARIH
    std::optional<int> exitMinute;    // CDAKIKA
    std::optional<QString> exitText;  // CSAAT
    std::optional<qint64> department; // BOLUM
};

// A leave (OZELIZIN). Hourly: SURESAAT null, placed from BASDAKIKA to BITDAKIKA; whole
// day: SUREDAKIKA above 0. A null minute or field reads as 0.
struct TimesheetLeave {
    qint64 sira = 0;                     // SIRA
    QDate date;                          // TARIH
    std::optional<int> startMinute;      // BASDAKIKA
    std::optional<int> endMinute;        // BITDAKIKA
    std::optional<QString> durationText; // SURESAAT
    std::optional<int> durationMinutes;  // SUREDAKIKA
    std::optional<qint64> field;         // EBALAN
    QString reason;                      // MAZERET
    QString autoEnd;                     // OTOCIK: "-1" when the leave ends with the shift

    bool isHourly() const { return !durationText.has_value(); }
    bool isWholeDay() const { return durationMinutes.value_or(0) > 0; }
    bool endsWithShift() const { return autoEnd == QLatin1String("-1"); }
};

// A holiday or leave kind (TATIL) as the run applies it.
struct TimesheetHoliday {
    qint64 code = 0;  // KOD
    QString name;     // AD
    int minutes = 0;  // HSURE
    qint64 field = 0; // HSBALAN
    QString kind;     // HTUR: "1" to "4", anything else counts as "4"
};

// Plan rows keyed by day and shift (0 where the plan has no shift): the code of the first
// row read for a key, which may be null. No row and a null code read alike.
class PlanCodes {
public:
    // A later row of a key already held is ignored: the first row read decides.
    void add(const QDate& day, int shift, std::optional<qint64> code);
    std::optional<qint64> code(const QDate& day, int shift = 0) const;
    bool isEmpty() const { return m_codes.isEmpty(); }

private:
    QHash<QPair<qint64, int>, std::optional<qint64>> m_codes;
};

// The yearly plan of one work group.
struct GroupPlan {
    PlanCodes holidays; // PLANG: TTKOD by TARIH
    PlanCodes tables;   // PLANA: MTKOD by TARIH and AGKOD
};

// Read once per run.
struct TimesheetRunData {
    QDate startDate;      // the run's first day
    QDate endDate;        // and last day
    bool recount = false; // EksikHesaplama: a day's pairs recounted as one span
    PayrollFieldSet fields;
    std::optional<ResultRounding> rounding;   // YUVARLA; none: overtime minutes stay as they are
    QHash<qint64, WorkingHourTable> tables;   // PUANBILGI by KOD
    QHash<qint64, TimesheetHoliday> holidays; // TATIL by KOD
    QHash<qint64, WorkGroup> groups;          // GRUP by KOD
    QHash<qint64, GroupPlan> groupPlans;      // by GKOD, for the run's days

    // None when no row has the code.
    const WorkingHourTable* table(qint64 code) const;
    const TimesheetHoliday* holiday(qint64 code) const;
    // A code without a row reads as a group without shift names.
    const WorkGroup& group(qint64 code) const;
    const GroupPlan* groupPlan(qint64 code) const;
};

// Read once per person, for all the days the run computes for the person (see
// TimesheetPersonDays for the dates each part must cover). The rows may come in any order.
struct TimesheetPersonData {
    TimesheetPerson person;
    QList<TimesheetRecord> records;
    QList<TimesheetLeave> leaves;
    PlanCodes workPlan;    // PERPLANMES: MESAIKOD by TARIH
    PlanCodes holidayPlan; // PERPLANTAT: TATILKOD by TARIH
};

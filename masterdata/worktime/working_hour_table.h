#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "masterdata/kit/definition_table.h"

class ResultSet;

// A pay band of a working-hour table: the minutes worked inside its window, within its
// minimum and maximum, go to its payroll field. Not in use: every column null.
struct PayBand {
    std::optional<qint64> field; // CSEBAn, BORDRO.KOD
    int start = -1;              // BASLAMASn, on the day's timeline
    int end = -1;                // BITISSn
    int minimum = 0;             // MINSUREn, minutes
    int maximum = 0;             // MAKSUREn

    bool operator==(const PayBand&) const = default;
};

// A break; not in use (no name): every column null.
struct BreakTime {
    std::optional<QString> name; // MADn
    int start = -1;              // MBASn
    int end = -1;                // MBITn

    bool operator==(const BreakTime&) const = default;
};

// A daily working-hour table (PUANBILGI). Every clock time is minutes on the timeline
// of its day, which begins at the day start: a clock time earlier than the day start is
// stored plus 1440. The band limits, the threshold, the required time and the absence
// penalty are plain minutes.
struct WorkingHourTable {
    static constexpr int kBands = 6;
    static constexpr int kBreaks = 8;

    qint64 code = 0;              // KOD
    QString name;                 // AD
    int dayStart = -1;            // GDSAAT, minutes after midnight
    int dayEnd = -1;              // GUNBIT, always after the day start
    int shiftStart = -1;          // IGIRISS
    int lateEntryTolerance = -1;  // GGTOL
    int earlyEntryTolerance = -1; // EGTOL
    int shiftEnd = -1;            // DCIKISS
    int earlyExitTolerance = -1;  // ECTOL
    int lateExitTolerance = -1;   // GCTOL
    std::array<PayBand, kBands> bands;
    qint64 thresholdField = 0; // SSKBA, 0 for none
    int thresholdMinutes = 0;  // SSKSURE
    std::array<BreakTime, kBreaks> breaks;
    int requiredMinutes = 0;         // DEVAMSIZLIK
    int absencePenalty = 0;          // DEVCEZA, minutes
    int latePenaltyPercent = 0;      // GECCEZA
    int missingPenaltyPercent = 0;   // EKSIKCEZA
    int earlyExitPenaltyPercent = 0; // ERCEZA
    bool totalBased = false;         // HESTUR "-1"
    bool countToNextDay = false;     // GUNKAY "-1"

    bool operator==(const WorkingHourTable&) const = default;

    static WorkingHourTable fromRow(const ResultSet& rows, int row);
    // Every column but KOD, in insert order: AD, IGIRISS, GGTOL, EGTOL, DCIKISS, ECTOL,
    // GCTOL, the bands (CSEBAn, BASLAMASn, BITISSn, MINSUREn, MAKSUREn), SSKBA, SSKSURE,
    // the breaks (MADn, MBASn, MBITn), GDSAAT, ERCEZA, GECCEZA, EKSIKCEZA, DEVAMSIZLIK,
    // DEVCEZA, HESTUR, GUNBIT, GUNKAY.
    ColumnValues columnValues() const;
};

// The window's fields: clock fields as their masked texts, durations and percents as
// numbers, lookups by payroll field name (empty: none).
struct WorkingHourEntry {
    struct Band {
        QString field;
        QString start = QStringLiteral("__:__");
        QString end = QStringLiteral("__:__");
        int minimum = 0;
        int maximum = 0;
        bool operator==(const Band&) const = default;
    };
    struct Break {
        QString name;
        QString start = QStringLiteral("__:__");
        QString end = QStringLiteral("__:__");
        bool operator==(const Break&) const = default;
    };

    QString name;
    QString dayStart = QStringLiteral("__:__");
    QString dayEnd = QStringLiteral("__:__");
    QString shiftStart = QStringLiteral("__:__");
    QString lateEntryTolerance = QStringLiteral("__:__");
    QString earlyEntryTolerance = QStringLiteral("__:__");
    QString shiftEnd = QStringLiteral("__:__");
    QString earlyExitTolerance = QStringLiteral("__:__");
    QString lateExitTolerance = QStringLiteral("__:__");
    std::array<Band, WorkingHourTable::kBands> bands;
    QString thresholdField;
    int thresholdMinutes = 0;
    std::array<Break, WorkingHourTable::kBreaks> breaks;
    int requiredMinutes = 0;
    int absencePenalty = 0;
    int latePenaltyPercent = 0;
    int missingPenaltyPercent = 0;
    int earlyExitPenaltyPercent = 0;
    bool totalBased = false;
    bool countToNextDay = false;

    bool operator==(const WorkingHourEntry&) const = default;
};

// The checks after the name checks, in their order: one of the six entry and exit
// times empty ("__:__"), then no pay band chosen.
enum class WorkingHourCheck { Ok, EmptyName, NameTaken, MissingEntryExit, NoPayBand };
WorkingHourCheck checkEntryTimes(const WorkingHourEntry& entry);

// The values of the fields on the day's timeline; codeOfField turns a payroll field
// name into its code (0 when there is none).
WorkingHourTable workingHourTableOf(const WorkingHourEntry& entry,
                                    const std::function<qint64(const QString&)>& codeOfField);
// What the window shows for a stored table; nameOfField gives a payroll field's name
// (empty when there is none), and a band whose field is gone is shown empty.
WorkingHourEntry entryOf(const WorkingHourTable& table, const std::function<QString(qint64)>& nameOfField);

#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include "masterdata/payrules/penalty_fields.h"
#include "masterdata/payrules/result_rounding.h"
#include "payroll/timesheet/payroll_field_set.h"
#include "payroll/timesheet/timesheet_view.h"

// What the period wage run reads, held in memory: the run's part once per run, a person's
// part as the sums of the person's rows over the person's part of the period (one grouped
// statement per table). The wage step computes from these alone and writes nothing.

// Read once per run.
struct WageRunData {
    QDate startDate;                        // the period's first day, as entered
    QDate endDate;                          // and its last day
    PayrollFieldSet fields;                 // BORDRO in KOD order with BKOD, CARPAN, CALAN
    PenaltyFields penalties;                // GCEZA; all 0 without a row
    std::optional<ResultRounding> rounding; // YUVARLA; none: the totals stay in whole kuruş
    QList<qint64> extraKinds;               // EXTURID of every EXTUR row in id order: the EX<id> columns
};

// What KIMLIK gives the wage run besides the card, the group and the dates. Null reads 0.
struct WagePay {
    double salary = 0;         // MAAS, per period
    double overtimeHourly = 0; // MSUCRET, per hour
    double mealPerDay = 0;     // GYEMUCRET
    double travelPerDay = 0;   // GYUCRET
};

// The DONEM row of the person's group whose BASTAR and BITTAR are the period's days.
struct WagePeriodAdjustment {
    qint64 code = 0;          // KOD
    int shortageMinutes = 0;  // ACESAAT
    int shortageDays = 0;     // SSKACE
    qint64 shortageField = 0; // EBALAN
    int surplusMinutes = 0;   // ACFSAAT
    int surplusDays = 0;      // SSKACF
    qint64 surplusField = 0;  // CBALAN
};

// A payroll field's sums over the person's PUANTAJ rows.
struct WageFieldSums {
    int minutes = 0; // DAKIKA<k>
    int days = 0;    // GUN<k>
};

// The sums of the person's PUANTAJ rows with TARIH in the person's part of the period; a
// sum over no rows or over nulls is 0, so a default value is a person without rows.
struct WageTimesheetSums {
    int absence = 0;             // DEVAMSIZLIKD
    int absencePenalty = 0;      // DEVCEZAD
    int missing = 0;             // EKSIKD
    int missingPenalty = 0;      // EKCEZAD
    int late = 0;                // GECD
    int latePenalty = 0;         // GECCEZAD
    int early = 0;               // ERKEND
    int earlyPenalty = 0;        // ERCEZAD
    int daysWithPunch = 0;       // GIRCIK
    int sskDays = 0;             // SSKD
    int absenceDays = 0;         // DEVAMSIZLIKG
    int missingDays = 0;         // EKSIKG
    int lateDays = 0;            // GECG
    int earlyDays = 0;           // ERKENG
    QList<WageFieldSums> fields; // one per payroll field of the run in KOD order, or none (no rows)
    int required = 0;            // CALSURDAK
    int presence = 0;            // TOPSURDAK
};

// The sum of MIKTAR (signed) of the person's EXUCRET rows of one kind with ISTAR in the
// person's part of the period; only kinds that have such rows are given.
struct WageExtraSum {
    qint64 kind = 0; // EXTURID
    double amount = 0;
};

// The ODEME row of the person and period; 0 when there is none.
struct WagePayment {
    double normal = 0;   // NODENEN
    double overtime = 0; // FMODENEN
};

// Everything the wage step needs of one person.
struct WagePersonSums {
    TimesheetPerson person;                // PKNO, GRUP, BOLUM, IGTARIH, ICTARIH
    WagePay pay;                           // MAAS, MSUCRET, GYEMUCRET, GYUCRET
    std::optional<int> groupPeriodMinutes; // TSAAT of the person's GRUP row; none without a row
    std::optional<WagePeriodAdjustment> adjustment;
    WageTimesheetSums timesheet;
    QList<WageExtraSum> extras;
    WagePayment payment;
};

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "payroll/timesheet/payroll_field_set.h"

// The minutes text of a duration: null below one minute, otherwise its duration text.
std::optional<QString> MinutesText(int minutes);

// Minutes and their money: the text and amount columns of absence, lateness, early leaving
// and missing time (DevS, DevU) and of their penalties (DevCezaS, DevCezaU).
struct WageTimeAmount {
    int minutes = 0;   // written as MinutesText
    qint64 amount = 0; // kuruş
    bool operator==(const WageTimeAmount&) const = default;
};

// A payroll field k (Saat<k>, Gun<k>, Ucret<k>), and the normal and overtime totals.
struct WageFieldValue {
    int minutes = 0; // written as MinutesText
    int days = 0;
    qint64 wage = 0; // kuruş
    bool operator==(const WageFieldValue&) const = default;
};

// One UCRETLER row as the wage run writes it: money in whole kuruş, durations in minutes that
// are written as their minutes text. The computed columns NCMAAS, NCKALAN and FMKALAN are
// the database's.
struct WageRow {
    QString card;                        // Pkno
    QDate startDate;                     // BasTar
    QDate endDate;                       // BitTar
    qint64 period = 0;                   // Donem: KOD of the DONEM row, 0 when none
    QList<WageFieldValue> fields;        // Saat<k>, Gun<k>, Ucret<k> per payroll field in KOD order
    WageTimeAmount absence;              // DevS, DevU
    int absenceDays = 0;                 // DevG
    WageTimeAmount absencePenalty;       // DevCezaS, DevCezaU
    WageTimeAmount late;                 // GecS, GecU
    int lateDays = 0;                    // GecG
    WageTimeAmount latePenalty;          // GecCezaS, GecCezaU
    WageTimeAmount early;                // ErS, ErU
    int earlyDays = 0;                   // ErG
    WageTimeAmount earlyPenalty;         // ErCezaS, ErCezaU
    WageTimeAmount missing;              // EkS, EkU
    int missingDays = 0;                 // EkG
    WageTimeAmount missingPenalty;       // EkCezaS, EkCezaU
    WageFieldValue normal;               // NCSaat, NCGun, NCUcret: the fields of kind "N"
    WageFieldValue overtime;             // FMSaat, FMUcret: the fields of kind "M" (days not written)
    QList<std::optional<qint64>> extras; // EX<id> per kind of the run; none: the kind has no items
    qint64 extraDeductions = 0;          // EkKes: the negative kind sums
    qint64 extraEarnings = 0;            // EkKaz: the others
    QString adjustmentText;              // AyS: empty when the person's part is not the whole period
    qint64 adjustment = 0;               // AyU
    qint64 travel = 0;                   // YolU
    qint64 meal = 0;                     // YemekU
    qint64 paidNormal = 0;               // NCOdenen
    qint64 paidOvertime = 0;             // FMOdenen
    int sskDays = 0;                     // SSKG
    int shortfall = 0;                   // TopEks: absence, missing time, lateness and early leaving
    qint64 carryOver = 0;                // Devir: the carry-over fills it later
    int required = 0;                    // calsursaat, calsurdak
    int presence = 0;                    // topsursaat, topsurdak

    bool operator==(const WageRow&) const = default;

    // The column names in statement order: Pkno, BasTar, BitTar, Donem, the three columns of
    // each payroll field, the fixed columns with EX<id> of each kind after FMUcret. One insert
    // prepared with them takes values() of every row of the run.
    static QStringList columns(const PayrollFieldSet& fields, const QList<qint64>& extraKinds);
    // The values in the order of columns(): money as lira, a minutes text below one minute and
    // the sum of a kind without items as null, AyS never null.
    QVariantList values() const;
};

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "masterdata/payrules/result_rounding.h"
#include "payroll/timesheet/day_tally.h"
#include "payroll/timesheet/payroll_field_set.h"

// A duration as a text and minutes pair: below one minute the text is null and the minutes
// 0 (so a negative value is stored as 0); otherwise the duration text and the minutes.
struct MinutesValuePair {
    std::optional<QString> text;
    int minutes = 0;
    bool operator==(const MinutesValuePair&) const = default;
};
MinutesValuePair MinutesValuePairOf(int minutes);

// The three columns of a payroll field k: SAAT<k>, DAKIKA<k>, GUN<k>.
struct TimesheetFieldValue {
    MinutesValuePair minutes;
    std::optional<int> day; // null for a field of kind "M"
    bool operator==(const TimesheetFieldValue&) const = default;
};

// One PUANTAJ row as the daily run writes it.
struct TimesheetRow {
    QString card;                      // PKNO
    QDate date;                        // TARIH
    QString entry;                     // GIRIS, empty when none
    QString exit;                      // CIKIS
    QString status;                    // STATUS
    int sskDays = 0;                   // SSKD
    qint64 department = 0;             // BOLUM
    MinutesValuePair absence;          // DEVAMSIZLIKS, DEVAMSIZLIKD
    int absenceFlag = 0;               // DEVAMSIZLIKG
    MinutesValuePair late;             // GECS, GECD
    int lateFlag = 0;                  // GECG
    MinutesValuePair missing;          // EKSIKS, EKSIKD
    int missingFlag = 0;               // EKSIKG
    MinutesValuePair early;            // ERKENS, ERKEND
    int earlyFlag = 0;                 // ERKENG
    MinutesValuePair absencePenalty;   // DEVCEZAS, DEVCEZAD
    MinutesValuePair latePenalty;      // GECCEZAS, GECCEZAD
    MinutesValuePair missingPenalty;   // EKCEZAS, EKCEZAD
    MinutesValuePair earlyPenalty;     // ERCEZAS, ERCEZAD
    std::optional<int> entryExit;      // GIRCIK: 1 or null
    MinutesValuePair presence;         // TOPSURSAAT, TOPSURDAK
    MinutesValuePair required;         // CALSURSAAT, CALSURDAK
    QList<TimesheetFieldValue> fields; // per payroll field, in KOD order

    bool operator==(const TimesheetRow&) const = default;

    // The column names in statement order: the fixed columns, then SAAT<k>, DAKIKA<k>,
    // GUN<k> for each payroll field in KOD order. One insert statement prepared with them
    // takes values() of every row of the run.
    static QStringList columns(const PayrollFieldSet& fields);
    // The values in the order of columns(); a null is a null QVariant.
    QVariantList values() const;
};

// The tally as a row of the card's day. A tally with absence gets the status "Devamsız".
// The minutes of a field of kind "M" are rounded by the rounding row (unchanged without
// one) and its day flag is null.
TimesheetRow WriteTimesheetRow(TDayTally& tally, const QString& card, const QDate& day,
                               const std::optional<ResultRounding>& rounding);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "personnel/register/person_periods.h"

class TDmod;

// "Ödemeler": the wage row (UCRETLER) of the person and a period, as the tab's grid and
// its group "Ücretler" show it.
namespace PaymentsView {

// A line of the grid: a payroll field or an absence or penalty item.
struct Line {
    QString caption; // "Bordro Alanları"
    QString days;    // "Gün"
    QString time;    // "Saat"
    QString wage;    // "Ücret", "#,##0.00;;" and a no-break space
};

// The texts of the group "Ücretler".
struct Totals {
    QString normalTime, normalDays, normalWage; // NCSAAT, NCGUN, NCUCRET
    QString extraDeductions;                    // EKKES
    QString extraEarnings;                      // EKKAZ
    QString travel;                             // YOLU
    QString meal;                               // YEMEKU
    QString carriedOver;                        // DEVIR
    QString earned;                             // NCMAAS
    QString paid;                               // NCODENEN
    QString remaining;                          // NCKALAN
    QString overtimeTime, overtimeWage;         // FMSAAT, FMUCRET
    QString overtimePaid;                       // FMODENEN
    QString overtimeRemaining;                  // FMKALAN
};

struct View {
    bool found = false; // a wage row of the period exists
    QList<Line> lines;  // the payroll fields by code, then the eight absence and penalty lines
    Totals totals;
    QString netAmount; // "Ödenecek Net Tutar": NCKALAN + FMKALAN
};

// The captions alone (no period chosen, or no wage row).
View emptyView(TDmod& dmod);
// The wage row of the card whose start and end are the period's; the captions alone
// without a period or a row.
View view(TDmod& dmod, const QString& cardNo, const std::optional<PersonPeriods::Period>& period);

// An amount as the grid shows it: "#,##0.00;;" followed by a no-break space, so that 0
// shows as a lone no-break space; empty for none.
QString gridAmount(const QVariant& amount);

} // namespace PaymentsView

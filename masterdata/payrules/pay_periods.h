#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TDmod;

// Pay periods (DONEM) of a work group, with the shortage of working time that the period
// wage run adds to one payroll field and the surplus it takes from another.
struct PayPeriod {
    qint64 code = 0;         // KOD
    QString name;            // AD, as typed
    QDate start;             // BASTAR
    QDate end;               // BITTAR
    int shortageMinutes = 0; // ACESAAT
    int shortageDays = 0;    // SSKACE
    QString shortageField;   // BORDRO name of EBALAN
    int surplusMinutes = 0;  // ACFSAAT
    int surplusDays = 0;     // SSKACF
    QString surplusField;    // BORDRO name of CBALAN
    QString group;           // GRUP name of GRUP
};

enum class PayPeriodCheck { Ok, EmptyName, NameTaken, NoGroup, NoPayrollField };

// Periods that lie wholly inside a range: start on or after from, end on or before to.
struct PeriodFilter {
    QDate from;
    QDate to;
};

// Every period (or those inside the filter) ordered by BASTAR, then AD, with the names of
// its payroll fields and group (empty when the code names nothing).
QList<PayPeriod> payPeriods(TDmod& dmod, const std::optional<PeriodFilter>& filter = std::nullopt);

// The day count a period shows: both end days included.
int payPeriodDayCount(const QDate& start, const QDate& end);

// One action each: the checks in order, then the write when they pass.
PayPeriodCheck insertPayPeriod(TDmod& dmod, const PayPeriod& period);
PayPeriodCheck updatePayPeriod(TDmod& dmod, qint64 code, const QString& currentName, const PayPeriod& period);
void deletePayPeriod(TDmod& dmod, qint64 code);
void deleteAllPayPeriods(TDmod& dmod);

#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "core/db/statement.h"
#include "payroll/wages/wage_sums.h"
#include "personnel/filters/sql_condition.h"

class Transaction;

// What the wage run reads once: the payroll fields (BORDRO by KOD), GCEZA, YUVARLA and the
// extra kinds (EXTUR by id).
WageRunData readWageRunData(Transaction& transaction, const QDate& startDate, const QDate& endDate);

// " from PUANTAJ where PKNO = ? and TARIH between ? and ?" with the person's index plan: the
// rows whose sums the run reads for one person (card, first and last day).
QString personTimesheetRowsText(Transaction& transaction);

// A person of the run as KIMLIK gives him.
struct WagePerson {
    TimesheetPerson person;
    WagePay pay;
};

// The persons the condition on KIMLIK selects, ordered by card number.
QList<WagePerson> readWagePersons(Transaction& transaction, const SqlCondition& condition);

// Reads one person's sums: the work groups, the period's DONEM rows and its ODEME rows once,
// then per person one grouped statement over PUANTAJ and one over EXUCRET, both prepared
// once. The Transaction must outlive it.
class WagePersonReader {
public:
    WagePersonReader(Transaction& transaction, const WageRunData& run);

    // The sums of the person's rows from "from" to "to"; none when "from" is after "to".
    WagePersonSums read(const WagePerson& person, const QDate& from, const QDate& to);
    // The engine's plan of the timesheet sums.
    QString timesheetPlan() const { return m_timesheet.plan(); }

private:
    const WageRunData& m_run;
    QHash<qint64, std::optional<int>> m_groupMinutes;  // TSAAT by GRUP.KOD
    QHash<qint64, WagePeriodAdjustment> m_adjustments; // the period's DONEM row by GRUP
    QHash<QString, WagePayment> m_payments;            // the period's ODEME row by PKNO
    Statement m_timesheet;
    Statement m_extras;
};

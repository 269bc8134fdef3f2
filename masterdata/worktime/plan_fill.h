#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

class TDmod;
class Transaction;

// The weekday fill of the work plans: a value per weekday, written for every day of a
// date range after the range's old rows are deleted. The group plans (PLANG, PLANA) and
// the personal plans (PERPLANTAT, PERPLANMES) differ only in the table and its owner.

// Monday first: 0 = Monday ... 6 = Sunday, from the calendar date alone, never from
// the locale's first day of the week.
int weekdayIndex(const QDate& date);

// The code to write on each weekday, Monday first; no value: that weekday gets no row.
using WeekdayCodes = std::array<std::optional<qint64>, 7>;
// The names chosen in the seven weekday lookups, Monday first; empty: none chosen.
using WeekdayNames = std::array<QString, 7>;

// The rows a fill replaces: the table, its date and value columns, and the owner columns
// with their values ({"GKOD", 3}, {"AGKOD", 2} or {"PKNO", "1001"}). Names are the program's.
struct PlanTable {
    QString table;
    QString valueColumn;
    QList<QPair<QString, QVariant>> owner;
    QString dateColumn = QStringLiteral("TARIH");
};

// A listed plan day: the holiday kind or working-hour table it names.
struct PlanDay {
    QDate date;      // TARIH
    qint64 code = 0; // the plan's value column
    QString name;    // AD of the kind or table
};

// The owner's days in date order, each with the name of the codeTable row its value names
// (days whose code names nothing are not listed).
QList<PlanDay> planRows(TDmod& dmod, const PlanTable& plan, const QString& codeTable);
QList<QDate> planDates(const QList<PlanDay>& days);

// The days from first to last (both included) whose weekday has a code, with the code.
QList<QPair<QDate, qint64>> planDays(const QDate& first, const QDate& last, const WeekdayCodes& codes);

// Lookup names to codes of the table (KOD of the name; 0 when no row has it any more).
WeekdayCodes weekdayCodes(Transaction& transaction, const QString& codeTable, const WeekdayNames& names);

// Replaces the owner's rows from first to last: deletes them all, then writes one row per
// day whose weekday has a code. progress(n) is called after the n-th day of the range.
// An end before the start holds no day: nothing is deleted or written. Answers the rows written.
int fillPlan(Transaction& transaction, const PlanTable& plan, const QDate& first, const QDate& last,
             const WeekdayCodes& codes, const std::function<void(int)>& progress = {});

// The owner's row of one day, and all the owner's rows.
void deletePlanDay(Transaction& transaction, const PlanTable& plan, const QDate& day);
void deletePlan(Transaction& transaction, const PlanTable& plan);

// The code tables the plans name: holiday kinds and working-hour tables.
inline const QString kHolidayKindTable = QStringLiteral("TATIL");
inline const QString kHourTableTable = QStringLiteral("PUANBILGI");

// One action each: the fill of the range with the codes of the names chosen per weekday
// (codeTable rows), and the deletes of one day and of all the owner's days.
int fillPlanByNames(TDmod& dmod, const PlanTable& plan, const QString& codeTable, const QDate& first,
                    const QDate& last, const WeekdayNames& names,
                    const std::function<void(int)>& progress = {});
void removePlanDay(TDmod& dmod, const PlanTable& plan, const QDate& day);
void removePlan(TDmod& dmod, const PlanTable& plan);

// Plan writes go in the shared timesheet transaction (the daily run reads the plans
// there): committed once at the end, rolled back on any error, which goes on to the caller.
void runPlanAction(TDmod& dmod, const std::function<void(Transaction&)>& action);

// The index of the first row dated today, today + 1, ... today + 6 (the current week);
// 0 when none of them is listed, -1 for no rows. dates are the listed days in order.
int currentWeekRow(const QList<QDate>& dates, const QDate& today);

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

#include "masterdata/worktime/plan_fill.h"

class TDmod;

// The personal work plan of one person: the holiday kind (PERPLANTAT) and the working-hour
// table for every shift (PERPLANMES) of chosen days, over the yearly plan of the group.

// The person a plan belongs to: the personnel browser's current row.
struct PlanPerson {
    QString cardNo;  // PKNO
    QString name;    // AD
    QString surname; // SOYAD
};

PlanTable personalHolidayPlan(const QString& cardNo);
PlanTable personalWorkPlan(const QString& cardNo);

// The person's days in date order (days whose code names nothing are not listed).
QList<PlanDay> personalHolidayRows(TDmod& dmod, const QString& cardNo);
QList<PlanDay> personalWorkPlanRows(TDmod& dmod, const QString& cardNo);

// The fills of the two tabs: names of holiday kinds (TATIL) or working-hour tables
// (PUANBILGI) per weekday; one transaction each. Rows of other persons are not touched.
int fillPersonalHolidays(TDmod& dmod, const QString& cardNo, const QDate& first, const QDate& last,
                         const WeekdayNames& names, const std::function<void(int)>& progress = {});
int fillPersonalWorkPlan(TDmod& dmod, const QString& cardNo, const QDate& first, const QDate& last,
                         const WeekdayNames& names, const std::function<void(int)>& progress = {});

// The deletes of one day and of all the person's days are removePlanDay and removePlan.

// The delete question: the person's name in double quotes, then the text.
QString personalPlanQuestion(const PlanPerson& person, const QString& text);

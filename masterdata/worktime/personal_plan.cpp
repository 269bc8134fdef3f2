/*
 * Applies the general plan functions to one person by describing two tables whose rows are owned
 * through PKNO. The holiday functions pair their plan with the holiday kinds and the work
 * functions with the hour tables, so a plan and its code table must be changed together.
 */
#include "masterdata/worktime/personal_plan.h"

PlanTable personalHolidayPlan(const QString& cardNo)
{
    return {QStringLiteral("PERPLANTAT"), QStringLiteral("TATILKOD"), {{QStringLiteral("PKNO"), cardNo}}};
}

PlanTable personalWorkPlan(const QString& cardNo)
{
    return {QStringLiteral("PERPLANMES"), QStringLiteral("MESAIKOD"), {{QStringLiteral("PKNO"), cardNo}}};
}

QList<PlanDay> personalHolidayRows(TDmod& dmod, const QString& cardNo)
{
    return planRows(dmod, personalHolidayPlan(cardNo), kHolidayKindTable);
}

QList<PlanDay> personalWorkPlanRows(TDmod& dmod, const QString& cardNo)
{
    return planRows(dmod, personalWorkPlan(cardNo), kHourTableTable);
}

int fillPersonalHolidays(TDmod& dmod, const QString& cardNo, const QDate& first, const QDate& last,
                         const WeekdayNames& names, const std::function<void(int)>& progress)
{
    return fillPlanByNames(dmod, personalHolidayPlan(cardNo), kHolidayKindTable, first, last, names,
                           progress);
}

int fillPersonalWorkPlan(TDmod& dmod, const QString& cardNo, const QDate& first, const QDate& last,
                         const WeekdayNames& names, const std::function<void(int)>& progress)
{
    return fillPlanByNames(dmod, personalWorkPlan(cardNo), kHourTableTable, first, last, names, progress);
}

QString personalPlanQuestion(const PlanPerson& person, const QString& text)
{
    // No space is added after the closing quote, so text must bring its own: "Ali Kaya" is
    // followed directly by " İsimli...".
    return u'"' + person.name + u' ' + person.surname + u'"' + text;
}

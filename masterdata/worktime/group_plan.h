#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "masterdata/worktime/plan_fill.h"

class TDmod;

// The yearly work plan of a work group: the holiday kind of each day (PLANG) and the
// working-hour table of each day and shift (PLANA, by the shift's number 1 to 5).

struct GroupShift {
    QString name;
    int number = 1; // 1 to 5: the VAD column it came from
};

struct PlanGroup {
    qint64 code = 0;
    QString name;
    QList<GroupShift> shifts; // the shifts with a name, in order
};

QStringList groupNames(TDmod& dmod);
// The first group of that name; none when no group has it.
std::optional<PlanGroup> planGroupByName(TDmod& dmod, const QString& name);
// The shift number the plan is kept under for the shift at index in the group's list;
// a group without any shift name is a one-shift group: shift 1.
int planShiftNumber(const PlanGroup& group, int index);

PlanTable groupHolidayPlan(qint64 group);
PlanTable groupWorkPlan(qint64 group, int shift);

// The plan days in date order (days whose code names nothing are not listed).
QList<PlanDay> groupHolidayRows(TDmod& dmod, qint64 group);
QList<PlanDay> groupWorkPlanRows(TDmod& dmod, qint64 group, int shift);

// The fills of the two tabs: names of holiday kinds (TATIL) or working-hour tables
// (PUANBILGI) per weekday; one transaction each.
int fillGroupHolidays(TDmod& dmod, qint64 group, const QDate& first, const QDate& last,
                      const WeekdayNames& names, const std::function<void(int)>& progress = {});
int fillGroupWorkPlan(TDmod& dmod, qint64 group, int shift, const QDate& first, const QDate& last,
                      const WeekdayNames& names, const std::function<void(int)>& progress = {});

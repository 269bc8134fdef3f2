#include "masterdata/worktime/group_plan.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_table.h"

namespace {

const QString kHolidayKinds = QStringLiteral("TATIL");
const QString kHourTables = QStringLiteral("PUANBILGI");

// TARIH, the code as KOD and the name as AD.
QList<PlanDay> planDaysOf(const ResultSet& rows)
{
    QList<PlanDay> days;
    days.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        days.append({rows.value(r, QStringLiteral("TARIH")).toDate(),
                     rows.value(r, QStringLiteral("KOD")).toLongLong(),
                     rows.value(r, QStringLiteral("AD")).toString()});
    return days;
}

} // namespace

QStringList groupNames(TDmod& dmod)
{
    return codeTableNames(dmod, CodeTable{QStringLiteral("GRUP")});
}

std::optional<PlanGroup> planGroupByName(TDmod& dmod, const QString& name)
{
    const ResultSet rows = dmod.read(
        QStringLiteral(
            "select first 1 KOD, AD, VAD1, VAD2, VAD3, VAD4, VAD5 from GRUP where AD = ? order by KOD"),
        {name});
    if (rows.isEmpty())
        return std::nullopt;
    PlanGroup group;
    group.code = rows.value(0, 0).toLongLong();
    group.name = rows.value(0, 1).toString();
    for (int n = 1; n <= 5; ++n) {
        const QString shift = rows.value(0, 1 + n).toString();
        if (!shift.trimmed().isEmpty())
            group.shifts.append({shift, n});
    }
    return group;
}

int planShiftNumber(const PlanGroup& group, int index)
{
    if (index >= 0 && index < group.shifts.size())
        return group.shifts[index].number;
    return group.shifts.isEmpty() ? 1 : group.shifts.first().number;
}

PlanTable groupHolidayPlan(qint64 group)
{
    return {QStringLiteral("PLANG"), QStringLiteral("TTKOD"), {{QStringLiteral("GKOD"), group}}};
}

PlanTable groupWorkPlan(qint64 group, int shift)
{
    return {QStringLiteral("PLANA"),
            QStringLiteral("MTKOD"),
            {{QStringLiteral("GKOD"), group}, {QStringLiteral("AGKOD"), shift}}};
}

QList<PlanDay> groupHolidayRows(TDmod& dmod, qint64 group)
{
    return planDaysOf(dmod.read(QStringLiteral("select p.TARIH, p.TTKOD as KOD, t.AD from PLANG p "
                                               "join TATIL t on t.KOD = p.TTKOD "
                                               "where p.GKOD = ? order by p.TARIH"),
                                {group}));
}

QList<PlanDay> groupWorkPlanRows(TDmod& dmod, qint64 group, int shift)
{
    return planDaysOf(dmod.read(QStringLiteral("select p.TARIH, p.MTKOD as KOD, t.AD from PLANA p "
                                               "join PUANBILGI t on t.KOD = p.MTKOD "
                                               "where p.GKOD = ? and p.AGKOD = ? order by p.TARIH"),
                                {group, shift}));
}

QList<QDate> planDates(const QList<PlanDay>& days)
{
    QList<QDate> dates;
    dates.reserve(days.size());
    for (const PlanDay& day : days)
        dates << day.date;
    return dates;
}

int fillGroupHolidays(TDmod& dmod, qint64 group, const QDate& first, const QDate& last,
                      const WeekdayNames& names, const std::function<void(int)>& progress)
{
    int written = 0;
    runPlanAction(dmod, [&](Transaction& t) {
        written = fillPlan(t, groupHolidayPlan(group), first, last, weekdayCodes(t, kHolidayKinds, names),
                           progress);
    });
    return written;
}

int fillGroupWorkPlan(TDmod& dmod, qint64 group, int shift, const QDate& first, const QDate& last,
                      const WeekdayNames& names, const std::function<void(int)>& progress)
{
    int written = 0;
    runPlanAction(dmod, [&](Transaction& t) {
        written = fillPlan(t, groupWorkPlan(group, shift), first, last, weekdayCodes(t, kHourTables, names),
                           progress);
    });
    return written;
}

void deleteGroupPlanDay(TDmod& dmod, const PlanTable& plan, const QDate& day)
{
    runPlanAction(dmod, [&](Transaction& t) { deletePlanDay(t, plan, day); });
}

void deleteGroupPlan(TDmod& dmod, const PlanTable& plan)
{
    runPlanAction(dmod, [&](Transaction& t) { deletePlan(t, plan); });
}

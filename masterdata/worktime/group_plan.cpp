/*
 * Finds work groups and their shifts and ties the general plan functions to the two plans of a
 * group. A group's name leads to its code and named shifts, a position in that list leads to a
 * shift number, and code and number select the plan rows. Listing and filling build the same plan
 * description, so both work on the same rows.
 */
#include "masterdata/worktime/group_plan.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_table.h"

QStringList groupNames(TDmod& dmod)
{
    return codeTableNames(dmod, CodeTable{QStringLiteral("GRUP")});
}

std::optional<PlanGroup> planGroupByName(TDmod& dmod, const QString& name)
{
    // Should several groups share the name, the one with the lowest KOD is taken.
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
        // VAD1 stands at column 2, after KOD and AD. Blank names are skipped but the number is
        // kept: with only VAD1 and VAD3 filled, the list holds the numbers 1 and 3.
        const QString shift = rows.value(0, 1 + n).toString();
        if (!shift.trimmed().isEmpty())
            group.shifts.append({shift, n});
    }
    return group;
}

int planShiftNumber(const PlanGroup& group, int index)
{
    // Position and number differ once a shift is skipped: for numbers 1 and 3, index 1 gives 3. An
    // index outside the list, such as -1 for no selection, falls back to the first named shift.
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
    // AGKOD takes the shift's number, not its position in the list, so callers pass the result of
    // planShiftNumber.
    return {QStringLiteral("PLANA"),
            QStringLiteral("MTKOD"),
            {{QStringLiteral("GKOD"), group}, {QStringLiteral("AGKOD"), shift}}};
}

QList<PlanDay> groupHolidayRows(TDmod& dmod, qint64 group)
{
    return planRows(dmod, groupHolidayPlan(group), kHolidayKindTable);
}

QList<PlanDay> groupWorkPlanRows(TDmod& dmod, qint64 group, int shift)
{
    return planRows(dmod, groupWorkPlan(group, shift), kHourTableTable);
}

int fillGroupHolidays(TDmod& dmod, qint64 group, const QDate& first, const QDate& last,
                      const WeekdayNames& names, const std::function<void(int)>& progress)
{
    return fillPlanByNames(dmod, groupHolidayPlan(group), kHolidayKindTable, first, last, names, progress);
}

int fillGroupWorkPlan(TDmod& dmod, qint64 group, int shift, const QDate& first, const QDate& last,
                      const WeekdayNames& names, const std::function<void(int)>& progress)
{
    return fillPlanByNames(dmod, groupWorkPlan(group, shift), kHourTableTable, first, last, names, progress);
}

#include "masterdata/worktime/group_plan.h"

#include "core/data/data_module.h"
#include "core/platform/turkish_format.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_table.h"

namespace {

const QString kHolidayKinds = QStringLiteral("TATIL");
const QString kHourTables = QStringLiteral("PUANBILGI");

// The rows with one more column GUN, the date as the grids show it.
ResultSet withLongDates(const ResultSet& rows)
{
    QStringList columns = rows.columns();
    columns << QStringLiteral("GUN");
    const int date = rows.column(QStringLiteral("TARIH"));
    QList<QVariantList> out;
    out.reserve(rows.rowCount());
    for (QVariantList row : rows.rows()) {
        row << TurkishFormat::longDate(row.value(date).toDate());
        out << row;
    }
    return ResultSet(columns, out);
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

ResultSet groupHolidayRows(TDmod& dmod, qint64 group)
{
    return withLongDates(dmod.read(QStringLiteral("select p.TARIH, p.GKOD, p.TTKOD, t.AD from PLANG p "
                                                  "join TATIL t on t.KOD = p.TTKOD "
                                                  "where p.GKOD = ? order by p.TARIH"),
                                   {group}));
}

ResultSet groupWorkPlanRows(TDmod& dmod, qint64 group, int shift)
{
    return withLongDates(
        dmod.read(QStringLiteral("select p.TARIH, p.GKOD, p.AGKOD, p.MTKOD, t.AD from PLANA p "
                                 "join PUANBILGI t on t.KOD = p.MTKOD "
                                 "where p.GKOD = ? and p.AGKOD = ? order by p.TARIH"),
                  {group, shift}));
}

QList<QDate> planDates(const ResultSet& rows)
{
    QList<QDate> dates;
    const int column = rows.column(QStringLiteral("TARIH"));
    for (const QVariantList& row : rows.rows())
        dates << row.value(column).toDate();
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

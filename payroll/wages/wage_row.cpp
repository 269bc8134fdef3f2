/*
 * Lays out one UCRETLER insert: columns() names the columns and values() gives a row's values for
 * them. The two lists are paired by position alone, so a column added, dropped or moved in one
 * needs the same change in the other. Money leaves as lira and durations as text through the small
 * helpers; no wage is computed here.
 */
#include "payroll/wages/wage_row.h"

#include "masterdata/organisation/extra_kind.h"
#include "masterdata/organisation/run_time_columns.h"
#include "payroll/timesheet/timesheet_row.h"
#include "payroll/wages/wage_money.h"

namespace {

QVariant minutesText(int minutes)
{
    const std::optional<QString> text = MinutesText(minutes);
    return text ? QVariant(*text) : QVariant();
}

QVariant money(qint64 kurus)
{
    return WageMoney::liraOf(kurus);
}

void append(QVariantList& values, const WageTimeAmount& value)
{
    values << minutesText(value.minutes) << money(value.amount);
}

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(u',');
}

} // namespace

std::optional<QString> MinutesText(int minutes)
{
    return MinutesValuePairOf(minutes).text;
}

QStringList WageRow::columns(const PayrollFieldSet& fields, const QList<qint64>& extraKinds)
{
    QStringList c = names("Pkno,BasTar,BitTar,Donem");
    // The lookup can also return columns of other tables, so only those of UCRETLER are kept.
    // values() writes minutes, days and wage per field, and any other number or order here would
    // shift every later value.
    for (int i = 0; i < fields.size(); ++i)
        for (const RunTimeColumn& column : RunTimeColumns::ofPayrollField(fields.codeAt(i)))
            if (column.table == QLatin1String("UCRETLER"))
                c << column.column;
    c << names("DevS,DevU,DevG,DevCezaS,DevCezaU,GecS,GecU,GecG,GecCezaS,GecCezaU,"
               "ErS,ErU,ErG,ErCezaS,ErCezaU,EkS,EkU,EkG,EkCezaS,EkCezaU,"
               "NCSaat,NCGun,NCUcret,FMSaat,FMUcret");
    for (qint64 kind : extraKinds)
        c << ExtraKinds::columnName(kind);
    c << names("EkKes,EkKaz,AyS,AyU,YolU,YemekU,NCOdenen,FMOdenen,SSKG,TopEks,Devir,"
               "calsursaat,calsurdak,topsursaat,topsurdak");
    return c;
}

QVariantList WageRow::values() const
{
    QVariantList v;
    // 44 counts the fixed values: 4 before the fields, 25 from DevS to FMUcret and 15 after the
    // kinds. Two fields and three kinds give 44 + 6 + 3 = 53.
    v.reserve(44 + 3 * fields.size() + extras.size());
    v << card << startDate << endDate << period;
    // The order of the table's run-time columns of a field: Saat, Gun, Ucret.
    for (const WageFieldValue& field : fields)
        v << minutesText(field.minutes) << double(field.days) << money(field.wage);
    append(v, absence);
    v << absenceDays;
    append(v, absencePenalty);
    append(v, late);
    v << lateDays;
    append(v, latePenalty);
    append(v, early);
    v << earlyDays;
    append(v, earlyPenalty);
    append(v, missing);
    v << missingDays;
    append(v, missingPenalty);
    v << minutesText(normal.minutes) << normal.days << money(normal.wage);
    v << minutesText(overtime.minutes) << money(overtime.wage);
    // A kind without items still takes its place as a null; skipping it would move the values
    // behind it under the wrong columns.
    for (const std::optional<qint64>& sum : extras)
        v << (sum ? money(*sum) : QVariant());
    v << money(extraDeductions) << money(extraEarnings);
    v << (adjustmentText.isNull() ? QStringLiteral("") : adjustmentText) << money(adjustment);
    v << money(travel) << money(meal) << money(paidNormal) << money(paidOvertime) << sskDays;
    v << minutesText(shortfall) << money(carryOver);
    // Both durations go out twice, as text and as plain minutes, so 0 minutes is a null text
    // beside the number 0.
    v << minutesText(required) << required << minutesText(presence) << presence;
    return v;
}

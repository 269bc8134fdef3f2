/*
 * Reads and writes the DONEM rows behind the pay period list. Reading joins BORDRO twice and GRUP
 * once, so codes come back as names; writing goes the other way, with check() turning names into
 * codes and values() laying them out as columns. An insert or update runs its checks and its write
 * in one runAction call, on the same transaction. A failed check is returned as a PayPeriodCheck
 * value and nothing is written.
 */
#include "masterdata/payrules/pay_periods.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/text/period_day_count.h"
#include "masterdata/kit/definition_table.h"

namespace {

const CodeTable kTable{QStringLiteral("DONEM")};
const CodeTable kPayrollFields{QStringLiteral("BORDRO")};

// Filled by check() and read by values(). Complete only after check() returned Ok, because an
// early return leaves the later codes at 0.
struct Codes {
    qint64 shortageField = 0;
    qint64 surplusField = 0;
    qint64 group = 0;
};

// The first failing test decides the result, so an empty name is reported before a missing group.
// Without currentName the name is tested as a new one, with it as a changed one.
PayPeriodCheck check(Transaction& t, const PayPeriod& p, const std::optional<QString>& currentName,
                     Codes& codes)
{
    const NameCheck name = currentName ? Definitions::checkChangedName(t, kTable, p.name, *currentName)
                                       : Definitions::checkNewName(t, kTable, p.name);
    if (name == NameCheck::Empty)
        return PayPeriodCheck::EmptyName;
    if (name == NameCheck::Taken)
        return PayPeriodCheck::NameTaken;
    codes.group = Definitions::codeOfName(t, CodeTable{QStringLiteral("GRUP")}, p.group);
    if (codes.group == 0)
        return PayPeriodCheck::NoGroup;
    codes.shortageField = Definitions::codeOfName(t, kPayrollFields, p.shortageField);
    codes.surplusField = Definitions::codeOfName(t, kPayrollFields, p.surplusField);
    // Both fields are required even when the shortage or the surplus is zero.
    if (codes.shortageField == 0 || codes.surplusField == 0)
        return PayPeriodCheck::NoPayrollField;
    return PayPeriodCheck::Ok;
}

ColumnValues values(const PayPeriod& p, const Codes& c)
{
    return {{QStringLiteral("AD"), p.name},
            {QStringLiteral("BASTAR"), p.start},
            {QStringLiteral("BITTAR"), p.end},
            {QStringLiteral("ACESAAT"), p.shortageMinutes},
            {QStringLiteral("SSKACE"), p.shortageDays},
            {QStringLiteral("ACFSAAT"), p.surplusMinutes},
            {QStringLiteral("SSKACF"), p.surplusDays},
            {QStringLiteral("EBALAN"), c.shortageField},
            {QStringLiteral("CBALAN"), c.surplusField},
            {QStringLiteral("GRUP"), c.group}};
}

PayPeriod periodOf(const ResultSet& rows, int r)
{
    // Columns are read by name because "d.*" leaves their positions to the table definition.
    const auto value = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)); };
    PayPeriod p;
    p.code = value("KOD").toLongLong();
    p.name = value("AD").toString();
    p.start = value("BASTAR").toDate();
    p.end = value("BITTAR").toDate();
    p.shortageMinutes = value("ACESAAT").toInt();
    p.shortageDays = value("SSKACE").toInt();
    p.shortageField = value("EBALANAD").toString();
    p.surplusMinutes = value("ACFSAAT").toInt();
    p.surplusDays = value("SSKACF").toInt();
    p.surplusField = value("CBALANAD").toString();
    p.group = value("GRUPAD").toString();
    return p;
}

} // namespace

QList<PayPeriod> payPeriods(TDmod& dmod, const std::optional<PeriodFilter>& filter)
{
    // Left joins keep a period whose code matches no row; an inner join would drop it from the
    // list. The aliases are needed because all three tables have an AD column.
    QString sql =
        QStringLiteral("select d.*, e.AD as EBALANAD, c.AD as CBALANAD, g.AD as GRUPAD from DONEM d "
                       "left join BORDRO e on e.KOD = d.EBALAN "
                       "left join BORDRO c on c.KOD = d.CBALAN "
                       "left join GRUP g on g.KOD = d.GRUP");
    QVariantList params;
    if (filter) {
        // Dates are timestamps: "on or before to" is before the day after it.
        sql += QStringLiteral(" where d.BASTAR >= ? and d.BITTAR < ?");
        // With to = 31 March the bound is 1 April, so an end stored as 31 March 14:00 still
        // matches.
        params << filter->from << filter->to.addDays(1);
    }
    sql += QStringLiteral(" order by d.BASTAR, ") + SqlName::nameOrder(QStringLiteral("d.AD"));
    const ResultSet rows = dmod.read(sql, params);
    QList<PayPeriod> periods;
    for (int r = 0; r < rows.rowCount(); ++r)
        periods.append(periodOf(rows, r));
    return periods;
}

int payPeriodDayCount(const QDate& start, const QDate& end)
{
    return PeriodDayCount(start, end);
}

PayPeriodCheck insertPayPeriod(TDmod& dmod, const PayPeriod& period)
{
    return dmod.runAction([&](Transaction& t) {
        Codes codes;
        const PayPeriodCheck result = check(t, period, std::nullopt, codes);
        if (result == PayPeriodCheck::Ok)
            Definitions::insertWithNextKey(t, kTable, values(period, codes));
        return result;
    });
}

// code alone picks the row to write; currentName only serves the name check.
PayPeriodCheck updatePayPeriod(TDmod& dmod, qint64 code, const QString& currentName, const PayPeriod& period)
{
    return dmod.runAction([&](Transaction& t) {
        Codes codes;
        const PayPeriodCheck result = check(t, period, currentName, codes);
        if (result == PayPeriodCheck::Ok)
            Definitions::updateRow(t, kTable, code, values(period, codes));
        return result;
    });
}

void deletePayPeriod(TDmod& dmod, qint64 code)
{
    dmod.runAction([&](Transaction& t) { Definitions::deleteRow(t, kTable, code); });
}

// Takes no filter, so periods outside the range being listed are deleted as well.
void deleteAllPayPeriods(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) { Definitions::deleteAllRows(t, kTable); });
}

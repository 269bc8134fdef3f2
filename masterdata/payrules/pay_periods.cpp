#include "masterdata/payrules/pay_periods.h"

#include "core/data/data_module.h"
#include "core/db/sql_name.h"
#include "core/text/period_day_count.h"
#include "masterdata/kit/definition_table.h"

namespace {

const CodeTable kTable{QStringLiteral("DONEM")};
const CodeTable kPayrollFields{QStringLiteral("BORDRO")};

struct Codes {
    qint64 shortageField = 0;
    qint64 surplusField = 0;
    qint64 group = 0;
};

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
    if (codes.shortageField == 0 || codes.surplusField == 0)
        return PayPeriodCheck::NoPayrollField;
    return PayPeriodCheck::Ok;
}

// AD, BASTAR, BITTAR, ACESAAT, SSKACE, ACFSAAT, SSKACF, EBALAN, CBALAN, GRUP
QVariantList values(const PayPeriod& p, const Codes& c)
{
    return {p.name,           p.start,       p.end,           p.shortageMinutes, p.shortageDays,
            p.surplusMinutes, p.surplusDays, c.shortageField, c.surplusField,    c.group};
}

} // namespace

ResultSet payPeriods(TDmod& dmod, const std::optional<PeriodFilter>& filter)
{
    QString sql =
        QStringLiteral("select d.*, e.AD as EBALANAD, c.AD as CBALANAD, g.AD as GRUPAD from DONEM d "
                       "left join BORDRO e on e.KOD = d.EBALAN "
                       "left join BORDRO c on c.KOD = d.CBALAN "
                       "left join GRUP g on g.KOD = d.GRUP");
    QVariantList params;
    if (filter) {
        // Dates are timestamps: "on or before to" is before the day after it.
        sql += QStringLiteral(" where d.BASTAR >= ? and d.BITTAR < ?");
        params << filter->from << filter->to.addDays(1);
    }
    sql += QStringLiteral(" order by d.BASTAR, ") + SqlName::nameOrder(QStringLiteral("d.AD"));
    return dmod.read(sql, params);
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
        if (result == PayPeriodCheck::Ok) {
            Sql::execute(
                t,
                QStringLiteral("insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, ACFSAAT, "
                               "SSKACF, EBALAN, CBALAN, GRUP) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{NextKeyValue(t, kTable.table, kTable.key)} + values(period, codes));
        }
        return result;
    });
}

PayPeriodCheck updatePayPeriod(TDmod& dmod, const QVariant& code, const QString& currentName,
                               const PayPeriod& period)
{
    return dmod.runAction([&](Transaction& t) {
        Codes codes;
        const PayPeriodCheck result = check(t, period, currentName, codes);
        if (result == PayPeriodCheck::Ok) {
            Sql::execute(
                t,
                QStringLiteral("update DONEM set AD = ?, BASTAR = ?, BITTAR = ?, ACESAAT = ?, SSKACE = ?, "
                               "ACFSAAT = ?, SSKACF = ?, EBALAN = ?, CBALAN = ?, GRUP = ? where KOD = ?"),
                values(period, codes) + QVariantList{code});
        }
        return result;
    });
}

void deletePayPeriod(TDmod& dmod, const QVariant& code)
{
    dmod.runAction(
        [&](Transaction& t) { Sql::execute(t, QStringLiteral("delete from DONEM where KOD = ?"), {code}); });
}

void deleteAllPayPeriods(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) { Sql::execute(t, QStringLiteral("delete from DONEM")); });
}

/*
 * Finds the persons that match the organisation and employment filters and writes leave rows for
 * the chosen cards. InsertLeaveRows expands the request into days first, then writes one row per
 * card and day within a single transaction. The persons query and the insert share no state; the
 * caller carries the card numbers from one to the other.
 */
#include "payroll/items/leave_entry.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "masterdata/organisation/payroll_field.h"
#include "personnel/filters/org_units.h"
#include "personnel/filters/sql_condition.h"

namespace LeaveEntry {

QList<PersonChoice::Person> persons(TDmod& dmod, const std::array<QString, 6>& names, Employment employment)
{
    QList<SqlCondition> parts;
    // names is indexed by the unit's number, so its order has to follow OrgUnit.
    for (OrgUnit unit : kOrgUnits) {
        const QString& name = names[int(unit)];
        if (name.isEmpty())
            continue;
        const std::optional<qint64> code = orgCodeOfName(dmod, unit, name);
        // A name without a code must match nobody. Skipping it instead would drop the condition
        // and list persons the filter should keep out.
        parts << (code ? orgUnitCondition(unit, *code) : SqlCondition{QStringLiteral("1 = 0"), {}});
    }
    if (employment == Employment::Employed)
        parts << SqlCondition{QStringLiteral("ICTARIH is null"), {}};
    else if (employment == Employment::Left)
        parts << SqlCondition{QStringLiteral("ICTARIH is not null"), {}};
    // Keeps the condition text and its bound values together, so both reach the read in the same
    // order.
    const SqlCondition where = allOf(parts);
    const ResultSet rows = dmod.read(QStringLiteral("select PKNO, AD, SOYAD from KIMLIK") +
                                         where.whereClause() + QStringLiteral(" order by PKNO"),
                                     where.values);
    QList<PersonChoice::Person> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& r : rows.rows())
        out.append({r[0].toString(), r[1].toString(), r[2].toString()});
    return out;
}

const QStringList& reasons()
{
    static const QStringList list{QStringLiteral("Hasta"),   QStringLiteral("Yıllık İzin"),
                                  QStringLiteral("Görevli"), QStringLiteral("Raporu"),
                                  QStringLiteral("Özel"),    QStringLiteral("SSK Vizite")};
    return list;
}

QList<QDate> days(const Request& request)
{
    // The first day is in whatever lastDay says: a whole-day leave from 3 to 5 March gives three
    // days, one whose last day lies before the first gives one.
    QList<QDate> out{request.firstDay};
    if (request.times.length == LeaveTimes::Length::WholeDay) {
        for (QDate day = request.firstDay.addDays(1); day <= request.lastDay; day = day.addDays(1))
            out << day;
    }
    return out;
}

int InsertLeaveRows(TDmod& dmod, const Request& request, const std::function<void()>& step)
{
    const QList<QDate> leaveDays = days(request);
    return dmod.runAction([&](Transaction& t) {
        const qint64 field = PayrollFieldCodeOfName(t, request.times.payrollFieldName);
        Statement insert(
            t, QStringLiteral("insert into OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, BASDAKIKA, "
                              "BITDAKIKA, SURESAAT, SUREDAKIKA, EBALAN, MAZERET, TIP, OTOCIK) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int written = 0;
        for (const QString& card : request.cards) {
            for (const QDate& day : leaveDays) {
                // Asked again for each row inside the transaction, so that it counts the row
                // inserted just before and two rows do not share a SIRA.
                insert.setInt(0, NextKeyValue(t, QStringLiteral("OZELIZIN"), QStringLiteral("SIRA")));
                insert.setText(1, card);
                insert.setDay(2, day);
                // Takes the six placeholders 3 to 8; the payroll field follows at 9.
                LeaveTimes::bindTimes(insert, 3, request.times);
                insert.setInt(9, field);
                insert.setText(10, request.reason);
                insert.setText(11, LeaveTimes::payText(request.paid));
                insert.setText(12, LeaveTimes::autoExitText(false));
                insert.execute();
                ++written;
            }
            // Runs inside the transaction, so a card it counts is not yet committed. An empty
            // function must not be called, hence the test.
            if (step)
                step();
        }
        return written;
    });
}

} // namespace LeaveEntry

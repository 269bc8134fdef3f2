/*
 * Lists, checks and writes the holiday kinds of TATIL and keeps the plans in step when kinds are
 * deleted. Callers deal in payroll field names, while the table stores codes: reading joins the
 * name in, and writing looks the code up during the checks. Insert and update check and write
 * within one action, and a failed check is returned with nothing written. Deleting first sets the
 * affected plan days to code 0.
 */
#include "masterdata/worktime/holiday_kinds.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/kit/definition_table.h"

namespace {

const CodeTable kTable{QStringLiteral("TATIL")};

HolidayKindCheck check(Transaction& t, const HolidayKind& kind, const std::optional<QString>& currentName,
                       qint64& payrollField)
{
    // A present currentName marks an update and selects the check for a changed name; without one
    // the kind is new.
    const NameCheck name = currentName ? Definitions::checkChangedName(t, kTable, kind.name, *currentName)
                                       : Definitions::checkNewName(t, kTable, kind.name);
    if (name == NameCheck::Empty)
        return HolidayKindCheck::EmptyName;
    if (name == NameCheck::Taken)
        return HolidayKindCheck::NameTaken;
    // Only reached when the name is accepted. The code found goes back through the reference for
    // the write; 0 means that no payroll field has this name.
    payrollField = Definitions::codeOfName(t, CodeTable{QStringLiteral("BORDRO")}, kind.payrollField);
    if (payrollField == 0)
        return HolidayKindCheck::NoPayrollField;
    return HolidayKindCheck::Ok;
}

ColumnValues values(const HolidayKind& kind, qint64 payrollField)
{
    return {{QStringLiteral("AD"), kind.name},
            {QStringLiteral("HSURE"), kind.creditMinutes},
            {QStringLiteral("HSBALAN"), payrollField},
            {QStringLiteral("SSKSURE"), kind.workDays},
            {QStringLiteral("HTUR"), kind.calculation}};
}

// The plan days of the deleted kinds become days without a kind (condition on the code).
void releasePlanDays(Transaction& t, const QString& condition, const QVariantList& params)
{
    // The condition is inserted as text after the column name, so it must begin with an operator,
    // and its placeholders are bound from params in both statements.
    Sql::execute(t, QStringLiteral("update PLANG set TTKOD = 0 where TTKOD %1").arg(condition), params);
    Sql::execute(t, QStringLiteral("update PERPLANTAT set TATILKOD = 0 where TATILKOD %1").arg(condition),
                 params);
}

} // namespace

QList<HolidayKind> holidayKinds(TDmod& dmod)
{
    // The left join keeps kinds whose HSBALAN matches no payroll field. The alias is needed
    // because t.* already brings a column AD.
    const ResultSet rows = dmod.read(
        QStringLiteral("select t.*, b.AD as HSBALANAD from TATIL t left join BORDRO b on b.KOD = t.HSBALAN"));
    QList<HolidayKind> kinds;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto value = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)); };
        // Values are given in the member order of HolidayKind, so a member added in the middle
        // must be added here as well.
        kinds.append({value("KOD").toLongLong(), value("AD").toString(), value("HSURE").toInt(),
                      value("HSBALANAD").toString(), value("SSKSURE").toInt(), value("HTUR").toString()});
    }
    return kinds;
}

HolidayKindCheck insertHolidayKind(TDmod& dmod, const HolidayKind& kind)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        const HolidayKindCheck result = check(t, kind, std::nullopt, field);
        if (result == HolidayKindCheck::Ok)
            Definitions::insertWithNextKey(t, kTable, values(kind, field));
        return result;
    });
}

HolidayKindCheck updateHolidayKind(TDmod& dmod, qint64 code, const QString& currentName,
                                   const HolidayKind& kind)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        const HolidayKindCheck result = check(t, kind, currentName, field);
        if (result == HolidayKindCheck::Ok)
            Definitions::updateRow(t, kTable, code, values(kind, field));
        return result;
    });
}

void deleteHolidayKindsNamed(TDmod& dmod, const QString& name)
{
    dmod.runAction([&](Transaction& t) {
        // Has to run before the delete: the subquery finds the codes by name in TATIL and would
        // match nothing once the rows are gone.
        releasePlanDays(t, QStringLiteral("in (select KOD from TATIL where AD = ?)"), {name});
        Definitions::deleteRowsWhere(t, kTable.table, kTable.name, name);
    });
}

void deleteAllHolidayKinds(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) {
        // Covers every plan day that has a kind; days already at 0 are not written again.
        releasePlanDays(t, QStringLiteral("<> 0"), {});
        Definitions::deleteAllRows(t, kTable);
    });
}

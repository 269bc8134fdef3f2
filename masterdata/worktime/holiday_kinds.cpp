#include "masterdata/worktime/holiday_kinds.h"

#include "core/data/data_module.h"
#include "masterdata/kit/definition_table.h"

namespace {

const CodeTable kTable{QStringLiteral("TATIL")};

HolidayKindCheck check(Transaction& t, const HolidayKind& kind, const std::optional<QString>& currentName,
                       qint64& payrollField)
{
    const NameCheck name = currentName ? Definitions::checkChangedName(t, kTable, kind.name, *currentName)
                                       : Definitions::checkNewName(t, kTable, kind.name);
    if (name == NameCheck::Empty)
        return HolidayKindCheck::EmptyName;
    if (name == NameCheck::Taken)
        return HolidayKindCheck::NameTaken;
    payrollField = Definitions::codeOfName(t, CodeTable{QStringLiteral("BORDRO")}, kind.payrollField);
    if (payrollField == 0)
        return HolidayKindCheck::NoPayrollField;
    return HolidayKindCheck::Ok;
}

QVariantList values(const HolidayKind& kind, qint64 payrollField)
{
    return {kind.name, kind.creditMinutes, payrollField, kind.workDays, kind.calculation};
}

// The plan days of the deleted kinds become days without a kind (condition on the code).
void releasePlanDays(Transaction& t, const QString& condition, const QVariantList& params)
{
    Sql::execute(t, QStringLiteral("update PLANG set TTKOD = 0 where TTKOD %1").arg(condition), params);
    Sql::execute(t, QStringLiteral("update PERPLANTAT set TATILKOD = 0 where TATILKOD %1").arg(condition),
                 params);
}

} // namespace

ResultSet holidayKinds(TDmod& dmod)
{
    return dmod.read(QStringLiteral("select * from TATIL order by KOD"));
}

HolidayKindCheck insertHolidayKind(TDmod& dmod, const HolidayKind& kind)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        const HolidayKindCheck result = check(t, kind, std::nullopt, field);
        if (result == HolidayKindCheck::Ok) {
            Sql::execute(t,
                         QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) "
                                        "values (?, ?, ?, ?, ?, ?)"),
                         QVariantList{NextKeyValue(t, kTable.table, kTable.key)} + values(kind, field));
        }
        return result;
    });
}

HolidayKindCheck updateHolidayKind(TDmod& dmod, const QVariant& code, const QString& currentName,
                                   const HolidayKind& kind)
{
    return dmod.runAction([&](Transaction& t) {
        qint64 field = 0;
        const HolidayKindCheck result = check(t, kind, currentName, field);
        if (result == HolidayKindCheck::Ok) {
            Sql::execute(
                t,
                QStringLiteral("update TATIL set AD = ?, HSURE = ?, HSBALAN = ?, SSKSURE = ?, HTUR = ? "
                               "where KOD = ?"),
                values(kind, field) + QVariantList{code});
        }
        return result;
    });
}

void deleteHolidayKindsNamed(TDmod& dmod, const QString& name)
{
    dmod.runAction([&](Transaction& t) {
        releasePlanDays(t, QStringLiteral("in (select KOD from TATIL where AD = ?)"), {name});
        Sql::execute(t, QStringLiteral("delete from TATIL where AD = ?"), {name});
    });
}

void deleteAllHolidayKinds(TDmod& dmod)
{
    dmod.runAction([&](Transaction& t) {
        releasePlanDays(t, QStringLiteral("<> 0"), {});
        Sql::execute(t, QStringLiteral("delete from TATIL"));
    });
}

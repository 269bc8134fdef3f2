#include "attendance/records/entry_exit_list.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/platform/turkish_format.h"
#include "core/text/time_text.h"
#include "personnel/filters/card_range.h"

namespace EntryExitList {

namespace {

const QString kPerson = QStringLiteral("K");

bool chosen(const QString& name)
{
    return !name.isEmpty() && name != kAllChoice;
}

std::optional<int> optionalInt(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

QDate dateOf(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

SqlCondition timeCondition(const QString& clockText, const QString& column, bool before)
{
    const int minutes = ClockTextToMinutes(clockText);
    if (minutes < 0)
        return {};
    return {column + (before ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?")), {minutes}};
}

SqlCondition missingCondition(MissingSide missing)
{
    switch (missing) {
    case MissingSide::All:
        return {};
    case MissingSide::NoEntry:
        return {QStringLiteral("G.GTARIH is null"), {}};
    case MissingSide::NoExit:
        return {QStringLiteral("G.CTARIH is null"), {}};
    case MissingSide::EntryOrExit:
        return {QStringLiteral("(G.GTARIH is null or G.CTARIH is null)"), {}};
    }
    return {};
}

} // namespace

SqlCondition listCondition(const Filter& filter, const OrgCodes& codes)
{
    QList<SqlCondition> parts;
    parts << SqlCondition{
        QStringLiteral("(G.GTARIH between ? and ? or (G.GTARIH is null and G.CTARIH between ? "
                       "and ?))"),
        {filter.from, filter.to, filter.from, filter.to}};
    if (!filter.name.isEmpty())
        parts << SqlCondition{QStringLiteral("K.AD starting with ?"), {filter.name}};
    parts << cardRangeCondition(filter.cardStart.trimmed(), filter.cardEnd.trimmed(), CardColumn::Value,
                                kPerson);
    for (OrgUnit unit : kOrgUnits) {
        const int i = int(unit);
        if (!chosen(filter.orgNames[i]))
            continue;
        const bool strict = unit == OrgUnit::Group || unit == OrgUnit::Department;
        if (codes[i])
            parts << orgUnitCondition(unit, *codes[i], kPerson);
        else if (strict)
            parts << SqlCondition{QStringLiteral("1 = 0"), {}};
    }
    parts << timeCondition(filter.entryTime, QStringLiteral("G.GDAKIKA"), filter.entryBefore);
    parts << timeCondition(filter.exitTime, QStringLiteral("G.CDAKIKA"), filter.exitBefore);
    parts << missingCondition(filter.missing);
    return allOf(parts);
}

QString orderClause(Order order)
{
    const QString dates = QStringLiteral("G.GTARIH, G.CTARIH, G.GDAKIKA, G.CDAKIKA, G.PKNO, G.SIRA");
    switch (order) {
    case Order::DateTimeCard:
        break;
    case Order::NameDateTime:
        // The card before the dates keeps the rows of two persons of one name apart.
        return QStringLiteral(" order by %1, %2, G.PKNO, ")
                   .arg(SqlName::nameOrder(QStringLiteral("K.AD")),
                        SqlName::nameOrder(QStringLiteral("K.SOYAD"))) +
               dates;
    case Order::DepartmentDateTime:
        return QStringLiteral(" order by ") + SqlName::nameOrder(QStringLiteral("B.AD")) +
               QStringLiteral(", ") + dates;
    }
    return QStringLiteral(" order by ") + dates;
}

OrgCodes chosenOrgCodes(TDmod& dmod, const Filter& filter)
{
    OrgCodes codes;
    for (OrgUnit unit : kOrgUnits) {
        const int i = int(unit);
        if (chosen(filter.orgNames[i]))
            codes[i] = orgCodeOfName(dmod, unit, filter.orgNames[i]);
    }
    return codes;
}

QList<Row> BuildEntryExitList(TDmod& dmod, const Filter& filter)
{
    const SqlCondition where = listCondition(filter, chosenOrgCodes(dmod, filter));
    const ResultSet rows = dmod.read(
        QStringLiteral("select G.SIRA, G.PKNO, K.AD, K.SOYAD, G.GTARIH, G.GSAAT, G.GDAKIKA, G.GTUR, G.TUS1, "
                       "G.CTARIH, G.CSAAT, G.CDAKIKA, G.CTUR, G.TUS2, GR.AD, B.AD "
                       "from GIRCIK G left join KIMLIK K on K.PKNO = G.PKNO "
                       "left join GRUP GR on GR.KOD = K.GRUP left join BOLUM B on B.KOD = K.BOLUM") +
            where.whereClause() + orderClause(filter.order),
        where.values);
    QList<Row> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& r : rows.rows()) {
        Row row;
        row.sequence = r[0].toLongLong();
        row.cardNo = r[1].toString();
        row.firstName = r[2].toString();
        row.surname = r[3].toString();
        row.entryDate = dateOf(r[4]);
        row.entryTime = r[5].toString();
        row.entryMinute = optionalInt(r[6]);
        row.entryKind = r[7].toString();
        row.entryKey = r[8].toString();
        row.exitDate = dateOf(r[9]);
        row.exitTime = r[10].toString();
        row.exitMinute = optionalInt(r[11]);
        row.exitKind = r[12].toString();
        row.exitKey = r[13].toString();
        row.groupName = r[14].toString();
        row.departmentName = r[15].toString();
        out.append(row);
    }
    return out;
}

namespace {

void deleteRows(TDmod& dmod, const QList<Row>& rows)
{
    if (rows.isEmpty())
        return;
    dmod.runAction([&](Transaction& t) {
        // A missing minute matches a null one.
        Statement byEntry(t,
                          QStringLiteral("delete from GIRCIK where PKNO is not distinct from ? and SIRA = ? "
                                         "and GTARIH = ? and GDAKIKA is not distinct from ?"));
        Statement byExit(t,
                         QStringLiteral("delete from GIRCIK where PKNO is not distinct from ? and SIRA = ? "
                                        "and GTARIH is null and CTARIH = ? "
                                        "and CDAKIKA is not distinct from ?"));
        for (const Row& row : rows) {
            const bool entry = row.entryDate.isValid();
            const std::optional<int> minute = entry ? row.entryMinute : row.exitMinute;
            Statement& remove = entry ? byEntry : byExit;
            remove.setText(0, row.cardNo.isNull() ? std::nullopt : std::optional<QString>(row.cardNo));
            remove.setInt(1, row.sequence);
            remove.setDay(2, row.date());
            remove.setInt(3, minute);
            remove.execute();
        }
    });
}

} // namespace

void deleteRow(TDmod& dmod, const Row& row)
{
    deleteRows(dmod, {row});
}

void DeleteListedRows(TDmod& dmod, const QList<Row>& rows)
{
    deleteRows(dmod, rows);
}

void deleteAllRows(TDmod& dmod)
{
    dmod.runAction([](Transaction& t) { Statement(t, QStringLiteral("delete from GIRCIK")).execute(); });
}

QString deleteAuditText(const Row& row)
{
    return QStringLiteral("Giriş Çıkış Silme. Kart No : ") + row.cardNo + QStringLiteral(" Tarih : ") +
           TurkishFormat::shortDate(row.date());
}

QString deleteListedAuditText(const QDate& from, const QDate& to)
{
    return QStringLiteral("Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : ") +
           TurkishFormat::shortDate(from) + QStringLiteral("Bitiş Tarihi : ") + TurkishFormat::shortDate(to);
}

QString reportTemplate(Order order)
{
    switch (order) {
    case Order::DateTimeCard:
        break;
    case Order::NameDateTime:
        return QStringLiteral("GirisCikisADSOYAD");
    case Order::DepartmentDateTime:
        return QStringLiteral("GirisCikisBOLUM");
    }
    return QStringLiteral("GirisCikisTarih");
}

} // namespace EntryExitList

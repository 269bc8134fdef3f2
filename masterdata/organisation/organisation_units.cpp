/*
 * Maps the four kinds of simple code table to their table names, own-code columns and uses, and
 * runs the same list, insert, change and delete code for all of them. The differences sit in
 * table, ownCodeColumn and uses; the other functions hand the answers to Definitions, which does
 * the database work. A new kind needs an entry in each of those three switches.
 */
#include "masterdata/organisation/organisation_units.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"

namespace {

ColumnValues valuesOf(OrganisationUnits::Kind kind, const OrganisationUnits::Unit& unit)
{
    ColumnValues values{{QStringLiteral("AD"), unit.name}};
    const QString ownCode = OrganisationUnits::ownCodeColumn(kind);
    // For a status or a service only AD is written and the unit's ownCode is ignored, as those
    // tables have no such column.
    if (!ownCode.isEmpty())
        values.append({ownCode, unit.ownCode});
    return values;
}

} // namespace

namespace OrganisationUnits {

CodeTable table(Kind kind)
{
    switch (kind) {
    case Kind::Department:
        return {QStringLiteral("BOLUM")};
    case Kind::Position:
        return {QStringLiteral("GOREV")};
    case Kind::Status:
        return {QStringLiteral("DURUM")};
    case Kind::Service:
        return {QStringLiteral("SERVIS")};
    }
    return {};
}

QString ownCodeColumn(Kind kind)
{
    switch (kind) {
    case Kind::Department:
        return QStringLiteral("BOLUMKOD");
    case Kind::Position:
        return QStringLiteral("GOREVKOD");
    case Kind::Status:
    case Kind::Service:
        break;
    }
    return {};
}

const QList<DefinitionUse>& uses(Kind kind)
{
    // The lists below are static and built on the first call, so the returned reference stays
    // valid for callers to keep.
    const QString cards = QStringLiteral("Personel kartları");
    // MKART.ALAN holds different things by card type. For KTUR "İzin Kartı" it names a payroll
    // field, which the uses in payroll_field.cpp cover; the false here turns that condition round,
    // so only the other cards count as naming a department.
    static const QList<DefinitionUse> department{{"KIMLIK", "BOLUM", cards},
                                                 {"GIRCIK", "BOLUM", QStringLiteral("Giriş-çıkış kayıtları")},
                                                 {"PUANTAJ", "BOLUM", QStringLiteral("Puantaj kayıtları")},
                                                 {"MKART",
                                                  "ALAN",
                                                  QStringLiteral("Özel kartlar (bölüm kartı)"),
                                                  {{"KTUR", QStringLiteral("İzin Kartı"), false}}}};
    static const QList<DefinitionUse> position{{"KIMLIK", "GOREV", cards}};
    static const QList<DefinitionUse> status{{"KIMLIK", "DURUM", cards}};
    static const QList<DefinitionUse> service{{"KIMLIK", "SERVIS", cards}};
    switch (kind) {
    case Kind::Department:
        return department;
    case Kind::Position:
        return position;
    case Kind::Status:
        return status;
    case Kind::Service:
        // Service leaves the switch and is answered by the return after it.
        break;
    }
    return service;
}

QList<Unit> list(TDmod& dmod, Kind kind)
{
    const ResultSet rows = dmod.read(Definitions::listStatement(table(kind), QStringLiteral("AD")));
    const QString ownCode = ownCodeColumn(kind);
    // The own code is read by column name only where the table has one; otherwise it stays an
    // empty string.
    QList<Unit> units;
    for (int r = 0; r < rows.rowCount(); ++r)
        units.append({rows.value(r, QStringLiteral("KOD")).toLongLong(),
                      rows.value(r, QStringLiteral("AD")).toString(),
                      ownCode.isEmpty() ? QString() : rows.value(r, ownCode).toString()});
    return units;
}

NameCheck insert(TDmod& dmod, Kind kind, const Unit& unit)
{
    return Definitions::insertNamed(dmod, table(kind), unit.name, valuesOf(kind, unit));
}

NameCheck change(TDmod& dmod, Kind kind, qint64 code, const QString& currentName, const Unit& unit)
{
    return Definitions::updateNamed(dmod, table(kind), code, currentName, unit.name, valuesOf(kind, unit));
}

QStringList remove(TDmod& dmod, Kind kind, qint64 code)
{
    // An empty answer means that nothing stood in the way of the delete.
    return Definitions::deleteUnlessUsed(dmod, table(kind), code, uses(kind));
}

QStringList removeAll(TDmod& dmod, Kind kind)
{
    return Definitions::deleteAllUnlessUsed(dmod, table(kind), uses(kind));
}

} // namespace OrganisationUnits

#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "personnel/filters/sql_condition.h"

class TDmod;

// The six organisation units a person belongs to: their code tables and the KIMLIK column
// that holds the person's code. The order is that of the organisation filter's lists.
enum class OrgUnit { Group, Department, Position, Status, Service, Company };

inline constexpr std::array<OrgUnit, 6> kOrgUnits{OrgUnit::Group,  OrgUnit::Department, OrgUnit::Position,
                                                  OrgUnit::Status, OrgUnit::Service,    OrgUnit::Company};

// "GRUP", "BOLUM", "GOREV", "DURUM", "SERVIS", "FIRMA".
QString orgUnitTable(OrgUnit unit);
// The KIMLIK column: "GRUP", "BOLUM", "GOREV", "DURUM", "SERVIS", "SIRKET".
QString orgUnitColumn(OrgUnit unit);

// One row of a unit's code table.
struct OrgUnitEntry {
    qint64 code = 0; // KOD
    QString name;    // AD
    bool operator==(const OrgUnitEntry&) const = default;
};

enum class OrgOrder {
    ByCode, // as the rows were made: the lookups of the filters
    ByName  // Turkish alphabetical order: the organisation filter's lists
};

// Every row of the unit's table.
QList<OrgUnitEntry> orgUnitEntries(TDmod& dmod, OrgUnit unit, OrgOrder order);
// The rows of all six tables, indexed by OrgUnit.
using OrgUnitLists = std::array<QList<OrgUnitEntry>, 6>;
OrgUnitLists loadOrgUnitLists(TDmod& dmod, OrgOrder order);
// The code of the first row (by code) whose name is the name, read now; none for an empty
// name or a name no row has (a row deleted after the lookup was filled).
std::optional<qint64> orgCodeOfName(TDmod& dmod, OrgUnit unit, const QString& name);
// The code of the first entry of a loaded list with the name; none when no entry has it.
std::optional<qint64> orgCodeInList(const QList<OrgUnitEntry>& entries, const QString& name);

// "<qualifier>.<column> = ?" with the code bound.
SqlCondition orgUnitCondition(OrgUnit unit, qint64 code, const QString& qualifier = {});

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"

class TDmod;

// The four simple code tables of personnel cards: departments, positions, employment
// statuses and services. Each row is a code (KOD), a unique name (AD) and, for
// departments and positions, a short code of the user's own.
namespace OrganisationUnits {

enum class Kind { Department, Position, Status, Service };

// A row of one of the tables.
struct Unit {
    qint64 code = 0; // KOD
    QString name;    // AD
    QString ownCode; // BOLUMKOD, GOREVKOD; empty for the tables without one
};

CodeTable table(Kind kind);
// BOLUMKOD, GOREVKOD; empty for the tables without one.
QString ownCodeColumn(Kind kind);
// Where other rows name a row of the table.
const QList<DefinitionUse>& uses(Kind kind);

// The rows by name in the Turkish alphabet.
QList<Unit> list(TDmod& dmod, Kind kind);
// One action each: the name checks, then the name and the own code written.
NameCheck insert(TDmod& dmod, Kind kind, const Unit& unit);
NameCheck change(TDmod& dmod, Kind kind, qint64 code, const QString& currentName, const Unit& unit);
// Refused (the uses answered) while other rows name the row (any row).
QStringList remove(TDmod& dmod, Kind kind, qint64 code);
QStringList removeAll(TDmod& dmod, Kind kind);

} // namespace OrganisationUnits

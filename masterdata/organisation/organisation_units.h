#pragma once

#include <QList>
#include <QString>

#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"

// The four simple code tables of personnel cards: departments, positions, employment
// statuses and services. Each row is a code (KOD), a unique name (AD) and, for
// departments and positions, a short code of the user's own.
namespace OrganisationUnits {

enum class Kind { Department, Position, Status, Service };

CodeTable table(Kind kind);
// BOLUMKOD, GOREVKOD; empty for the tables without one.
QString ownCodeColumn(Kind kind);
// Where other rows name a row of the table.
const QList<DefinitionUse>& uses(Kind kind);

} // namespace OrganisationUnits

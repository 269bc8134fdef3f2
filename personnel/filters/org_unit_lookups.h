#pragma once

#include <QList>
#include <QString>

#include <array>

#include "personnel/filters/org_units.h"

class NameLookup;

// Six lookups in the order of the organisation units, filled with the units' names without
// signalling a choice.
void setOrgUnitNames(const QList<NameLookup*>& lookups, const OrgUnitLists& lists);

// The names chosen in six lookups, in the order of the organisation units.
std::array<QString, 6> chosenOrgUnitNames(const QList<NameLookup*>& lookups);

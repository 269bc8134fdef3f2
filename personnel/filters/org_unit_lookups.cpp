/*
 * Moves unit names between the loaded lists and six lookup widgets. Both functions use the unit's
 * enum value as the position in lookups, so the caller must pass at least six widgets in OrgUnit
 * order.
 */
#include "personnel/filters/org_unit_lookups.h"

#include <QSignalBlocker>
#include <QStringList>

#include "core/ui/name_lookup.h"

void setOrgUnitNames(const QList<NameLookup*>& lookups, const OrgUnitLists& lists)
{
    for (OrgUnit unit : kOrgUnits) {
        QStringList names;
        for (const OrgUnitEntry& entry : lists[size_t(unit)])
            names << entry.name;
        NameLookup* lookup = lookups.at(int(unit));
        // Blocks the lookup's signals until this pass of the loop ends.
        const QSignalBlocker quiet(lookup);
        lookup->setNames(names);
    }
}

std::array<QString, 6> chosenOrgUnitNames(const QList<NameLookup*>& lookups)
{
    std::array<QString, 6> names;
    for (OrgUnit unit : kOrgUnits)
        names[size_t(unit)] = lookups.at(int(unit))->name();
    return names;
}

/*
 * Turns the browser's filter fields into a filter of codes and values, and that filter into an SQL
 * condition on persons. The order is checkPersonnelFilterInput, then buildPersonnelFilter, which
 * looks the names up in the unit tables, then personnelFilterCondition, which needs no database.
 */
#include "personnel/filters/personnel_filter.h"

#include "core/data/data_module.h"
#include "personnel/filters/org_units.h"

SqlCondition personnelFilterCondition(const PersonnelFilter& filter, const QString& qualifier)
{
    QList<SqlCondition> parts;
    // The pairs refer to the filter's own optionals; the array order fixes the order of the
    // conditions and of their bound values.
    const std::pair<OrgUnit, const std::optional<qint64>&> units[] = {
        {OrgUnit::Group, filter.group},       {OrgUnit::Department, filter.department},
        {OrgUnit::Status, filter.status},     {OrgUnit::Service, filter.service},
        {OrgUnit::Position, filter.position}, {OrgUnit::Company, filter.company}};
    for (const auto& [unit, code] : units) {
        // Tests presence, not value, so a code of 0 still makes a condition.
        if (code)
            parts << orgUnitCondition(unit, *code, qualifier);
    }

    const QString left = qualifiedColumn(qualifier, QStringLiteral("ICTARIH"));
    if (filter.employment == Employment::Active)
        parts << SqlCondition{left + QStringLiteral(" is null"), {}};
    else if (filter.employment == Employment::Left)
        parts << SqlCondition{left + QStringLiteral(" is not null"), {}};

    const QString card = qualifiedColumn(qualifier, QStringLiteral("PS"));
    // The bounds are inclusive and independent: 100 and 200 give PS >= 100 and PS <= 200, while
    // 100 alone leaves the range open above.
    if (filter.cardStart)
        parts << SqlCondition{card + QStringLiteral(" >= ?"), {*filter.cardStart}};
    if (filter.cardEnd)
        parts << SqlCondition{card + QStringLiteral(" <= ?"), {*filter.cardEnd}};
    return allOf(parts);
}

CardRangeCheck checkPersonnelFilterInput(const PersonnelFilterInput& input)
{
    return checkCardRange(input.cardStart, input.cardEnd, CardColumn::Value);
}

PersonnelFilter buildPersonnelFilter(TDmod& dmod, const PersonnelFilterInput& input)
{
    PersonnelFilter filter;
    // Each filled name costs one query; an empty one returns before any read.
    filter.group = orgCodeOfName(dmod, OrgUnit::Group, input.group);
    filter.department = orgCodeOfName(dmod, OrgUnit::Department, input.department);
    filter.status = orgCodeOfName(dmod, OrgUnit::Status, input.status);
    filter.service = orgCodeOfName(dmod, OrgUnit::Service, input.service);
    filter.position = orgCodeOfName(dmod, OrgUnit::Position, input.position);
    filter.company = orgCodeOfName(dmod, OrgUnit::Company, input.company);
    filter.employment = input.employment;
    // An empty text must leave the bound unset, so only a filled text is converted.
    if (!input.cardStart.isEmpty())
        filter.cardStart = cardBoundValue(input.cardStart);
    if (!input.cardEnd.isEmpty())
        filter.cardEnd = cardBoundValue(input.cardEnd);
    return filter;
}

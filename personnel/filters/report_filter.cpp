/*
 * Turns the lookups and card texts of a report window into one SQL condition, as the options
 * direct. checkReportFilter and reportFilterCondition both pass the texts through cardText, so a
 * text is checked in the form in which it is used. The check comes first and reads no table;
 * building the condition may query one for each chosen name.
 */
#include "personnel/filters/report_filter.h"

#include "core/data/data_module.h"

namespace {

// The order the conditions are added in; it has no effect on the result.
constexpr OrgUnit kLookupOrder[] = {OrgUnit::Group,   OrgUnit::Department, OrgUnit::Position,
                                    OrgUnit::Service, OrgUnit::Status,     OrgUnit::Company};

// With trimCards a text of blanks becomes empty; without it the blanks remain.
QString cardText(const QString& text, const ReportFilterOptions& options)
{
    return options.trimCards ? text.trimmed() : text;
}

} // namespace

SqlCondition lookupCodeCondition(TDmod& dmod, OrgUnit unit, const QString& name, LookupCodeMode mode,
                                 const QList<OrgUnitEntry>& loaded, const QString& qualifier)
{
    if (name.isEmpty())
        return {};
    // ByName queries the table and ignores loaded; ListRow scans loaded and needs no query.
    const std::optional<qint64> code =
        mode == LookupCodeMode::ByName ? orgCodeOfName(dmod, unit, name) : orgCodeInList(loaded, name);
    return code ? orgUnitCondition(unit, *code, qualifier) : SqlCondition{};
}

CardRangeCheck checkReportFilter(const ReportFilterInput& input, const ReportFilterOptions& options)
{
    const QString start = cardText(input.cardStart, options);
    switch (options.cardFilter) {
    case CardFilter::Range:
        return checkCardRange(start, cardText(input.cardEnd, options), options.cardColumn);
    case CardFilter::Single:
        // For a single card neither cardEnd nor the cardColumn option is looked at.
        return checkCardRange(start, {}, CardColumn::Value);
    case CardFilter::None:
        break;
    }
    return CardRangeCheck::Ok;
}

SqlCondition reportFilterCondition(TDmod& dmod, const ReportFilterInput& input,
                                   const ReportFilterOptions& options, const OrgUnitLists& loaded,
                                   const QString& qualifier)
{
    QList<SqlCondition> parts;
    const QString start = cardText(input.cardStart, options);
    if (options.cardFilter == CardFilter::Range)
        parts << cardRangeCondition(start, cardText(input.cardEnd, options), options.cardColumn, qualifier);
    else if (options.cardFilter == CardFilter::Single)
        parts << singleCardCondition(start, qualifier);
    if (options.lookups) {
        // Units without a choice add an empty condition here, so this relies on allOf leaving
        // those out. loaded is indexed by the enum value, not by the position in kLookupOrder.
        for (OrgUnit unit : kLookupOrder)
            parts << lookupCodeCondition(dmod, unit, input.name(unit), options.codeMode, loaded[size_t(unit)],
                                         qualifier);
    }
    return allOf(parts);
}

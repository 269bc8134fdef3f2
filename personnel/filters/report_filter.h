#pragma once

#include <QList>
#include <QString>

#include <array>

#include "personnel/filters/card_range.h"
#include "personnel/filters/org_units.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The report filter: the six organisation lookups and the card range (or single card) that
// the report, export, run and bulk windows share, turned into conditions on KIMLIK that a
// window joins with "and" to its own. ReportFilterPanel is its widget; the windows differ only
// in these options.

enum class LookupCodeMode {
    ByName, // the chosen name's code read from its table when the filter is built
    ListRow // the code of the first row of the lookup's loaded list with the chosen name
};

enum class CardFilter {
    Range,  // "Kart No Başlangıç" and "Kart No Bitiş"
    Single, // one "Kart No": KIMLIK.PS equal to its value
    None
};

struct ReportFilterOptions {
    bool lookups = true; // the export and the allowance windows have none
    LookupCodeMode codeMode = LookupCodeMode::ByName;
    CardFilter cardFilter = CardFilter::Range;
    CardColumn cardColumn = CardColumn::Value; // of a range; a single card is always by value
    bool trimCards = false;                    // blanks around a card text are dropped first
};

// What the user chose: a name per unit (indexed by OrgUnit; empty: none chosen) and the card
// texts (a single card in cardStart).
struct ReportFilterInput {
    std::array<QString, 6> names{};
    QString cardStart{};
    QString cardEnd{};

    QString& name(OrgUnit unit) { return names[size_t(unit)]; }
    const QString& name(OrgUnit unit) const { return names[size_t(unit)]; }
};

// One lookup's condition: the unit's column equal to the chosen name's code; empty for no
// name or a name that gives no code. loaded is the lookup's list (loadOrgUnitLists by code),
// read in the list-row mode.
SqlCondition lookupCodeCondition(TDmod& dmod, OrgUnit unit, const QString& name, LookupCodeMode mode,
                                 const QList<OrgUnitEntry>& loaded, const QString& qualifier = {});

// The card check before anything is read (value mode, and a single card always).
CardRangeCheck checkReportFilter(const ReportFilterInput& input, const ReportFilterOptions& options);
// The card condition, then one per lookup in the order group, department, position, service,
// status, company, joined with "and"; empty when nothing was chosen. The card texts must have
// passed checkReportFilter. Throws DbError when a table cannot be read.
SqlCondition reportFilterCondition(TDmod& dmod, const ReportFilterInput& input,
                                   const ReportFilterOptions& options, const OrgUnitLists& loaded,
                                   const QString& qualifier = {});

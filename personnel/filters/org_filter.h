#pragma once

#include <QList>
#include <QString>

#include <array>

#include "personnel/filters/org_units.h"
#include "personnel/filters/sql_condition.h"

// The organisation filter of the spreadsheet export and the minimum living allowance: any
// number of units ticked in each of six lists, any unit of a list (or) and every list that has
// a tick (and). Only codes the program read from the tables reach the statement, bound.
struct OrgFilter {
    // The ticked codes of each list in list order, indexed by OrgUnit.
    std::array<QList<qint64>, 6> codes;

    QList<qint64>& of(OrgUnit unit) { return codes[size_t(unit)]; }
    const QList<qint64>& of(OrgUnit unit) const { return codes[size_t(unit)]; }
    bool isEmpty() const;
    bool operator==(const OrgFilter&) const = default;
};

// The caption of a unit's list: "Grup", "Bölüm", "Görev", "Durum", "Servis", "Firma".
QString orgFilterListCaption(OrgUnit unit);

// The filter as a clerk reads it: for each list with a tick, in list order, its caption and the
// names of its ticked units, "Grup: Merkez, Depo; Bölüm: Üretim"; a unit the lists no longer hold
// shows its code. Empty when nothing is ticked.
QString describeOrgFilter(const OrgFilter& filter, const OrgUnitLists& lists);

// For each list with a tick, in the order group, department, position, status, service,
// company, one part in parentheses: "(kimlik.GRUP = ? or kimlik.GRUP = ?) and (kimlik.BOLUM = ?)";
// the codes bound in the same order. Empty when nothing is ticked.
SqlCondition orgFilterCondition(const OrgFilter& filter, const QString& qualifier = QStringLiteral("kimlik"));

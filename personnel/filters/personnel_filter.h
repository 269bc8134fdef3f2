#pragma once

#include <QString>

#include <optional>

#include "personnel/filters/card_range.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The personnel browser's list filter: organisation units by code, the employment state and
// a range of card numbers by value. The browser keeps it for the run, turns it into its list
// condition and joins its own search to it.
//
//   TFilitreF filterWindow(context, m_filter, this);
//   filterWindow.exec();
//   m_filter = filterWindow.filter();                 // unchanged after "İptal"
//   const SqlCondition where = allOf({personnelFilterCondition(m_filter), search});

enum class Employment {
    All,    // "Tümü": no condition
    Active, // "Aktif Çalışanlar": ICTARIH is null
    Left    // "İşten Ayrılanlar": ICTARIH is not null
};

struct PersonnelFilter {
    std::optional<qint64> group{};      // GRUP
    std::optional<qint64> department{}; // BOLUM
    std::optional<qint64> status{};     // DURUM
    std::optional<qint64> service{};    // SERVIS
    std::optional<qint64> position{};   // GOREV
    std::optional<qint64> company{};    // SIRKET
    Employment employment = Employment::All;
    std::optional<qint64> cardStart{}; // PS >= it
    std::optional<qint64> cardEnd{};   // PS <= it

    // No condition at all: the browser lists every person.
    bool isEmpty() const { return *this == PersonnelFilter{}; }
    bool operator==(const PersonnelFilter&) const = default;
};

// The conditions on KIMLIK in this order, each present only when set: GRUP, BOLUM, DURUM,
// SERVIS, GOREV, SIRKET equal to the code, ICTARIH null or not null, PS >= start, PS <= end.
// Every code and card value is bound; empty for an empty filter.
SqlCondition personnelFilterCondition(const PersonnelFilter& filter, const QString& qualifier = {});

// What the filter window's fields hold: the six lookups' names (empty: none chosen), the
// employment state and the card texts.
struct PersonnelFilterInput {
    QString group{};
    QString department{};
    QString status{};
    QString service{};
    QString position{};
    QString company{};
    Employment employment = Employment::All;
    QString cardStart{};
    QString cardEnd{};
};

// Refuses a card text that is filled and no card number (the start first).
CardRangeCheck checkPersonnelFilterInput(const PersonnelFilterInput& input);
// The filter of "Tamam": each name becomes the code of its row when a row has that name (read
// now; otherwise no condition), a filled card text its value. The card texts must have passed
// checkPersonnelFilterInput. Throws DbError when the tables cannot be read.
PersonnelFilter buildPersonnelFilter(TDmod& dmod, const PersonnelFilterInput& input);

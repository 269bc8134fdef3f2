#pragma once

#include <QList>
#include <QString>

class TDmod;

// The provinces and districts (ILILCE) that the card's place-name buttons offer. A
// province has a plate code (PKOD); a district has none and its KOD begins with the first
// two characters of its province's KOD.
namespace PlaceNames {

struct Place {
    QString code;  // KOD
    QString plate; // PKOD
    QString name;  // AD
};

// Which rows a button offers.
struct Condition {
    enum class Kind { Every, Provinces, Districts };
    Kind kind = Kind::Every;
    QString codePrefix; // Districts: the province's two characters, empty for every district
};

inline Condition everyPlace()
{
    return {Condition::Kind::Every, {}};
}
inline Condition provinces()
{
    return {Condition::Kind::Provinces, {}};
}
// The districts of the province with the name; every district when no row has it.
Condition districtsOf(TDmod& dmod, const QString& provinceName);

// The rows that meet the condition and, when the trimmed prefix is not empty, whose name
// begins with the prefix as typed (with case), in code order.
QList<Place> list(TDmod& dmod, const Condition& condition, const QString& namePrefix = {});

} // namespace PlaceNames

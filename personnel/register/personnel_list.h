#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "personnel/filters/personnel_filter.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The personnel browser's list of the register (KIMLIK): the personnel filter in force and a
// search of one reload, joined with "and", three orders and the four counters of the status bar.
namespace PersonnelList {

enum class Order {
    CardNo,      // PKNO as text: "10" before "9"
    NameSurname, // AD, then SOYAD, in the Turkish alphabet
    SurnameName  // SOYAD, then AD
};

// "Arama Alanı": a prefix of the first name or the surname (with case; "%" and "_" of
// the text act as wildcards), or exactly the card number's text.
enum class SearchField { Name, Surname, CardNo };
struct Search {
    SearchField field = SearchField::Name;
    QString text;
};
SqlCondition searchCondition(const Search& search);

struct Person {
    QString cardNo;    // PKNO
    qint64 value = 0;  // PS
    QString name;      // AD
    QString surname;   // SOYAD
    bool left = false; // ICTARIH set: drawn in red

    bool operator==(const Person&) const = default;
};

// The persons that meet the filter and the search, in the order.
QList<Person> load(TDmod& dmod, const PersonnelFilter& filter, Order order,
                   const std::optional<Search>& search);

struct Counts {
    qint64 active = 0; // ICTARIH null, whatever the filter
    qint64 left = 0;   // ICTARIH set, whatever the filter
    qint64 listed = 0; // meeting the filter and the search
    qint64 total() const { return active + left; }
};
Counts counts(TDmod& dmod, const PersonnelFilter& filter, const std::optional<Search>& search);

// The four panels of the status bar.
QStringList counterTexts(const Counts& counts);

} // namespace PersonnelList

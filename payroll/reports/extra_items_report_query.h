#pragma once

#include <QDate>

#include <optional>

#include "core/db/result_set.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The extra earning and deduction entries (EXUCRET) of a date range with their person, the
// person's department and their kind, as the extra items report prints them.
namespace ExtraItemsReportQuery {

enum class Order {
    NameSurname, // "Ad-Soyad"
    SurnameName  // "Soyad-Ad"
};

struct Query {
    QDate from{}; // ISTAR, both ends included
    QDate to{};
    SqlCondition persons{};       // the report filter's conditions on KIMLIK k
    std::optional<qint64> kind{}; // EXTURID, or every kind
    Order order = Order::NameSurname;
};

// PKNO, AD, SOYAD, MAAS, IGTARIH, VERTAR, ISTAR, MIKTAR (signed as stored), ACIKLAMA, AD1 (the
// department), EXTURID, AD2 (the kind); by entry date, kind, then name. An entry whose card has
// no person row is listed with empty person columns unless a person condition is set.
ResultSet rows(TDmod& dmod, const Query& query);

} // namespace ExtraItemsReportQuery

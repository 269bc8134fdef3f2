#pragma once

#include <QDate>
#include <QString>

#include "core/db/result_set.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The export's rows: every PUANTAJ row of the date range with the columns of the person
// (KIMLIK) and all of the person's wage row of exactly that period (UCRETLER), in this order;
// repeated names get a number (PKNO1, CALSURSAAT1, ...). Persons without such a wage row
// are left out. The person's photo is no cell and is not read: it would come again with
// every day of the person.
namespace TransferQuery {

enum class Order {
    CardNo,      // "Kart No"
    NameSurname, // "Ad - Soyad"
    SurnameName, // "Soyad - Ad"
    HireDate     // "İşe Giriş Tarihi"
};

struct Query {
    QDate from;
    QDate to;
    SqlCondition persons; // card range and organisation filter on KIMLIK as "kimlik"
    Order order = Order::CardNo;
};

// The ORDER BY of an order (names in Turkish alphabetical order): the person's rows always
// stay together and run by date.
QString orderClause(Order order);

// Throws DbError.
ResultSet rows(TDmod& dmod, const Query& query);

} // namespace TransferQuery

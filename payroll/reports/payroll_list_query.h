#pragma once

#include <QDate>
#include <QString>

#include "core/db/result_set.h"
#include "core/report/report_variables.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The wage rows of one pay period with the person's card, department and group, as the
// payroll lists and the pay slips print them.
namespace PayrollListQuery {

enum class Order {
    CardNo,      // "Kart No"
    NameSurname, // "Ad - Soyad"
    SurnameName  // "Soyad - Ad"
};

struct Query {
    QDate from; // the period as the wage run stored it
    QDate to;
    SqlCondition persons; // the report filter's conditions on KIMLIK k
    Order order = Order::CardNo;
};

// The fixed columns (the department's name as AD1, the group's as AD2, NET the two remainders),
// then Saat<k>, Gun<k>, Ucret<k> of every payroll field in code order, then EX<id> of every
// extra kind in id order. Only persons with a department, a group and a wage row of exactly
// the period who were employed in it are listed.
ResultSet rows(TDmod& dmod, const Query& query);

// BASTAR and BITTAR: the period's dates.
ReportVariables variables(const QDate& from, const QDate& to);

} // namespace PayrollListQuery

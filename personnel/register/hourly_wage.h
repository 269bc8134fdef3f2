#pragma once

#include <QString>

#include <optional>

class TDmod;

// The card's hourly wage ("Saat Ücreti"): computed when the salary field is left, shown
// with "#,###.00" and stored as the number it shows.
namespace HourlyWage {

// The salary divided by the hours of one pay period of the group with the name (its TSAAT
// minutes / 60); the salary itself when no group has the name or its period time is not
// set. None for a salary of 0: the field keeps what it shows.
std::optional<double> forSalary(TDmod& dmod, double salary, const QString& groupName);

// "#,###.00" with the Turkish separators: grouped, two decimals, no leading zero below 1
// ("1.234,50", ",50").
QString text(double wage);
// The number a wage text shows, grouped or not ("1.234,50", "1234,5"); none for a blank
// or unreadable text.
std::optional<double> value(const QString& text);
// A stored wage as the card shows it on loading: a plain number, no grouping ("1234,5").
QString plainText(double wage);

} // namespace HourlyWage

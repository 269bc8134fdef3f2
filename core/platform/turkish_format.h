#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates and amounts as the suite shows them, always through the Turkish locale.
namespace TurkishFormat {

const QLocale& locale();

// Makes the Turkish locale Qt's default, so that what Qt itself formats for the user (calendars,
// editors, item views) is Turkish. Texts for files and statements never take the default
// locale: they go through QString::number, fixed date formats and the functions below.
void useAsDefault();

// "dd.mm.yyyy"
QString shortDate(const QDate& date);
// "15 Aralık 2026 Salı"
QString longDate(const QDate& date);
// "15 Ara 2026 Sal"
QString mediumDate(const QDate& date);
// "dd.mm.yyyy" back to a date; an invalid date for anything else.
QDate parseShortDate(const QString& text);

// "#,##0.00" with a zero shown as a no-break space: "1.234,50".
QString money(double amount);
// The same with a zero shown as "0,00".
QString moneyWithZero(double amount);

} // namespace TurkishFormat

#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "core/report/report_template.h"

// How values print in a report, always with Turkish separators and month names.
namespace ReportValueFormat {

// The value under a text object's display format; a value the format does not fit
// (a text under a numeric format) prints as without one.
QString format(const QVariant& value, const DisplayFormat& format);

// Without a display format: dates "dd.mm.yyyy" (a time only when it is not midnight),
// numbers with a decimal comma and no grouping, null as nothing.
QString defaultText(const QVariant& value);

// Delphi FormatFloat patterns: "#,##0.00", "0", "#,##0.00 TL", and up to three sections
// "positive;negative;zero", an empty section meaning the positive one ("#,##0.00;-#,##0.00;' '"
// prints zero as a blank).
QString formatNumber(double value, const QString& pattern);

// Delphi date patterns: "dd.mm.yyyy", "d mmmm yyyy dddd", "hh:nn" (n or m after h is minutes).
QString formatDateTime(const QDateTime& value, const QString& pattern);

// Minutes as "hh:mm", hours with as many digits as needed ("07:05", "160:00", "-01:30"),
// rounded to the nearest minute.
QString formatDuration(double minutes);

// Whether the value is a number (whole or not); a text holding digits is not.
bool isNumber(const QVariant& value);
bool isWholeNumber(const QVariant& value);

// A number held by the value (integers, floating values, or a text such as "1234.50").
bool toNumber(const QVariant& value, double* number);
// A date or date-time held by the value.
bool toDateTime(const QVariant& value, QDateTime* dateTime);

} // namespace ReportValueFormat

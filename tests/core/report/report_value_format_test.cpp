#include "core/report/report_value_format.h"

#include <gtest/gtest.h>

namespace {

DisplayFormat numeric(const char* pattern)
{
    return {DisplayFormat::Kind::Numeric, QString::fromUtf8(pattern)};
}
DisplayFormat dateTime(const char* pattern)
{
    return {DisplayFormat::Kind::DateTime, QString::fromUtf8(pattern)};
}
const DisplayFormat Duration{DisplayFormat::Kind::Duration, "[hh]:mm"};

} // namespace

TEST(ReportValueFormat, FormatsValues)
{
    const QDate day(2026, 3, 9);
    struct Case {
        QVariant value;
        DisplayFormat format;
        const char* expected;
    };
    const Case cases[] = {
        // Without a display format.
        {QVariant(), {}, ""},
        {QString("Çağ \"A\" [B]"), {}, "Çağ \"A\" [B]"},
        {42, {}, "42"},
        {qlonglong(1234567), {}, "1234567"},
        {1234.5, {}, "1234,5"},
        {day, {}, "09.03.2026"},
        {QDateTime(day, QTime(0, 0)), {}, "09.03.2026"}, // dates of the database arrive at midnight
        {QDateTime(day, QTime(7, 5, 3)), {}, "09.03.2026 07:05:03"},
        // Numbers.
        {1234567.891, numeric("#,##0.00"), "1.234.567,89"},
        {-1234.5, numeric("#,##0.00"), "-1.234,50"},
        {0.005, numeric("#,##0.00"), "0,01"}, // rounded in whole kuruş
        {2.675, numeric("0.00"), "2,68"},
        {-0.001, numeric("#,##0.00"), "0,00"},
        {1234.5, numeric("0"), "1235"},
        {1234.5, numeric("#,##0.## TL"), "1.234,5 TL"},
        {7, numeric("000"), "007"},
        {QString("1500.25"), numeric("#,##0.00"), "1.500,25"},
        {QString("yok"), numeric("#,##0.00"), "yok"},
        {0.0, numeric("#,##0.00;-#,##0.00;' '"), " "},
        {-5.0, numeric("#,##0.00;(#,##0.00)"), "(5,00)"},
        {0.0, numeric("#,##0.00;;"), "0,00"}, // empty sections mean the positive one
        // Dates.
        {day, dateTime("dd.mm.yyyy"), "09.03.2026"},
        {day, dateTime("d mmmm yyyy dddd"), "9 Mart 2026 Pazartesi"},
        {day, dateTime("dd/mm/yy"), "09.03.26"},
        {QDateTime(day, QTime(14, 7)), dateTime("dd.mm.yyyy hh:mm"), "09.03.2026 14:07"},
        {QDateTime(day, QTime(14, 7)), dateTime("hh:nn"), "14:07"},
        {day, dateTime("\"Tarih: \"dd.mm.yyyy"), "Tarih: 09.03.2026"},
        {QString("bugün"), dateTime("dd.mm.yyyy"), "bugün"},
        // Minutes as hours and minutes, the hours as long as needed.
        {425, Duration, "07:05"},
        {0, Duration, "00:00"},
        {qlonglong(9600), Duration, "160:00"},
        {qlonglong(60 * 12345 + 1), Duration, "12345:01"},
        {-90, Duration, "-01:30"},
        // A whole range's sum, beyond the minutes an int holds.
        {qlonglong(2878000000), Duration, "47966666:40"},
        {qlonglong(-2878000001), Duration, "-47966666:41"},
        {89.5, Duration, "01:30"}, // to the nearest minute
        {QVariant(), Duration, ""},
        {QString("08:30"), Duration, "08:30"}, // a text is no number of minutes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " / " + c.format.format.toStdString());
        EXPECT_EQ(ReportValueFormat::format(c.value, c.format), QString::fromUtf8(c.expected));
    }
}

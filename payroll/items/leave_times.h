#pragma once

#include <QString>

#include <optional>

class Statement;

// What the leave windows share: the checks of "Ekle" and "Kaydet" and the time columns of
// an OZELIZIN row (a whole-day leave or an hourly one).
namespace LeaveTimes {

enum class Length { Hourly, WholeDay };
enum class Focus { Duration, StartTime, EndTime, PayrollField };

struct Refusal {
    QString caption;
    QString text;
    Focus focus;
    bool operator==(const Refusal&) const = default;
};

// The times of a leave as typed: clock minutes 0 to 1439 or -1 for a blank clock field; the
// duration in minutes (at most 99:59).
struct Times {
    Length length = Length::Hourly;
    int startMinutes = -1;
    int endMinutes = -1;
    int durationMinutes = 0;
    // "Otomatik Çıkış Tamamlama": the hourly leave ends with the working day, no end is stored.
    bool autoExit = false;
    QString payrollFieldName;
};

// The first failing check, in the windows' order: duration, start, end (blank, or not after
// the start), payroll field.
std::optional<Refusal> check(const Times& times);

// "Ücretli" or "Ücretsiz" (TIP).
QString payText(bool paid);
// OTOCIK: "-1" for true, "0" for false.
QString autoExitText(bool autoExit);

// Binds BASSAAT, BITSAAT, BASDAKIKA, BITDAKIKA, SURESAAT, SUREDAKIKA from `first` on: each
// text with its minutes, the columns the leave's length does not use null.
void bindTimes(Statement& statement, int first, const Times& times);

} // namespace LeaveTimes

/*
 * Checks the typed times of a leave and turns them into column values for its row. The length
 * decides which fields count: hourly leave uses the clock minutes, whole-day leave the duration,
 * and the fields of the other length are neither checked nor stored. bindTimes does no checking of
 * its own, so check has to pass first. A blank clock field travels as -1 and becomes null when
 * bound.
 */
#include "payroll/items/leave_times.h"

#include "core/db/statement.h"
#include "core/text/time_text.h"

namespace LeaveTimes {

namespace {

const QString kMissing = QStringLiteral("Eksik Alan Bilgisi");

std::optional<QString> clockText(int minutes)
{
    // 0 is midnight and a real time, so the test is for negative values, not for zero.
    return minutes < 0 ? std::nullopt : std::optional<QString>(MinutesToClockText(minutes));
}

std::optional<qint64> clockMinutes(int minutes)
{
    return minutes < 0 ? std::nullopt : std::optional<qint64>(minutes);
}

} // namespace

std::optional<Refusal> check(const Times& times)
{
    const bool hourly = times.length == Length::Hourly;
    if (!hourly && times.durationMinutes <= 0)
        return Refusal{kMissing,
                       QStringLiteral("Hakedilien süre alanını boş bırakamazsınız. Lütfen hakedilien süreyi "
                                      "giriniz..!"),
                       Focus::Duration};
    if (hourly && times.startMinutes < 0)
        return Refusal{kMissing,
                       QStringLiteral("İzin başlangıç saati alanını boş bırakamazsınız. Lütfen başlangıç "
                                      "saatini giriniz..!"),
                       Focus::StartTime};
    if (hourly && !times.autoExit && times.endMinutes < 0)
        return Refusal{kMissing,
                       QStringLiteral("İzin bitiş saati alanını boş bırakamazsınız. Lütfen bitiş saatini "
                                      "giriniz..!"),
                       Focus::EndTime};
    // Both clocks are known to be filled in here. Equal times are refused too, and so is a leave
    // across midnight: 1320 to 120 fails because 120 <= 1320.
    if (hourly && !times.autoExit && times.endMinutes <= times.startMinutes)
        return Refusal{QStringLiteral("Saat Hatası"),
                       QStringLiteral("İzin bitiş saati başlangıç saatinden sonra olmalıdır. Lütfen izin "
                                      "saatlerini kontrol ediniz..!"),
                       Focus::EndTime};
    // Required for both lengths; a name made up of spaces counts as blank.
    if (times.payrollFieldName.trimmed().isEmpty())
        return Refusal{
            kMissing,
            QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen ekleneceği "
                           "bordro alanını belirtiniz..!"),
            Focus::PayrollField};
    return std::nullopt;
}

QString payText(bool paid)
{
    return paid ? QStringLiteral("Ücretli") : QStringLiteral("Ücretsiz");
}

QString autoExitText(bool autoExit)
{
    return autoExit ? QStringLiteral("-1") : QStringLiteral("0");
}

void bindTimes(Statement& statement, int first, const Times& times)
{
    const bool hourly = times.length == Length::Hourly;
    const int start = hourly ? times.startMinutes : -1;
    // With autoExit a typed end is dropped: start 540 and end 1020 bind 540 and null minutes, and
    // the end text is null as well.
    const int end = hourly && !times.autoExit ? times.endMinutes : -1;
    statement.setText(first, clockText(start));
    statement.setText(first + 1, clockText(end));
    statement.setInt(first + 2, clockMinutes(start));
    statement.setInt(first + 3, clockMinutes(end));
    // A whole day may credit more than 23:59: the text keeps its hours, so it reads back
    // as the stored minutes.
    statement.setText(first + 4, hourly
                                     ? std::nullopt
                                     : std::optional<QString>(MinutesToDurationText(times.durationMinutes)));
    statement.setInt(first + 5, hourly ? std::nullopt : std::optional<qint64>(times.durationMinutes));
}

} // namespace LeaveTimes

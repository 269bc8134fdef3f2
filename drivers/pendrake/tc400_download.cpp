/*
 * Downloads one terminal's clocking records through the tc400 library in batches and writes an
 * access line for each. The library's calls return an optional, and value_or(0) folds a call that
 * could not be made into the failing result, except in the batch loop, where no answer and 0 mean
 * different things. The loop sets complete only when the library itself reports the end. Clearing
 * the terminal depends on that flag, on all lines being written and on the sync to disk. Each exit
 * runs finish.
 */
#include "drivers/pendrake/tc400_download.h"

#include <cstring>
#include <limits>

#include "core/platform/text_encoding.h"
#include "drivers/devices/tc400_api.h"
#include "drivers/frame/device_record.h"
#include "drivers/pendrake/tc400_library.h"

namespace {

// Results -2 and -4 have texts of their own. Any other value gets the general text, including the
// 0 that stands for a call that could not be made.
QString connectionFailure(qint32 result)
{
    switch (result) {
    case -2:
        return QStringLiteral(" nolu cihaz bağlantı hatası (parametre yanlış)");
    case -4:
        return QStringLiteral(" nolu cihaz bağlantı hatası (TCP socket hata)");
    default:
        return QStringLiteral(" nolu cihaz bağlantı hatası");
    }
}

// Characters from..to (counted from 1) of the time text.
QByteArray timePart(const ClockingRecord& record, int from, int to)
{
    // The size is given because the field is not assumed to end in a zero byte. Characters 6 to 7
    // become mid(5, 2), which is "03" in "2024-03-15 08:30:00".
    return QByteArray(record.TimeText, sizeof record.TimeText).mid(from - 1, to - from + 1);
}

// Stricter than toInt, which would accept a sign or surrounding spaces: "07" gives 7, while "-7",
// " 7" and an empty text give -1.
int digits(const QByteArray& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return -1;
    return text.isEmpty() ? -1 : text.toInt();
}

} // namespace

QDate clockingDate(const ClockingRecord& record)
{
    const int year = digits(timePart(record, 1, 4));
    const int month = digits(timePart(record, 6, 7));
    const int day = digits(timePart(record, 9, 10));
    // QDate makes an impossible combination such as 31 February invalid by itself; the check
    // covers parts that are not numbers.
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

QTime clockingTime(const ClockingRecord& record)
{
    return QTime::fromString(QString::fromLatin1(timePart(record, 12, 19)), QStringLiteral("hh:mm:ss"));
}

Tc400Download::Tc400Download(Tc400Library& library, const QString& folder)
    : TerminalDownload(folder), m_library(library)
{
}

void Tc400Download::downloadTerminal(int, const DeviceRecord& device, DownloadView& view)
{
    const qint32 id = device.ID;
    const QString number = QString::number(id);
    auto finish = [&] {
        // The library takes the terminal number in 16 bits; a number outside them cannot be passed.
        if (id >= std::numeric_limits<qint16>::min() && id <= std::numeric_limits<qint16>::max())
            m_library.unregisterSnoNet(qint16(id));
    };

    const std::optional<qint32> connected = device.ConType != 0
                                                ? m_library.registerNet(id, encodeWindows1254(ipText(device)))
                                                : m_library.registerSno(id, device.ComPort);
    // Only 1 counts as connected; any other result ends the download here.
    if (connected.value_or(0) != 1) {
        view.setMessage(number + connectionFailure(connected.value_or(0)));
        return finish();
    }

    qint32 persons = 0, fingerprints = 0, total = 0;
    // The library reports three counts together, but only total is used, for the check below and
    // the progress text.
    if (m_library.getCounts(id, persons, fingerprints, total).value_or(0) == 0)
        return finish();
    if (total < 1) {
        view.setMessage(number + QStringLiteral(" nolu cihazda yeni geçiş kaydı bulunamadı"));
        return finish();
    }

    view.setProgress({});
    int taken = 0;
    // Started before the records are requested, so the time that request takes counts against the
    // limit.
    const DownloadTimeLimit::Deadline deadline = m_timeLimit.start();
    qint32 handle = 0;
    if (m_library.getClockingRecordEx(id, handle).value_or(0) == 0)
        return finish();

    bool complete = false;
    bool allAppended = true;
    for (;;) {
        view.processEvents();
        if (deadline.passed())
            break;
        qint32 unused = 0, count = 0;
        void* batch = nullptr;
        // Three outcomes are kept apart: no answer leaves complete false, 0 ends the records, and
        // any other value means a batch or a wait for one.
        const std::optional<qint32> more = m_library.getClockingRecordProgress(handle, unused, count, batch);
        if (!more)
            break; // no answer is not the end of the records
        if (*more == 0) {
            complete = true;
            break;
        }
        if (count < 1) {
            view.pause(AskAgainPauseMs);
            continue;
        }
        if (!batch)
            break; // records announced but not handed out: not a complete download
        for (qint32 i = 0; i < count; ++i) {
            // Copied into a local, because the batch is a bare pointer whose alignment is not
            // known. Record 3 starts 3 times the record size into it.
            ClockingRecord record;
            std::memcpy(&record, static_cast<const char*>(batch) + qsizetype(i) * sizeof record,
                        sizeof record);
            const qint16 code = record.Status == 0 ? 1 : 2;
            // The line carries the terminal number found in the record, not the configured id used
            // for the library calls.
            if (!accessFile().WriteAccessLine(record.TerminalNo, record.CardNo, code, clockingDate(record),
                                              clockingTime(record)))
                allAppended = false;
            ++taken;
            view.setProgress(QString::number(taken) + QStringLiteral(" /  ") + QString::number(total));
            for (int k = 0; k < 5; ++k)
                view.processEvents();
        }
        // The records were copied out above, so nothing refers to the batch any more when it is
        // handed back.
        m_library.freeMemory(batch);
    }

    if (view.clearAfterDownload()) {
        // The lines go to the disk before the terminal lets go of its records.
        const bool cleared = complete && allAppended && accessFile().SyncToDisk() &&
                             m_library.clearClockingRecord(id).value_or(0) != 0;
        view.setMessage(number +
                        (cleared ? QStringLiteral(" nolu cihazın geçiş kayıtları silindi")
                                 : QStringLiteral(" nolu cihazın geçiş kayıtları silinemedi, hata oluştu")));
    }
    finish();
}

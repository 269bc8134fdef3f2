/*
 * Downloads one terminal's log through the zkemkeeper control and writes its records as access
 * lines. Two flags gather the outcome on the way: complete falls when the deadline cuts the loop,
 * allAppended when a record could not be written. Both must still hold before the terminal's log
 * is cleared. Each way out runs finish, and status texts and pauses go through the view.
 */
#include "drivers/orvicel/zkem_download.h"

#include <QDate>
#include <QTime>

#include "core/platform/text_encoding.h"
#include "drivers/frame/device_record.h"
#include "drivers/orvicel/zkem_control.h"

ZkemDownload::ZkemDownload(ZkemControl& control, const QString& folder)
    : TerminalDownload(folder), m_control(control)
{
}

void ZkemDownload::downloadTerminal(int, const DeviceRecord& device, DownloadView& view)
{
    const qint32 id = device.ID;
    const QString number = QString::number(id);
    // Runs after a failed connection too, so each path makes the same closing calls in the same
    // order.
    auto finish = [&] {
        m_control.afterAttempt(150);
        m_control.disconnect();
    };

    m_control.setConnectOption(1);
    const bool connected = device.ConType != 0
                               ? m_control.connectNet(encodeWindows1254(ipText(device)), device.TCPPort)
                               : m_control.connectSerial(device.ComPort, id, device.BaudRate);
    if (!connected) {
        view.setMessage(number + QStringLiteral(" nolu cihaz bağlantı hatası"));
        return finish();
    }

    int taken = 0;
    view.setProgress({});
    if (!m_control.readAttendanceLog(id)) {
        view.setMessage(number + QStringLiteral(" nolu cihazda yeni geçiş kaydı yok"));
        return finish();
    }

    // If the second read fails, taken stays 0 and complete stays true, which is reported below as
    // no new records.
    bool allAppended = true;
    bool complete = true;
    // The second read is the one whose records are taken.
    if (m_control.readAttendanceLog(id)) {
        const DownloadTimeLimit::Deadline deadline = m_timeLimit.start();
        ZkemRecord record;
        for (;;) {
            // Checked only before asking, so a record handed out is always written.
            if (deadline.passed()) {
                complete = false;
                break;
            }
            const ZkemControl::Next next = m_control.nextAttendanceRecord(id, record);
            if (next == ZkemControl::Next::End)
                break;
            // Goes back to the deadline check, so a terminal that keeps answering NotYet cannot
            // hold the loop past the time limit.
            if (next == ZkemControl::Next::NotYet) {
                view.pause(AskAgainPauseMs);
                continue;
            }
            view.processEvents();
            ++taken;
            const qint16 code = record.inOutMode != 0 ? 2 : 1;
            const QDate date(record.year, record.month, record.day);
            const QTime time(record.hour, record.minute, record.second);
            bool converted = false;
            const qint32 card = QString::fromLatin1(record.enrolNumber).trimmed().toInt(&converted, 10);
            // A number such as "12A" does not convert: no line is written, though taken has
            // counted the record, and the log will not be cleared.
            if (!converted || !accessFile().WriteAccessLine(id, card, code, date, time))
                allAppended = false;
            view.setProgress(QString::number(taken));
        }
    }

    // A download cut off at the deadline does not say the terminal holds nothing new.
    if (taken == 0 && complete) {
        view.setMessage(number + QStringLiteral(" nolu cihazda yeni geçiş kaydı yok"));
    } else {
        if (taken > 0)
            view.setMessage(number + QStringLiteral(" nolu cihazdan geçiş verileri alındı"));
        // The conditions are tested left to right and stop at the first that fails: after a
        // cut-off download neither the sync nor the clearing is tried, and the view is told the
        // records were not deleted.
        if (view.clearAfterDownload()) {
            // The lines go to the disk before the terminal lets go of its records.
            const bool cleared =
                complete && allAppended && accessFile().SyncToDisk() && m_control.clearAttendanceLog(id);
            view.setMessage(number + (cleared ? QStringLiteral(" nolu cihazın geçiş kayıtları silindi")
                                              : QStringLiteral(" nolu cihazın geçiş kayıtları silinemedi")));
        }
    }
    finish();
}

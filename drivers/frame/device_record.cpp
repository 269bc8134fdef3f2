/*
 * Converts the fixed-width IP bytes to text and back; the blanks setIpText pads with are trimmed
 * off again by ipText.
 */
#include "drivers/frame/device_record.h"

#include "core/platform/text_encoding.h"

QString ipText(const DeviceRecord& record)
{
    const qsizetype end = record.IP.indexOf('\0');
    return decodeWindows1254(end < 0 ? record.IP : record.IP.left(end)).trimmed();
}

void setIpText(DeviceRecord& record, const QString& text, DriverKind kind)
{
    const int width = ipWidth(kind);
    record.IP = encodeWindows1254(text.trimmed()).left(width).leftJustified(width, ' ');
}

/*
 * Gives a new table IP fields of the full width and fills in start values after loading.
 */
#include "drivers/frame/device_table.h"

namespace {
const QString DefaultIp = QStringLiteral("192.168.2.101");
}

DeviceTable::DeviceTable(DriverKind kind) : m_kind(kind)
{
    for (DeviceRecord& record : m_entries)
        record.IP = QByteArray(ipWidth(kind), '\0');
}

void applyStartDefaults(DeviceTable& table)
{
    const bool orvicel = table.kind() == DriverKind::Orvicel;
    for (int n = 1; n <= DeviceTable::Shown; ++n) {
        DeviceRecord& r = table.entry(n);
        if (r.Active != 0) {
            if (!r.IP.contains('.'))
                setIpText(r, DefaultIp, table.kind());
            // A value outside 0 and 1 becomes TCP/IP, which is also how the grid would show it.
            if (r.ConType < 0 || r.ConType > 1)
                r.ConType = 1;
            if (r.ComPort > 16)
                r.ComPort = 1;
            if (orvicel && r.TCPPort == 0)
                r.TCPPort = 5600;
            if (orvicel && r.BaudRate == 0)
                r.BaudRate = 115200;
        } else {
            // An inactive entry is reset, so settings saved with it do not outlast the next start.
            // Entry 7, say, becomes ID 7, COM port 1, TCP/IP.
            r.ID = n;
            r.ComPort = 1;
            setIpText(r, DefaultIp, table.kind());
            r.ConType = 1;
            if (orvicel) {
                r.BaudRate = 115200;
                r.TCPPort = 5600;
            }
        }
    }
}

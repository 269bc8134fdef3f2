/*
 * Copies a device entry into the edit panel's values and back again. Numbers cross as text, so the
 * way back has to parse them, and the COM port shifts by one between its number and its list
 * position. The record is changed in place, field by field.
 */
#include "drivers/frame/edit_panel.h"

namespace {

void storeNumber(const QString& text, qint32& field)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    if (ok)
        field = value;
}

} // namespace

EditPanel editPanelFor(const DeviceRecord& record)
{
    EditPanel panel;
    panel.active = record.Active == 1;
    panel.id = QString::number(record.ID);
    panel.tcpIp = record.ConType != 0;
    panel.comPortPosition = record.ComPort >= 1 && record.ComPort <= 16 ? record.ComPort - 1 : 0;
    panel.baudRate = QString::number(record.BaudRate);
    panel.tcpPort = QString::number(record.TCPPort);
    panel.ip = ipText(record);
    return panel;
}

void storeEditPanel(const EditPanel& panel, DeviceRecord& record, DriverKind kind)
{
    record.Active = panel.active ? 1 : 0;
    storeNumber(panel.id, record.ID);
    record.ConType = panel.tcpIp ? 1 : 0;
    // The list counts from 0: position 2 is stored as COM port 3, and no choice, -1, as 0.
    record.ComPort = panel.comPortPosition + 1;
    if (kind == DriverKind::Orvicel) {
        storeNumber(panel.baudRate, record.BaudRate);
        storeNumber(panel.tcpPort, record.TCPPort);
    }
    setIpText(record, panel.ip, kind);
}

#pragma once

#include <QString>

#include "drivers/frame/device_record.h"

// The values of frmMain's edit panel, as its controls hold them.
struct EditPanel {
    bool active = false;
    QString id = QStringLiteral("1");
    bool tcpIp = false;
    int comPortPosition = 0; // -1 = no position chosen
    QString baudRate;        // Orvicel
    QString tcpPort = QStringLiteral("5600");
    QString ip = QStringLiteral("192.168.1.217");
};

// SelectDevice: the panel showing an entry.
EditPanel editPanelFor(const DeviceRecord& record);
// Kaydet: the panel stored into an entry. A number that does not convert to a 32-bit
// integer leaves its field as it was; the other fields are still stored.
void storeEditPanel(const EditPanel& panel, DeviceRecord& record, DriverKind kind);

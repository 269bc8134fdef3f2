#pragma once

#include <QByteArray>
#include <QString>

#include "drivers/frame/driver_kind.h"

// The settings of one terminal. Pendrake keeps Active, ConType and ComPort in 16 bits
// and has no BaudRate or TCPPort; Config.cfg holds each driver's own layout.
struct DeviceRecord {
    qint32 Active = 0;  // 1 = takes part in downloads
    qint32 ID = 0;      // terminal number handed to the device library
    qint32 ConType = 0; // 0 = RS232, otherwise TCP/IP
    qint32 ComPort = 0;
    qint32 BaudRate = 0;
    qint32 TCPPort = 0;
    // Exactly ipWidth() bytes of the ANSI code page; all zero in a record never set.
    QByteArray IP;
};

// The IP text as shown and used: up to the first zero byte, without surrounding blanks.
QString ipText(const DeviceRecord& record);
// Sets the IP text without surrounding blanks, cut to the driver's width or padded with blanks.
void setIpText(DeviceRecord& record, const QString& text, DriverKind kind);

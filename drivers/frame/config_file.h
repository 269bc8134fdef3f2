#pragma once

#include <QString>

#include "drivers/frame/device_table.h"

// Config.cfg: the 255 records back to back, no header, integers little-endian.
// Pendrake, 27 bytes: Active 2, ID 4, ConType 2, ComPort 2, IP 17.
// Orvicel, 44 bytes: Active, ID, ConType, ComPort, BaudRate, TCPPort 4 each, IP 20.

// Reads the table; a missing file is created empty and whatever the file lacks stays zero.
DeviceTable LoadDeviceTable(const QString& path, DriverKind kind);
// Writes the 255 records from the start of the file, keeping any bytes beyond them, as a
// new file that replaces the old one in one step; false when the file could not be written.
bool SaveDeviceTable(const DeviceTable& table, const QString& path);

#pragma once

#include <QList>
#include <QStringList>

#include "drivers/frame/device_record.h"

// What the device grid FlexDevice shows: its columns and the texts of an entry's row.
struct GridColumn {
    QString header;
    int widthTwips;
    // The widest texts the column shows in everyday use; it is made wide enough for them
    // (in bold type) and for whatever it holds.
    QStringList widest;
};

QList<GridColumn> gridColumns(DriverKind kind);
// Row n of the grid: the index, ID, "EVET"/"HAYIR", "TCP/IP"/"RS232", COM port,
// Orvicel's baud rate, the IP text and Orvicel's TCP port.
QStringList gridRowTexts(int index, const DeviceRecord& record, DriverKind kind);
// An active entry's row is in bold type.
bool gridRowBold(const DeviceRecord& record);
// Pendrake centres its header cells; Orvicel leaves them as the grid has them.
bool gridHeaderCentred(DriverKind kind);

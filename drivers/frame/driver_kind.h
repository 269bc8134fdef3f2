#pragma once

#include <QString>

// The two terminal drivers share one design; this says which one runs.
enum class DriverKind { Pendrake, Orvicel };

// Bytes of one Config.cfg record: 27 or 44.
int configRecordSize(DriverKind kind);
// Characters of the IP text: 17 or 20.
int ipWidth(DriverKind kind);
QString windowCaption(DriverKind kind);
// The caption of the driver's message boxes.
QString programTitle(DriverKind kind);

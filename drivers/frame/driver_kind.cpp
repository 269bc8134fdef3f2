/*
 * Holds what differs between the two drivers in sizes and titles. The record size has to match the
 * offsets in config_file.cpp, where the IP text fills the last ipWidth bytes.
 */
#include "drivers/frame/driver_kind.h"

int configRecordSize(DriverKind kind)
{
    return kind == DriverKind::Pendrake ? 27 : 44;
}

int ipWidth(DriverKind kind)
{
    return kind == DriverKind::Pendrake ? 17 : 20;
}

QString windowCaption(DriverKind kind)
{
    return kind == DriverKind::Pendrake
               ? QStringLiteral("Quillmate Parmak İzi Okuyucu Veri Transferi V1.0")
               : QStringLiteral("Zentrova Parmak İzi Okuyucu Veri Transferi V1.1 - 32 Bit");
}

QString programTitle(DriverKind kind)
{
    return kind == DriverKind::Pendrake ? QStringLiteral("Pendrake") : QStringLiteral("Orvicel");
}

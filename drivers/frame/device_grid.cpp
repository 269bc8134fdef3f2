#include "drivers/frame/device_grid.h"

QList<GridColumn> gridColumns(DriverKind kind)
{
    if (kind == DriverKind::Pendrake)
        return {{QStringLiteral("Sıra No"), 900},  {QStringLiteral("Cihaz ID"), 1000},
                {QStringLiteral("Aktif"), 900},    {QStringLiteral("Bağlantı"), 900},
                {QStringLiteral("Com Port"), 900}, {QStringLiteral("IP Adres"), 1700}};
    return {{QStringLiteral("No"), 400},        {QStringLiteral("Cihaz ID"), 700},
            {QStringLiteral("Aktif"), 650},     {QStringLiteral("Bağlantı"), 800},
            {QStringLiteral("Com Port"), 800},  {QStringLiteral("Baud Rate"), 900},
            {QStringLiteral("IP Adres"), 1600}, {QStringLiteral("TCP Port"), 800}};
}

QStringList gridRowTexts(int index, const DeviceRecord& record, DriverKind kind)
{
    QStringList texts{QString::number(index), QString::number(record.ID),
                      record.Active == 1 ? QStringLiteral("EVET") : QStringLiteral("HAYIR"),
                      record.ConType != 0 ? QStringLiteral("TCP/IP") : QStringLiteral("RS232"),
                      QString::number(record.ComPort)};
    if (kind == DriverKind::Pendrake)
        texts << ipText(record);
    else
        texts << QString::number(record.BaudRate) << ipText(record) << QString::number(record.TCPPort);
    return texts;
}

bool gridRowBold(const DeviceRecord& record)
{
    return record.Active == 1;
}

bool gridHeaderCentred(DriverKind kind)
{
    return kind == DriverKind::Pendrake;
}

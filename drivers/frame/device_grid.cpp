/*
 * Describes the device grid as plain data, without touching a widget: the columns with their
 * widths and sample texts, the texts of a row and the bold and centring choices. frmMain draws
 * from it, matching text to column by position, so gridColumns and gridRowTexts must keep the same
 * order for each driver.
 */
#include "drivers/frame/device_grid.h"

QList<GridColumn> gridColumns(DriverKind kind)
{
    const QStringList index{QStringLiteral("100")};
    const QStringList id{QStringLiteral("99999")};
    const QStringList active{QStringLiteral("EVET"), QStringLiteral("HAYIR")};
    const QStringList conType{QStringLiteral("TCP/IP"), QStringLiteral("RS232")};
    const QStringList comPort{QStringLiteral("16")};
    const QStringList ip{QStringLiteral("255.255.255.255")};
    if (kind == DriverKind::Pendrake)
        return {{QStringLiteral("Sıra No"), 900, index},    {QStringLiteral("Cihaz ID"), 1000, id},
                {QStringLiteral("Aktif"), 900, active},     {QStringLiteral("Bağlantı"), 900, conType},
                {QStringLiteral("Com Port"), 900, comPort}, {QStringLiteral("IP Adres"), 1700, ip}};
    return {{QStringLiteral("No"), 400, index},
            {QStringLiteral("Cihaz ID"), 700, id},
            {QStringLiteral("Aktif"), 650, active},
            {QStringLiteral("Bağlantı"), 800, conType},
            {QStringLiteral("Com Port"), 800, comPort},
            {QStringLiteral("Baud Rate"), 900, {QStringLiteral("115200")}},
            {QStringLiteral("IP Adres"), 1600, ip},
            {QStringLiteral("TCP Port"), 800, {QStringLiteral("65535")}}};
}

QStringList gridRowTexts(int index, const DeviceRecord& record, DriverKind kind)
{
    // Only an Active of exactly 1 reads EVET, the same test by which runDownload picks its
    // terminals, while any ConType other than 0 reads TCP/IP.
    QStringList texts{QString::number(index), QString::number(record.ID),
                      record.Active == 1 ? QStringLiteral("EVET") : QStringLiteral("HAYIR"),
                      record.ConType != 0 ? QStringLiteral("TCP/IP") : QStringLiteral("RS232"),
                      QString::number(record.ComPort)};
    // Orvicel has the baud rate before the IP text and the TCP port after it, eight texts against
    // Pendrake's six.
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

/*
 * Turns Config.cfg into a DeviceTable and back. Loading reads the records as one block and decodes
 * each at its fixed offset; saving encodes them into a zeroed block of the same layout and hands
 * it to ReplacedFile. decodeRecord and encodeRecord mirror each other, so a change to an offset or
 * width in one must be made in the other and in configRecordSize.
 */
#include "drivers/frame/config_file.h"

#include <algorithm>

#include <QFile>
#include <QtEndian>

#include "core/platform/replaced_file.h"

namespace {

// Copes with an unaligned address, such as the Pendrake ID at offset 2, and widens with the sign:
// a 16-bit FF FF becomes -1.
template <typename T> qint32 readAt(const char* record, int offset)
{
    return qFromLittleEndian<T>(record + offset);
}

template <typename T> void writeAt(char* record, int offset, qint32 value)
{
    qToLittleEndian<T>(T(value), record + offset);
}

DeviceRecord decodeRecord(const char* p, DriverKind kind)
{
    DeviceRecord r;
    if (kind == DriverKind::Pendrake) {
        r.Active = readAt<qint16>(p, 0);
        r.ID = readAt<qint32>(p, 2);
        r.ConType = readAt<qint16>(p, 6);
        r.ComPort = readAt<qint16>(p, 8);
        r.IP = QByteArray(p + 10, 17);
    } else {
        r.Active = readAt<qint32>(p, 0);
        r.ID = readAt<qint32>(p, 4);
        r.ConType = readAt<qint32>(p, 8);
        r.ComPort = readAt<qint32>(p, 12);
        r.BaudRate = readAt<qint32>(p, 16);
        r.TCPPort = readAt<qint32>(p, 20);
        r.IP = QByteArray(p + 24, 20);
    }
    return r;
}

void encodeRecord(const DeviceRecord& r, DriverKind kind, char* p)
{
    const int width = ipWidth(kind);
    // Cut and filled to exactly the field's width, so that the copies below end with the record:
    // 10 + 17 = 27 bytes for Pendrake, 24 + 20 = 44 for Orvicel.
    const QByteArray ip = r.IP.left(width).leftJustified(width, '\0');
    if (kind == DriverKind::Pendrake) {
        writeAt<qint16>(p, 0, r.Active);
        writeAt<qint32>(p, 2, r.ID);
        writeAt<qint16>(p, 6, r.ConType);
        writeAt<qint16>(p, 8, r.ComPort);
        std::copy(ip.begin(), ip.end(), p + 10);
    } else {
        writeAt<qint32>(p, 0, r.Active);
        writeAt<qint32>(p, 4, r.ID);
        writeAt<qint32>(p, 8, r.ConType);
        writeAt<qint32>(p, 12, r.ComPort);
        writeAt<qint32>(p, 16, r.BaudRate);
        writeAt<qint32>(p, 20, r.TCPPort);
        std::copy(ip.begin(), ip.end(), p + 24);
    }
}

} // namespace

DeviceTable LoadDeviceTable(const QString& path, DriverKind kind)
{
    DeviceTable table(kind);
    const int size = configRecordSize(kind);
    QFile file(path);
    // Opened for writing too, so that a first start leaves the file behind; a file
    // that cannot be written is still read.
    if (!file.open(QIODevice::ReadWrite) && !file.open(QIODevice::ReadOnly))
        return table;
    QByteArray bytes = file.read(qint64(size) * DeviceTable::Size);
    // A short or empty file is filled up with zeros, so every record below can be decoded:
    // Pendrake needs 27 * 255 = 6885 bytes.
    bytes = bytes.leftJustified(size * DeviceTable::Size, '\0');
    for (int n = 1; n <= DeviceTable::Size; ++n)
        table.entry(n) = decodeRecord(bytes.constData() + (n - 1) * size, kind);
    return table;
}

bool SaveDeviceTable(const DeviceTable& table, const QString& path)
{
    const int size = configRecordSize(table.kind());
    QByteArray bytes(size * DeviceTable::Size, '\0');
    for (int n = 1; n <= DeviceTable::Size; ++n)
        encodeRecord(table.entry(n), table.kind(), bytes.data() + (n - 1) * size);
    // Whatever lies beyond the records is kept; the file is replaced whole, so that a kill or a
    // power cut never leaves half the old table and half the new.
    QFile old(path);
    // An old file that cannot be read stops the save, since its bytes beyond the records would be
    // lost.
    if (old.exists() && !old.open(QIODevice::ReadOnly))
        return false;
    if (old.isOpen() && old.size() > bytes.size()) {
        old.seek(bytes.size());
        bytes += old.readAll();
    }
    old.close();
    return ReplacedFile::writeWhole(path, bytes);
}

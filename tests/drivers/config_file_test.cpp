/*
 * Round-trips Config.cfg through LoadDeviceTable and SaveDeviceTable for both driver kinds and
 * checks what applyStartDefaults changes in between. The file is a row of fixed-size records
 * without a header, entry 1 first, and saving writes 255 of them. The defaults are a separate step
 * after loading that touches entries 1 to 100, so the test of the raw layout leaves it out and the
 * others go through loadWithDefaults.
 */
#include "drivers/frame/config_file.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "drivers/frame/device_grid.h"
#include "tests/support/temp_folder.h"

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Loads first and applies the defaults second, because applyStartDefaults decides by the values
// the file gave.
DeviceTable loadWithDefaults(const QString& path, DriverKind kind)
{
    DeviceTable table = LoadDeviceTable(path, kind);
    applyStartDefaults(table);
    return table;
}

} // namespace

TEST(ConfigFile, ReadsAndWritesEachDriversRecordLayout)
{
    // Numbers are little-endian: 04030201 is 0x01020304 and 00c20100 is 0x0001c200, or 115200.
    // Pendrake has 2 + 4 + 2 + 2 bytes and 17 for the address, 27 in all; Orvicel has six fields
    // of 4 bytes and 20 for the address, 44 in all. The address is padded with spaces, not zeros.
    const struct {
        DriverKind kind;
        QByteArray record;
    } cases[] = {
        {DriverKind::Pendrake, hex("0100"
                                   "04030201"
                                   "0100"
                                   "0300") +
                                   "10.0.0.5         "},
        {DriverKind::Orvicel, hex("01000000"
                                  "04030201"
                                  "01000000"
                                  "03000000"
                                  "00c20100"
                                  "e0150000") +
                                  "10.0.0.5            "},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const int size = configRecordSize(c.kind);
        ASSERT_EQ(c.record.size(), size);
        const QString path = folder.write(QStringLiteral("Config.cfg"), c.record);

        DeviceTable table = LoadDeviceTable(path, c.kind);
        const DeviceRecord& r = table.entry(1);
        EXPECT_EQ(r.Active, 1);
        EXPECT_EQ(r.ID, 0x01020304);
        EXPECT_EQ(r.ConType, 1);
        EXPECT_EQ(r.ComPort, 3);
        EXPECT_EQ(ipText(r), QStringLiteral("10.0.0.5"));
        if (c.kind == DriverKind::Orvicel) {
            EXPECT_EQ(r.BaudRate, 115200);
            EXPECT_EQ(r.TCPPort, 5600);
        }
        // What the file lacks stays zero.
        EXPECT_EQ(table.entry(2).ID, 0);
        EXPECT_EQ(table.entry(2).IP, QByteArray(ipWidth(c.kind), '\0'));

        // One record was loaded, but the save writes the full table: 27 * 255 = 6885 or 44 * 255 =
        // 11220 bytes, with zeros after the first record.
        ASSERT_TRUE(SaveDeviceTable(table, path));
        const QByteArray saved = folder.read(QStringLiteral("Config.cfg"));
        ASSERT_EQ(saved.size(), size * 255);
        EXPECT_EQ(saved.left(size), c.record);
        EXPECT_EQ(saved.mid(size), QByteArray(size * 254, '\0'));
    }
}

TEST(ConfigFile, KeepsEntriesAbove100AndBytesBeyondThemAsTheyWere)
{
    for (DriverKind kind : {DriverKind::Pendrake, DriverKind::Orvicel}) {
        TempFolder folder;
        const int size = configRecordSize(kind);
        // Seven bytes are less than one record in either layout, so they form a tail that is no
        // entry and must still survive the save.
        QByteArray bytes(size * 255 + 7, '\0');
        // Offset size * 100 is the start of entry 101, the first one the defaults leave alone.
        // Random bytes there show up a field that is changed on its way through the table.
        for (qsizetype i = size * 100; i < bytes.size(); ++i)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
        const QString path = folder.write(QStringLiteral("Config.cfg"), bytes);

        const DeviceTable table = loadWithDefaults(path, kind);
        ASSERT_TRUE(SaveDeviceTable(table, path));
        const QByteArray saved = folder.read(QStringLiteral("Config.cfg"));
        ASSERT_EQ(saved.size(), bytes.size());
        EXPECT_EQ(saved.mid(size * 100), bytes.mid(size * 100));
    }
}

TEST(ConfigFile, AMissingFileIsCreatedAndEveryEntryStartsInactive)
{
    for (DriverKind kind : {DriverKind::Pendrake, DriverKind::Orvicel}) {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("Config.cfg"));
        const DeviceTable table = loadWithDefaults(path, kind);
        // The load itself creates the file; no save has run.
        EXPECT_TRUE(QFile::exists(path));
        for (int n : {1, 57, 100}) {
            const DeviceRecord& r = table.entry(n);
            EXPECT_EQ(r.Active, 0);
            EXPECT_EQ(r.ID, n);
            EXPECT_EQ(r.ConType, 1);
            EXPECT_EQ(r.ComPort, 1);
            EXPECT_EQ(r.IP, QByteArray("192.168.2.101").leftJustified(ipWidth(kind), ' '));
            // The Pendrake record has no room for the baud rate and the TCP port, so they stay 0.
            EXPECT_EQ(r.BaudRate, kind == DriverKind::Orvicel ? 115200 : 0);
            EXPECT_EQ(r.TCPPort, kind == DriverKind::Orvicel ? 5600 : 0);
        }
        // Above 100 nothing is defaulted.
        EXPECT_EQ(table.entry(101).ID, 0);
        EXPECT_EQ(table.entry(101).IP, QByteArray(ipWidth(kind), '\0'));
    }
}

TEST(ConfigFile, StartDefaultsFixOnlyWhatAnActiveEntryCannotUse)
{
    for (DriverKind kind : {DriverKind::Pendrake, DriverKind::Orvicel}) {
        TempFolder folder;
        DeviceTable written(kind);
        DeviceRecord& noDot = written.entry(1);
        // In field order: Active, ID, ConType, ComPort, BaudRate, TCPPort, IP. Everything after
        // the ID has to be replaced here, while the ID 44 must remain.
        noDot = {1, 44, 7, 20, 0, 0, "abc"};
        DeviceRecord& portZero = written.entry(2);
        // 9600 and 4370 come back only for Orvicel, whose record stores them; Pendrake reads 0.
        portZero = {1, 45, 0, 0, 9600, 4370, "10.0.0.9"};
        written.entry(3) = {0, 57, 0, 5, 9600, 4370, "10.0.0.9"};
        written.entry(4) = {2, 46, -1, 3, 0, 0, "10.0.0.10"};
        const QString path = folder.file(QStringLiteral("Config.cfg"));
        ASSERT_TRUE(SaveDeviceTable(written, path));
        // A short file: only the first four records and a part of the fifth.
        QFile file(path);
        // The cut leaves 27 * 4 + 5 = 113 or 44 * 4 + 5 = 181 bytes, so the fifth record breaks
        // off within its ID.
        ASSERT_TRUE(file.resize(configRecordSize(kind) * 4 + 5));

        const DeviceTable table = loadWithDefaults(path, kind);
        const bool orvicel = kind == DriverKind::Orvicel;
        const DeviceRecord& r1 = table.entry(1);
        EXPECT_EQ(r1.ID, 44);
        EXPECT_EQ(ipText(r1), QStringLiteral("192.168.2.101"));
        EXPECT_EQ(r1.ConType, 1);
        EXPECT_EQ(r1.ComPort, 1);
        EXPECT_EQ(r1.BaudRate, orvicel ? 115200 : 0);
        EXPECT_EQ(r1.TCPPort, orvicel ? 5600 : 0);

        const DeviceRecord& r2 = table.entry(2);
        EXPECT_EQ(r2.ComPort, 0) << "port 0 is kept";
        EXPECT_EQ(r2.ConType, 0);
        EXPECT_EQ(ipText(r2), QStringLiteral("10.0.0.9"));
        EXPECT_EQ(r2.BaudRate, orvicel ? 9600 : 0);
        EXPECT_EQ(r2.TCPPort, orvicel ? 4370 : 0);
        EXPECT_EQ(gridRowTexts(2, r2, kind)[4], QStringLiteral("0"));

        // An inactive entry always takes its index as ID.
        EXPECT_EQ(table.entry(3).ID, 3);
        EXPECT_EQ(table.entry(3).ConType, 1);

        // Active 2 gets the active defaults but shows as inactive.
        const DeviceRecord& r4 = table.entry(4);
        EXPECT_EQ(r4.ID, 46);
        EXPECT_EQ(r4.ConType, 1);
        EXPECT_EQ(gridRowTexts(4, r4, kind)[2], QStringLiteral("HAYIR"));
        EXPECT_FALSE(gridRowBold(r4));

        // The partly read fifth record is inactive and defaulted.
        EXPECT_EQ(table.entry(5).ID, 5);
    }
}

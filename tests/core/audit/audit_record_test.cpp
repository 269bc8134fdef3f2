/*
 * Pins down the 192 bytes of an audit record, since files already written can be read only while
 * the layout stays the same. The first test compares the encoded bytes at fixed offsets, and the
 * others encode and decode in turn to check cut texts, the round trip and damaged bytes. A text
 * field is a length byte followed by room for a fixed number of characters.
 */
#include "core/audit/audit_record.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// Reads the stored byte order whatever the machine's own is. Offset and eight bytes must lie
// inside the array.
double doubleAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

TEST(AuditRecord, LayoutIsByteExact)
{
    const QDateTime at(QDate(2026, 12, 15), QTime(18, 0, 0));
    const QByteArray bytes =
        encodeAuditRecord(TAuditRecord::make("ŞÜKRÜ", akPersonnelCard, "Kart değişti", at));

    ASSERT_EQ(bytes.size(), 192);
    // LogUser: length byte, then Windows-1254 bytes.
    EXPECT_EQ(quint8(bytes[0]), 5);
    // One byte for each letter, so the length byte 5 equals the number of letters; in UTF-8 it
    // would be 8.
    EXPECT_EQ(bytes.mid(1, 5), QByteArray("\xDE\xDC\x4B\x52\xDC"));
    // LogDate, LogTime: days since 30.12.1899 and the fraction of the day.
    EXPECT_EQ(doubleAt(bytes, 16), 46371.0);
    // 18 of 24 hours is 0.75, which a double holds exactly, so comparing for equality works.
    EXPECT_EQ(doubleAt(bytes, 24), 0.75);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 32), 3);
    // LogText at 36.
    EXPECT_EQ(quint8(bytes[36]), 12);
    EXPECT_EQ(bytes.mid(37, 12), QByteArray("Kart de\xF0i\xFEti"));
    // The rest of the fields and the padding are zero.
    EXPECT_EQ(bytes.mid(187), QByteArray(5, '\0'));
    EXPECT_EQ(bytes.mid(6, 10), QByteArray(10, '\0'));
}

TEST(AuditRecord, LongTextsAreCutToTheirFields)
{
    TAuditRecord record;
    record.LogUser = QString(20, u'K');
    // 152 characters for a field of 150: the "b" is the last one that fits, and "cd" is lost.
    record.LogText = QString(149, u'a') + QStringLiteral("bcd");
    const QByteArray bytes = encodeAuditRecord(record);
    ASSERT_EQ(bytes.size(), 192);
    EXPECT_EQ(quint8(bytes[0]), 15);
    EXPECT_EQ(quint8(bytes[36]), 150);
    EXPECT_EQ(bytes[36 + 150], 'b');

    const TAuditRecord back = decodeAuditRecord(bytes);
    EXPECT_EQ(back.LogUser, QString(15, u'K'));
    EXPECT_EQ(back.LogText, QString(149, u'a') + u'b');
}

TEST(AuditRecord, RoundTripAndOverlongLengthBytes)
{
    // 07:45:12 has no exact binary fraction of a day, so decoding must round back to the second.
    const QDateTime at(QDate(2025, 2, 28), QTime(7, 45, 12));
    const TAuditRecord back =
        decodeAuditRecord(encodeAuditRecord(TAuditRecord::make("KEPLA", akSession, "Programa Girdi...", at)));
    EXPECT_EQ(back.LogUser, "KEPLA");
    EXPECT_EQ(back.date(), at.date());
    EXPECT_EQ(back.time(), at.time());
    EXPECT_EQ(back.LogKind, akSession);
    EXPECT_EQ(back.LogText, "Programa Girdi...");

    // A length byte beyond its field reads only the field.
    QByteArray bytes = encodeAuditRecord(TAuditRecord::make("AB", akSession, "x", at));
    bytes[0] = char(200);
    bytes[36] = char(255);
    const TAuditRecord clipped = decodeAuditRecord(bytes);
    // All 15 characters of the field come back, not the 200 that the length byte claims.
    EXPECT_EQ(clipped.LogUser.size(), 15);
    EXPECT_EQ(clipped.LogText.size(), 150);

    // Damaged date and time bytes read as no date and midnight.
    for (double bad : {std::nan(""), 1e300, -1e300}) {
        std::memcpy(bytes.data() + 16, &bad, sizeof bad);
        std::memcpy(bytes.data() + 24, &bad, sizeof bad);
        const TAuditRecord damaged = decodeAuditRecord(bytes);
        EXPECT_FALSE(damaged.date().isValid());
        EXPECT_TRUE(damaged.time().isValid());
    }
}

} // namespace

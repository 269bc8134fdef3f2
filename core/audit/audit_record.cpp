/*
 * Converts audit records to and from a fixed-size binary layout: short strings with a length byte,
 * little-endian numbers, and dates and times as day counts and day fractions. Encoding and
 * decoding share the offsets below, so a change to one of them makes existing files unreadable.
 * Decoding has to cope with damaged bytes, so lengths, dates and times are bounded when read.
 */
#include "core/audit/audit_record.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

#include "core/platform/text_encoding.h"

namespace {

// Day 0 of the stored dates: 1 January 1900 is 2 and 1 March 2026 is 46082.
const QDate kDayZero(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;

// Byte offsets within a record. The user field has 16 bytes including its length byte, and the two
// doubles take 8 each.
constexpr int kUserAt = 0;
constexpr int kDateAt = 16;
constexpr int kTimeAt = 24;
constexpr int kKindAt = 32;
constexpr int kTextAt = 36;

// A length byte followed by the text's bytes, cut to the field.
void putShortString(char* at, const QString& text, int length)
{
    // The cut is made after encoding because the field is measured in bytes; Windows-1254 uses one
    // byte per character, so no character is split.
    QByteArray bytes = encodeWindows1254(text).left(length);
    at[0] = char(quint8(bytes.size()));
    std::memcpy(at + 1, bytes.constData(), size_t(bytes.size()));
}

QString getShortString(const char* at, int length)
{
    // Without the unsigned cast a length byte above 127 could turn negative; the minimum keeps a
    // damaged length from reading past the field.
    const int used = qMin(int(quint8(at[0])), length);
    return decodeWindows1254(QByteArray(at + 1, used));
}

void putDouble(char* at, double value)
{
    qToLittleEndian(value, at);
}
double getDouble(const char* at)
{
    return qFromLittleEndian<double>(at);
}

} // namespace

QString auditKindCaption(TAuditKind kind)
{
    switch (kind) {
    case akSession:
        return QStringLiteral("Programa Giriş Çıkış");
    case akAttendance:
        return QStringLiteral("Personel Giriş Çıkışları");
    case akPersonnelCard:
        return QStringLiteral("Personel Kart Bilgileri");
    case akTimesheet:
        return QStringLiteral("Puantaj İşlemleri");
    }
    return {};
}

double auditDateValue(const QDate& date)
{
    return double(kDayZero.daysTo(date));
}

double auditTimeValue(const QTime& time)
{
    // The fraction of the day gone by: 06:00 is 21,600,000 / 86,400,000 = 0.25.
    return time.msecsSinceStartOfDay() / kMsecsPerDay;
}

TAuditRecord TAuditRecord::make(const QString& user, qint32 kind, const QString& text, const QDateTime& at)
{
    TAuditRecord record;
    record.LogUser = user;
    record.LogDate = auditDateValue(at.date());
    record.LogTime = auditTimeValue(at.time());
    record.LogKind = kind;
    record.LogText = text;
    return record;
}

// A damaged file may hold any bytes: such a value reads as no date or midnight.
QDate TAuditRecord::date() const
{
    // The range is checked before the conversion to an integer, which is undefined for a double
    // too large for it.
    if (!std::isfinite(LogDate) || std::fabs(LogDate) > 3.0e6)
        return {};
    return kDayZero.addDays(qint64(std::floor(LogDate)));
}

QTime TAuditRecord::time() const
{
    if (!std::isfinite(LogTime))
        return QTime(0, 0);
    const double fraction = LogTime - std::floor(LogTime);
    // A fraction such as 0.9999999999 rounds up to 86,400,000, which is no longer a time of day,
    // so it is held at the last millisecond.
    const qint64 msecs = qMin(qint64(std::llround(fraction * kMsecsPerDay)), qint64(kMsecsPerDay) - 1);
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

QString auditLogUser(const QString& user)
{
    return decodeWindows1254(encodeWindows1254(user).left(TAuditRecord::UserLength));
}

QByteArray encodeAuditRecord(const TAuditRecord& record)
{
    // Starting from zeros gives the bytes after a short text a fixed value.
    QByteArray bytes(TAuditRecord::Size, '\0');
    char* data = bytes.data();
    putShortString(data + kUserAt, record.LogUser, TAuditRecord::UserLength);
    putDouble(data + kDateAt, record.LogDate);
    putDouble(data + kTimeAt, record.LogTime);
    qToLittleEndian(record.LogKind, data + kKindAt);
    putShortString(data + kTextAt, record.LogText, TAuditRecord::TextLength);
    return bytes;
}

TAuditRecord decodeAuditRecord(QByteArrayView bytes)
{
    TAuditRecord record;
    // Too few bytes give a default record instead of a read past the end.
    if (bytes.size() < TAuditRecord::Size)
        return record;
    const char* data = bytes.data();
    record.LogUser = getShortString(data + kUserAt, TAuditRecord::UserLength);
    record.LogDate = getDouble(data + kDateAt);
    record.LogTime = getDouble(data + kTimeAt);
    record.LogKind = qFromLittleEndian<qint32>(data + kKindAt);
    record.LogText = getShortString(data + kTextAt, TAuditRecord::TextLength);
    return record;
}

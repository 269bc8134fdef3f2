/*
 * Turns single QVariants into a tag byte plus a short payload, and back again. Encoding appends to
 * a caller's buffer; decoding and skipping move a caller's pointer past exactly one value, so
 * consecutive values need no separators. Repeated texts and local date-times live in per-slot
 * tables and rarer types in one shared list, with just their index in the bytes. Such bytes can be
 * read only by the codec that wrote them, with the same slot number.
 */
#include "core/report/compact_value_codec.h"

#include <cstring>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// A slot keeps collecting values of a kind while it holds few of them or most of them repeat.
constexpr qsizetype FewValues = 1024;
constexpr qint64 MillisecondsPerDay = 86400000;

// How a value is written: a tag byte, then what the tag needs.
enum Tag : char {
    Null,     // an invalid QVariant
    NullText, // a null QString
    TextId,   // a text of the slot's texts: its number
    Text,     // a text in place: its UTF-8 length and bytes
    Int,      // int, zigzag
    LongLong, // qlonglong, zigzag
    Double,   // 8 bytes
    Date,     // a valid QDate: its Julian day, zigzag
    DateTime, // a valid local QDateTime: Julian day, zigzag, and milliseconds since midnight
    MomentId, // a QDateTime of the slot's: its number
    True,     // bool
    False,    // bool
    Bytes,    // QByteArray: its length and bytes
    Other,    // any other value: its number in m_others
};

// Moves the sign into the lowest bit so that small negatives stay short as varints: 3 becomes 6,
// and -3 becomes 5.
quint64 zigzag(qint64 v)
{
    return (quint64(v) << 1) ^ quint64(v >> 63);
}

// The low bit picks the mask: 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
qint64 unzigzag(quint64 v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

} // namespace

CompactValueCodec::CompactValueCodec(int count) : m_slots(count) {}

// Must cover a slot before it is used, since encode and decode index m_slots directly. Shrinking
// discards the tables that bytes already written for the removed slots refer to.
void CompactValueCodec::setSlotCount(int count)
{
    m_slots.resize(count);
}

// Seven bits a byte, lowest first, the high bit set on all but the last: 300 is written as 0xAC
// 0x02.
void CompactValueCodec::putVarint(QByteArray& out, quint64 v)
{
    while (v >= 0x80) {
        out.append(char(v | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

// Stops at the first byte without the high bit and has no length to check, so p must stand at the
// start of a complete varint.
quint64 CompactValueCodec::getVarint(const char*& p)
{
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*p++);
        v |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return v;
    }
}

void CompactValueCodec::putDouble(QByteArray& out, double d)
{
    out.append(reinterpret_cast<const char*>(&d), sizeof d);
}

double CompactValueCodec::getDouble(const char*& p)
{
    double d;
    // Copied rather than read through a cast pointer, because values are packed and p may not be
    // aligned for a double.
    std::memcpy(&d, p, sizeof d);
    p += sizeof d;
    return d;
}

template <typename Key, typename Value>
std::optional<quint32> CompactValueCodec::Kept<Key, Value>::idOf(const Key& key, const Value& value)
{
    // Hits count too, as the test below weighs distinct values against all uses.
    ++uses;
    auto it = ids.constFind(key);
    if (it != ids.cend())
        return *it;
    // Checked after the lookup, so values kept earlier still get their number once collecting has
    // ended; it never resumes.
    if (!collecting)
        return std::nullopt;
    // The number is the index the value is about to take in values, which decode relies on.
    it = ids.insert(key, quint32(values.size()));
    values << value;
    // Values that hardly come again cost more kept apart than written out.
    collecting = values.size() < FewValues || values.size() * 2 <= uses;
    return *it;
}

void CompactValueCodec::encodeText(QByteArray& out, const QString& text, int slot)
{
    // Handled before the table, where a null and an empty QString are equal keys and would come
    // back as the same one.
    if (text.isNull()) {
        out.append(NullText);
        return;
    }
    if (const std::optional<quint32> id = m_slots[slot].texts.idOf(text, text)) {
        out.append(TextId);
        putVarint(out, *id);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    out.append(Text);
    putVarint(out, quint64(utf8.size()));
    out.append(utf8);
}

void CompactValueCodec::encode(QByteArray& out, const QVariant& v, int slot)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        out.append(Null);
        return;
    case QMetaType::QString:
        encodeText(out, v.toString(), slot);
        return;
    case QMetaType::Int:
        out.append(Int);
        putVarint(out, zigzag(v.toInt()));
        return;
    case QMetaType::LongLong:
        out.append(LongLong);
        putVarint(out, zigzag(v.toLongLong()));
        return;
    case QMetaType::Double:
        out.append(Double);
        putDouble(out, v.toDouble());
        return;
    case QMetaType::QDate:
        if (const QDate date = v.toDate(); date.isValid()) {
            out.append(Date);
            putVarint(out, zigzag(date.toJulianDay()));
            return;
        }
        // An invalid date has no usable day number, so it is kept whole in m_others.
        break;
    case QMetaType::QDateTime:
        if (const QDateTime moment = v.toDateTime(); moment.isValid() && moment.timeSpec() == Qt::LocalTime) {
            const qint64 day = moment.date().toJulianDay();
            const int ms = moment.time().msecsSinceStartOfDay();
            if (const std::optional<quint32> id =
                    m_slots[slot].moments.idOf(day * MillisecondsPerDay + ms, moment)) {
                out.append(MomentId);
                putVarint(out, *id);
            } else {
                out.append(DateTime);
                putVarint(out, zigzag(day));
                putVarint(out, quint64(ms));
            }
            return;
        }
        break;
    case QMetaType::Bool:
        out.append(v.toBool() ? True : False);
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        out.append(Bytes);
        putVarint(out, quint64(bytes.size()));
        out.append(bytes);
        return;
    }
    default:
        break;
    }
    // Each such value adds an entry to m_others, repeats included.
    out.append(Other);
    putVarint(out, quint64(m_others.size()));
    m_others << v;
}

QVariant CompactValueCodec::decode(const char*& p, int slot) const
{
    switch (Tag(*p++)) {
    case Null:
        return QVariant();
    case NullText:
        return QVariant(QString());
    case TextId:
        return m_slots[slot].texts.values[qsizetype(getVarint(p))];
    case MomentId:
        return m_slots[slot].moments.values[qsizetype(getVarint(p))];
    case Text: {
        const auto length = qsizetype(getVarint(p));
        const QString text = QString::fromUtf8(p, length);
        p += length;
        return text;
    }
    case Int:
        return int(unzigzag(getVarint(p)));
    case LongLong:
        return qlonglong(unzigzag(getVarint(p)));
    case Double:
        return getDouble(p);
    case Date:
        return QDate::fromJulianDay(unzigzag(getVarint(p)));
    case DateTime: {
        // Read in its own statement because the order in which function arguments are evaluated is
        // not fixed, and the day comes first in the bytes.
        const QDate date = QDate::fromJulianDay(unzigzag(getVarint(p)));
        return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(getVarint(p))));
    }
    case True:
        return true;
    case False:
        return false;
    case Bytes: {
        const auto length = qsizetype(getVarint(p));
        // Copies the bytes, so the result outlives the buffer p points into.
        const QByteArray bytes(p, length);
        p += length;
        return bytes;
    }
    case Other:
        return m_others[qsizetype(getVarint(p))];
    }
    return QVariant();
}

// Needs no slot, as payload lengths follow from the bytes alone. A new tag must be given the same
// layout here as in encode and decode.
void CompactValueCodec::skip(const char*& p)
{
    switch (Tag(*p++)) {
    case Null:
    case NullText:
    case True:
    case False:
        return;
    case TextId:
    case MomentId:
    case Int:
    case LongLong:
    case Date:
    case Other:
        getVarint(p);
        return;
    case DateTime:
        getVarint(p);
        getVarint(p);
        return;
    case Double:
        p += sizeof(double);
        return;
    case Text:
    case Bytes:
        // The right side is evaluated first, so the length is added to a p already past the
        // length's own bytes.
        p += getVarint(p);
        return;
    }
}

#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// Writes values into bytes and reads them back as they were, of the same type, for the
// compact stores of a report's rows and pages. Values are written for a slot (a column, a
// template object): a text or a date that comes again in its slot is written as its number
// and read back shared. A slot whose values hardly repeat stops collecting them and writes
// them out.
// Not safe across threads.
class CompactValueCodec {
public:
    explicit CompactValueCodec(int count = 0);

    int slotCount() const { return int(m_slots.size()); }
    void setSlotCount(int count);

    void encode(QByteArray& out, const QVariant& value, int slot);
    QVariant decode(const char*& p, int slot) const;
    // Steps over one value.
    static void skip(const char*& p);

    static void putVarint(QByteArray& out, quint64 v);
    static quint64 getVarint(const char*& p);
    static void putDouble(QByteArray& out, double d);
    static double getDouble(const char*& p);

private:
    // Values of one kind that came in a slot, each kept once while that pays.
    template <typename Key, typename Value> struct Kept {
        QHash<Key, quint32> ids;
        QList<Value> values;
        qint64 uses = 0;
        bool collecting = true;

        // The value's number, taken now where needed; none when the slot keeps no more.
        std::optional<quint32> idOf(const Key& key, const Value& value);
    };
    struct Slot {
        Kept<QString, QString> texts;
        Kept<qint64, QDateTime> moments; // made once: a local date and time costs a time-zone lookup
    };

    void encodeText(QByteArray& out, const QString& text, int slot);

    QList<Slot> m_slots;
    QList<QVariant> m_others; // values of the rarer types, as they are
};

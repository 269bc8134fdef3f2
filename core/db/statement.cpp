/*
 * Prepares an SQL text, binds values to its "?" marks, runs it and reads the rows. A bound value
 * goes into the input buffer at once when it fits the layout there; otherwise it waits, and
 * execute() lays the buffer out again before it runs. A select then opens a cursor that fetch()
 * steps through, while a statement with a single answer row has it in the output buffer straight
 * after execute(). The getters read the current row from that buffer. The transaction is held by
 * pointer and has to outlive the statement.
 */
#include "core/db/statement.h"

#include <QSet>

#include <algorithm>
#include <climits>

#include <cstring>
#include <vector>

#include "core/db/database.h"
#include "core/db/firebird_api.h"
#include "core/db/transaction.h"

using namespace FirebirdApi;

namespace {

constexpr unsigned kCharSetUtf8 = 4;
constexpr unsigned kCharSetOctets = 1;
// The longest text a parameter carries; a longer one is refused, never cut.
constexpr qsizetype kMaxTextBytes = 32765;
// Room for a text bound where the statement expects no text.
constexpr unsigned kFirstTextRoom = 32;
// The engine counts days from 17 November 1858, Julian day 2400001.
constexpr qint64 kEngineDayZero = 2400001;
// The engine's times are in units of 1/10000 second.
constexpr unsigned kTimeUnitsPerMs = 10;

// Julian day 2400011 becomes engine day 10. The time part is zero, so the result stands for
// midnight at the start of the day.
ISC_TIMESTAMP toTimestamp(const QDate& date)
{
    return {ISC_DATE(date.toJulianDay() - kEngineDayZero), 0};
}

// Turns a read value back, this time with its time of day: 432000000 units divided by 10 are
// 43200000 ms, which is 12:00. Anything finer than a millisecond is dropped.
QDateTime fromTimestamp(const ISC_TIMESTAMP& ts)
{
    return QDateTime(QDate::fromJulianDay(qint64(ts.timestamp_date) + kEngineDayZero),
                     QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / kTimeUnitsPerMs)));
}

// Releases an engine interface pointer.
template <typename T> void releaseQuietly(T*& p) noexcept
{
    // The pointer is cleared along with the release, so a second call on it does nothing.
    if (p) {
        p->release();
        p = nullptr;
    }
}

// A fixed-size type; the builder keeps the old length unless told, and the +1 allows NULL.
void setFixedType(Firebird::IMetadataBuilder* builder, Firebird::ThrowStatusWrapper* s, unsigned index,
                  unsigned type, unsigned length)
{
    builder->setType(s, index, type + 1);
    // A scale left over from a NUMERIC would shift the value: with scale -2 the engine would read
    // a bound 5 as 0.05.
    builder->setScale(s, index, 0);
    builder->setLength(s, index, length);
}

// Where an output column lies in the output message and how to read it there. It is filled from
// the metadata the statement asked for, so the type is that of the buffer: a SMALLINT column
// appears here as SQL_INT64.
struct Column {
    unsigned type = 0;
    int scale = 0;
    int subType = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
};

// How a parameter's value lies in the input message: BIGINT, DOUBLE, UTF-8 VARCHAR, VARCHAR of
// bytes (a row's RDB$DB_KEY), TIMESTAMP, a blob id, or the type the statement gave it (which
// takes only NULL).
enum class Kind : unsigned char { Native, Int, Double, Text, Octets, Timestamp, Blob };

// A value on its way into the message.
struct Value {
    explicit Value(Kind k) : kind(k) {}

    // Decides which of the members below put() reads; the others keep their defaults.
    Kind kind;
    qint64 i = 0;
    double d = 0;
    ISC_TIMESTAMP ts{};
    QByteArray bytes; // a text's UTF-8, octets, a blob's content
};

// One "?" of the statement: its kind and place in the present input message, and a value that does
// not fit there yet. The offsets change whenever shapeInput() builds a new message, so a slot's
// address must not be kept across that call.
struct Parameter {
    Kind kind = Kind::Native;
    unsigned room = 0; // bytes a text may have
    unsigned offset = 0;
    unsigned nullOffset = 0;
    // Set by a first binding, NULL included, and not cleared by execute(). A statement that runs
    // again therefore reuses the values that were not set anew.
    bool bound = false;
    QByteArray blob;              // written to the engine at execute
    std::optional<Value> pending; // waits for a message of its kind or length
};

// The kind a parameter of the statement's own type starts with.
Kind kindOf(unsigned type, int scale, unsigned charSet)
{
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A NUMERIC(9,2) has scale -2 and is bound as a double, so 12.5 is given as it is and not
        // as 1250.
        return scale == 0 ? Kind::Int : Kind::Double;
    case SQL_FLOAT:
    case SQL_D_FLOAT:
    case SQL_DOUBLE:
        return Kind::Double;
    case SQL_TEXT:
    case SQL_VARYING:
        return charSet == kCharSetOctets ? Kind::Octets : Kind::Text;
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        return Kind::Timestamp;
    case SQL_BLOB:
        return Kind::Blob;
    default:
        // A BOOLEAN or a TIME, for example, keeps the statement's own type until a value is bound.
        // The value's kind then takes over and the conversion is left to the engine.
        return Kind::Native;
    }
}

} // namespace

// The state behind a Statement. The described metadata stays as the engine gave it and is the base
// of each new input layout. inMeta, inBuffer and the offsets in the parameters describe one and
// the same message and have to change together.
struct Statement::Impl {
    Transaction* transaction = nullptr;
    Firebird::IStatement* statement = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    Firebird::IMessageMetadata* described = nullptr; // the parameters as the statement gives them
    Firebird::IMessageMetadata* inMeta = nullptr;    // the input message values are bound into
    Firebird::IMessageMetadata* outMeta = nullptr;
    Status status; // one status for every engine call after prepare
    unsigned statementType = 0;
    std::vector<Parameter> parameters;
    std::vector<unsigned char> inBuffer;
    bool hasBlobs = false;
    bool reshape = false; // a pending value needs another message
    std::vector<Column> columns;
    QStringList names;
    std::vector<unsigned char> outBuffer;
    // True while outBuffer holds a row that the getters may read.
    bool hasRow = false;
    // Whether fetch() has already handed out the single row that execute() produced.
    bool singletonDone = false;

    ~Impl()
    {
        // The cursor goes before the statement it was opened on.
        releaseQuietly(cursor);
        releaseQuietly(described);
        releaseQuietly(inMeta);
        releaseQuietly(outMeta);
        if (statement) {
            try {
                // A successful free() also gives up the interface. After a failed one the
                // reference is still held, so it is released, and the exception ends here because
                // a destructor must not throw.
                statement->free(status.get());
                statement = nullptr;
            } catch (const Firebird::FbException&) {
                releaseQuietly(statement);
            }
        }
    }

    void closeCursor()
    {
        if (cursor) {
            try {
                // A successful close() gives up the interface as well, so the pointer is only
                // cleared; a release() on top of it would be one too many.
                cursor->close(status.get());
                cursor = nullptr;
            } catch (const Firebird::FbException&) {
                releaseQuietly(cursor);
            }
        }
        // Done without a cursor too, which ends the single row of a statement that had none.
        hasRow = false;
    }

    Parameter& parameter(int index)
    {
        // Indexes count from 0: a statement with three marks takes 0, 1 and 2.
        if (index < 0 || index >= int(parameters.size()))
            throw DbError(QStringLiteral("Parameter %1 does not exist.").arg(index));
        return parameters[size_t(index)];
    }

    void setNullFlag(const Parameter& p, bool null)
    {
        // In a message, -1 marks NULL and 0 a value.
        const short flag = null ? -1 : 0;
        std::memcpy(&inBuffer[p.nullOffset], &flag, sizeof flag);
    }

    // Writes a value into its parameter's slot, whose kind and room fit it.
    void put(Parameter& p, Value& v)
    {
        // The flag may still say NULL, from an earlier setNull() or from the preparation.
        setNullFlag(p, false);
        unsigned char* slot = &inBuffer[p.offset];
        switch (v.kind) {
        case Kind::Int:
            std::memcpy(slot, &v.i, sizeof v.i);
            break;
        case Kind::Double:
            std::memcpy(slot, &v.d, sizeof v.d);
            break;
        case Kind::Text:
        case Kind::Octets: {
            // A VARCHAR slot is a two-byte length followed by the bytes, so "abc" fills 5 bytes.
            // setText() and setOctets() refuse more than 32765 bytes, which keeps the length
            // within its two bytes.
            const auto length = static_cast<unsigned short>(v.bytes.size());
            std::memcpy(slot, &length, sizeof length);
            std::memcpy(slot + sizeof length, v.bytes.constData(), length);
            break;
        }
        case Kind::Timestamp:
            std::memcpy(slot, &v.ts, sizeof v.ts);
            break;
        case Kind::Blob:
            // Only the content is kept here. The slot itself takes a blob id, which execute()
            // fills in once it has created the blob.
            p.blob = std::move(v.bytes);
            break;
        case Kind::Native:
            break;
        }
    }

    // Straight into the message when it has the value's kind and room; otherwise the
    // value waits for the message that execute() builds.
    void bind(int index, Value&& v)
    {
        Parameter& p = parameter(index);
        p.bound = true;
        const bool varying = v.kind == Kind::Text || v.kind == Kind::Octets;
        // The room matters only for the two kinds of varying length. With a room of 40, a text of
        // 40 bytes is written now and one of 41 waits.
        if (p.kind == v.kind && (!varying || unsigned(v.bytes.size()) <= p.room)) {
            // An earlier, longer value may still be waiting. Left there, it would be written over
            // this one by shapeInput().
            p.pending.reset();
            put(p, v);
            return;
        }
        // The message stays as it is for now, so several values that do not fit cost a single
        // rebuild at the next execute().
        p.pending = std::move(v);
        reshape = true;
    }

    // The bytes of a parameter's value in the message, copied when the message changes.
    static unsigned valueSize(const Parameter& p, const unsigned char* slot)
    {
        switch (p.kind) {
        case Kind::Int:
        case Kind::Double:
            return 8;
        case Kind::Timestamp:
            return sizeof(ISC_TIMESTAMP);
        case Kind::Text:
        case Kind::Octets: {
            unsigned short length;
            std::memcpy(&length, slot, sizeof length);
            return sizeof length + length;
        }
        case Kind::Blob:
        // A blob's id is not carried over, because execute() writes a new one. A native slot can
        // only be NULL, and its flag is copied separately.
        case Kind::Native:
            break;
        }
        return 0;
    }

    // Lays the input message out for each parameter's kind (a pending value's kind where
    // one waits) and moves the values over: once at prepare, and when a parameter
    // changes its kind or needs room for a longer text.
    void shapeInput()
    {
        // The new message is built beside the old one, as values already bound have to be copied
        // from their old offsets to their new ones.
        const unsigned count = unsigned(parameters.size());
        std::vector<Kind> kinds(count);
        std::vector<unsigned> rooms(count);
        auto* builder = call([&](auto* s) { return described->getBuilder(s); });
        Firebird::IMessageMetadata* shaped = nullptr;
        try {
            for (unsigned i = 0; i < count; ++i) {
                const Parameter& p = parameters[i];
                kinds[i] = p.pending ? p.pending->kind : p.kind;
                rooms[i] = p.room;
                if (p.pending && (kinds[i] == Kind::Text || kinds[i] == Kind::Octets)) {
                    // Twice the old room at least, so that texts growing one by one rebuild rarely.
                    const unsigned needed = unsigned(p.pending->bytes.size() + 3) / 4 * 4;
                    // A slot of 40 bytes that gets 41 needs 44 and grows to 80. A number's
                    // parameter that gets a text of 5 bytes starts with 32. The cap counts near
                    // the top, where 32765 would round up to 32768.
                    const unsigned grown = p.kind == kinds[i] ? 2 * p.room : kFirstTextRoom;
                    rooms[i] = std::min(unsigned(kMaxTextBytes), std::max(needed, grown));
                }
                call([&](auto* s) {
                    switch (kinds[i]) {
                    case Kind::Int:
                        setFixedType(builder, s, i, SQL_INT64, sizeof(qint64));
                        break;
                    case Kind::Double:
                        setFixedType(builder, s, i, SQL_DOUBLE, sizeof(double));
                        break;
                    case Kind::Text:
                    case Kind::Octets:
                        builder->setType(s, i, SQL_VARYING + 1);
                        builder->setCharSet(s, i, kinds[i] == Kind::Text ? kCharSetUtf8 : kCharSetOctets);
                        builder->setLength(s, i, rooms[i]);
                        break;
                    case Kind::Timestamp:
                        setFixedType(builder, s, i, SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
                        break;
                    case Kind::Blob:
                        setFixedType(builder, s, i, SQL_BLOB, sizeof(ISC_QUAD));
                        // Subtype 0 with OCTETS declares plain bytes, not text in some character
                        // set.
                        builder->setSubType(s, i, 0);
                        builder->setCharSet(s, i, kCharSetOctets);
                        break;
                    case Kind::Native:
                        // The lowest bit of a type says that NULL is allowed. Setting it with "or"
                        // also works when the statement's type already has it.
                        builder->setType(s, i, described->getType(s, i) | 1);
                        break;
                    }
                });
            }
            shaped = call([&](auto* s) { return builder->getMetadata(s); });
        } catch (...) {
            // Nothing owns the builder, so each way out of the block has to release it.
            builder->release();
            throw;
        }
        builder->release();

        try {
            // A zeroed message has each null flag at 0, which means "not NULL". For that reason
            // describeInput() sets the flags after the first build.
            std::vector<unsigned char> buffer(call([&](auto* s) { return shaped->getMessageLength(s); }), 0);
            for (unsigned i = 0; i < count; ++i) {
                Parameter& p = parameters[i];
                const unsigned offset = call([&](auto* s) { return shaped->getOffset(s, i); });
                const unsigned nullOffset = call([&](auto* s) { return shaped->getNullOffset(s, i); });
                // At preparation there is no old message to copy from. Later the flag is copied
                // even where a value waits; put() clears it below.
                if (inMeta) {
                    std::memcpy(&buffer[nullOffset], &inBuffer[p.nullOffset], sizeof(short));
                    if (!p.pending)
                        std::memcpy(&buffer[offset], &inBuffer[p.offset], valueSize(p, &inBuffer[p.offset]));
                }
                // From here on the parameter describes the new message. This has to follow the
                // copy, which needs the old kind and the old offsets.
                p.kind = kinds[i];
                p.room = rooms[i];
                p.offset = offset;
                p.nullOffset = nullOffset;
            }
            inBuffer.swap(buffer);
        } catch (...) {
            shaped->release();
            throw;
        }
        releaseQuietly(inMeta);
        inMeta = shaped;
        hasBlobs = false;
        for (Parameter& p : parameters) {
            if (p.pending) {
                // The slot now has the kind and the room of the waiting value, which put() relies
                // on without checking.
                put(p, *p.pending);
                p.pending.reset();
            }
            hasBlobs = hasBlobs || p.kind == Kind::Blob;
        }
        reshape = false;
    }

    // The statement's parameters, each with the kind of its own type.
    void describeInput()
    {
        described = call([&](auto* s) { return statement->getInputMetadata(s); });
        const unsigned count = call([&](auto* s) { return described->getCount(s); });
        parameters.resize(count);
        // Without parameters the input buffer stays empty, and execute() passes null for both the
        // message and its metadata.
        if (count == 0)
            return;
        for (unsigned i = 0; i < count; ++i) {
            Parameter& p = parameters[i];
            call([&](auto* s) {
                // The lowest bit of the type only tells whether NULL is allowed. It is masked off,
                // as kindOf() compares with the plain types.
                p.kind = kindOf(described->getType(s, i) & ~1u, described->getScale(s, i),
                                described->getCharSet(s, i));
                // The room is rounded up to a multiple of 4 and is at least 4: a length of 10
                // gives 12, a length of 0 gives 4.
                if (p.kind == Kind::Text || p.kind == Kind::Octets)
                    p.room =
                        std::clamp((described->getLength(s, i) + 3) / 4 * 4, 4u, unsigned(kMaxTextBytes));
            });
        }
        shapeInput();
        // Nothing bound yet reads as NULL until it is.
        for (const Parameter& p : parameters)
            setNullFlag(p, true);
    }

    // Output columns with simple buffer types: texts as UTF-8 VARCHAR, integers as
    // BIGINT, scaled numbers and floats as DOUBLE, dates as TIMESTAMP, blobs as ids.
    void describeOutput()
    {
        auto* meta = call([&](auto* s) { return statement->getOutputMetadata(s); });
        const unsigned count = call([&](auto* s) { return meta->getCount(s); });
        // An INSERT without RETURNING has no output columns. outMeta then stays null, which
        // execute() reads as "no row to expect".
        if (count == 0) {
            meta->release();
            return;
        }
        auto* builder = call([&](auto* s) { return meta->getBuilder(s); });
        QStringList raw;
        for (unsigned i = 0; i < count; ++i) {
            const unsigned type = call([&](auto* s) { return meta->getType(s, i); }) & ~1u;
            const int scale = call([&](auto* s) { return meta->getScale(s, i); });
            const unsigned length = call([&](auto* s) { return meta->getLength(s, i); });
            raw << QString::fromUtf8(call([&](auto* s) { return meta->getAlias(s, i); }));
            call([&](auto* s) {
                switch (type) {
                case SQL_SHORT:
                case SQL_LONG:
                case SQL_INT64:
                    // The engine applies the scale while it fills the buffer: a stored 1250 with
                    // scale -2 arrives as 12.5.
                    if (scale == 0)
                        setFixedType(builder, s, i, SQL_INT64, sizeof(qint64));
                    else
                        setFixedType(builder, s, i, SQL_DOUBLE, sizeof(double));
                    break;
                case SQL_FLOAT:
                case SQL_D_FLOAT:
                case SQL_DOUBLE:
                    setFixedType(builder, s, i, SQL_DOUBLE, sizeof(double));
                    break;
                case SQL_TEXT:
                case SQL_VARYING:
                    builder->setType(s, i, SQL_VARYING + 1);
                    builder->setLength(s, i, length);
                    break;
                case SQL_TYPE_DATE:
                case SQL_TIMESTAMP:
                    setFixedType(builder, s, i, SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
                    break;
                default:
                    // Blobs, TIME and BOOLEAN keep their type and may be NULL. A type that value()
                    // does not know passes here as well and fails only when such a column is read
                    // with a value in it.
                    builder->setType(s, i, type + 1);
                    break;
                }
            });
        }
        outMeta = call([&](auto* s) { return builder->getMetadata(s); });
        builder->release();
        meta->release();
        columns.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            // Read back from the finished metadata, since the offsets follow from the types and
            // lengths set above.
            Column& c = columns[i];
            call([&](auto* s) {
                c.type = outMeta->getType(s, i) & ~1u;
                c.scale = outMeta->getScale(s, i);
                c.subType = outMeta->getSubType(s, i);
                c.charSet = outMeta->getCharSet(s, i);
                c.offset = outMeta->getOffset(s, i);
                c.nullOffset = outMeta->getNullOffset(s, i);
                c.length = outMeta->getLength(s, i);
            });
        }
        outBuffer.assign(call([&](auto* s) { return outMeta->getMessageLength(s); }), 0);
        // A join can give two columns the same name, and columnIndex() could then find only the
        // first.
        names = numberRepeatedNames(raw);
    }

    const Column& column(int index) const
    {
        // The output buffer keeps its bytes after the last row, so a late read would get old
        // values if it were not refused.
        if (!hasRow)
            throw DbError(QStringLiteral("No current row."));
        if (index < 0 || index >= int(columns.size()))
            throw DbError(QStringLiteral("Column %1 does not exist.").arg(index));
        return columns[size_t(index)];
    }

    bool isNull(const Column& c) const
    {
        return *reinterpret_cast<const short*>(&outBuffer[c.nullOffset]) != 0;
    }

    QByteArray readBlob(const Column& c) const
    {
        ISC_QUAD id;
        // The row carries only the blob's id. The content is read from the engine in a second
        // step, within the same transaction.
        std::memcpy(&id, &outBuffer[c.offset], sizeof id);
        auto* blob = call([&](auto* s) {
            return transaction->database().handle()->openBlob(s, transaction->handle(), &id, 0, nullptr);
        });
        QByteArray out;
        char chunk[32768];
        try {
            for (;;) {
                unsigned got = 0;
                const int rc = call([&](auto* s) { return blob->getSegment(s, sizeof chunk, chunk, &got); });
                // getSegment() can also report that a segment was longer than the chunk. Its rest
                // comes with the next call, so only "no data" ends the loop.
                if (rc == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                out.append(chunk, int(got));
            }
            call([&](auto* s) { blob->close(s); });
        } catch (...) {
            // A close() that succeeded has given up the interface, so only the failing way
            // releases it.
            blob->release();
            throw;
        }
        return out;
    }

    ISC_QUAD writeBlob(const QByteArray& bytes)
    {
        ISC_QUAD id;
        // createBlob() fills in the id, which the caller puts into the parameter's slot.
        auto* blob = call([&](auto* s) {
            return transaction->database().handle()->createBlob(s, transaction->handle(), &id, 0, nullptr);
        });
        try {
            // 70000 bytes go out as 32768, 32768 and 4464. Empty content writes no segment but
            // still creates a blob, so it is stored as empty and not as NULL.
            for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                const qsizetype n = std::min<qsizetype>(32768, bytes.size() - pos);
                call([&](auto* s) { blob->putSegment(s, unsigned(n), bytes.constData() + pos); });
            }
            call([&](auto* s) { blob->close(s); });
        } catch (...) {
            blob->release();
            throw;
        }
        return id;
    }
};

Statement::Statement(Transaction& transaction, const QString& sql) : d(std::make_unique<Impl>())
{
    d->transaction = &transaction;
    // The length given to the engine counts UTF-8 bytes, not characters.
    const QByteArray text = sql.toUtf8();
    Database& db = transaction.database();
    // The flag brings the metadata along with the preparation, which spares further trips to the
    // server for the calls below. If one of those throws, the Impl already made gives the
    // statement back.
    d->statement = call([&](auto* s) {
        return db.handle()->prepare(s, transaction.handle(), unsigned(text.size()), text.constData(),
                                    db.dialect(), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    });
    d->statementType = call([&](auto* s) { return d->statement->getType(s); });
    d->describeInput();
    d->describeOutput();
}

// Defined here and not in the header because destroying and moving the Impl pointer needs the
// complete type.
Statement::~Statement() = default;
Statement::Statement(Statement&&) noexcept = default;

QString Statement::plan() const
{
    // The argument false asks for the short form of the plan. A statement for which the engine
    // gives none yields an empty string.
    const char* text = call([&](auto* s) { return d->statement->getPlan(s, false); });
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

int Statement::parameterCount() const
{
    return int(d->parameters.size());
}

Statement& Statement::setNull(int index)
{
    Parameter& p = d->parameter(index);
    p.bound = true;
    // A waiting value would otherwise replace the NULL when the message is rebuilt. The NULL
    // itself needs no rebuild, since each kind of slot has a flag.
    p.pending.reset();
    d->setNullFlag(p, true);
    return *this;
}

Statement& Statement::setInt(int index, std::optional<qint64> value)
{
    if (!value)
        return setNull(index);
    Value v(Kind::Int);
    // The number goes as BIGINT whatever type the statement expects. Where the slot has another
    // kind, bind() changes the slot and not the number.
    v.i = *value;
    d->bind(index, std::move(v));
    return *this;
}

Statement& Statement::setDouble(int index, std::optional<double> value)
{
    if (!value)
        return setNull(index);
    Value v(Kind::Double);
    v.d = *value;
    d->bind(index, std::move(v));
    return *this;
}

Statement& Statement::setText(int index, const std::optional<QString>& value)
{
    if (!value)
        return setNull(index);
    // Called for its check alone, so that a wrong index is reported as such before the text is
    // looked at.
    d->parameter(index);
    Value v(Kind::Text);
    v.bytes = value->toUtf8();
    // The limit counts bytes after the conversion: 20000 letters "ş" take 40000 bytes and are
    // refused.
    if (v.bytes.size() > kMaxTextBytes)
        throw DbError(QStringLiteral("Parameter %1 is a text of %2 bytes, longer than a statement takes.")
                          .arg(index)
                          .arg(v.bytes.size()));
    d->bind(index, std::move(v));
    return *this;
}

Statement& Statement::setOctets(int index, const std::optional<QByteArray>& value)
{
    if (!value)
        return setNull(index);
    d->parameter(index);
    if (value->size() > kMaxTextBytes)
        throw DbError(QStringLiteral("Parameter %1 holds %2 bytes, more than a statement takes.")
                          .arg(index)
                          .arg(value->size()));
    Value v(Kind::Octets);
    v.bytes = *value;
    d->bind(index, std::move(v));
    return *this;
}

Statement& Statement::setDay(int index, const std::optional<QDate>& day)
{
    // An invalid date, such as a default QDate, is bound as NULL, just like a missing one.
    if (!day || !day->isValid())
        return setNull(index);
    Value v(Kind::Timestamp);
    v.ts = toTimestamp(*day);
    d->bind(index, std::move(v));
    return *this;
}

Statement& Statement::setDay(int index, const QDateTime& moment)
{
    if (!moment.isValid())
        return setNull(index);
    // The time of day is dropped: a moment at 14:30 is bound as midnight of its day.
    return setDay(index, moment.date());
}

Statement& Statement::setBlob(int index, const std::optional<QByteArray>& value)
{
    if (!value)
        return setNull(index);
    Value v(Kind::Blob);
    // The text limit does not apply, because the content travels through writeBlob() in pieces and
    // not inside the message.
    v.bytes = *value;
    d->bind(index, std::move(v));
    return *this;
}

Statement& Statement::setValue(int index, const QVariant& value)
{
    if (value.isNull())
        return setNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        // A bool arrives here too and is bound as 0 or 1.
        return setInt(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return setDouble(index, value.toDouble());
    case QMetaType::QString:
        return setText(index, value.toString());
    case QMetaType::QDate:
        return setDay(index, value.toDate());
    case QMetaType::QDateTime:
        return setDay(index, value.toDateTime());
    case QMetaType::QByteArray:
        // The same C++ type serves two purposes, so the slot's present kind decides: bytes for a
        // parameter such as a RDB$DB_KEY go into the message, and other bytes become a blob.
        if (d->parameter(index).kind == Kind::Octets)
            return setOctets(index, value.toByteArray());
        return setBlob(index, value.toByteArray());
    default:
        break;
    }
    // A QTime ends here, for example, as it has no case above.
    throw DbError(QStringLiteral("Parameter %1 has a type that cannot be bound (%2).")
                      .arg(index)
                      .arg(QString::fromLatin1(value.typeName())));
}

Statement& Statement::bindAll(const QVariantList& values)
{
    // Checked before the first value is set, so a list of the wrong length leaves the earlier
    // bindings untouched.
    if (values.size() != qsizetype(d->parameters.size()))
        throw DbError(QStringLiteral("The statement takes %1 parameters, %2 given.")
                          .arg(d->parameters.size())
                          .arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        setValue(i, values[i]);
    return *this;
}

void Statement::execute()
{
    // A cursor of the previous run is closed first, and with it the previous row stops being
    // readable.
    d->closeCursor();
    d->singletonDone = false;
    for (size_t i = 0; i < d->parameters.size(); ++i) {
        if (!d->parameters[i].bound)
            throw DbError(QStringLiteral("Parameter %1 is not bound.").arg(i));
    }
    // This has to come before the blobs are written: a rebuild moves the slots and does not copy
    // blob ids.
    if (d->reshape)
        d->shapeInput();
    if (d->hasBlobs) {
        for (const Parameter& p : d->parameters) {
            short null;
            std::memcpy(&null, &d->inBuffer[p.nullOffset], sizeof null);
            // setNull() leaves earlier content in the parameter, so the null flag decides whether
            // a blob is written.
            if (p.kind == Kind::Blob && !null) {
                // Each execution creates its own blob from the kept content, so running again
                // without a new setBlob() works.
                const ISC_QUAD id = d->writeBlob(p.blob);
                std::memcpy(&d->inBuffer[p.offset], &id, sizeof id);
            }
        }
    }

    Firebird::ITransaction* tra = d->transaction->handle();
    if (!tra)
        throw DbError(QStringLiteral("The transaction is no longer active."));
    void* input = d->inBuffer.empty() ? nullptr : d->inBuffer.data();
    Firebird::IMessageMetadata* inMeta = d->inBuffer.empty() ? nullptr : d->inMeta;
    if (d->statementType == isc_info_sql_stmt_select ||
        d->statementType == isc_info_sql_stmt_select_for_upd) {
        // Opening the cursor reads no row yet. hasRow is still false, and the getters refuse until
        // fetch() has succeeded.
        d->cursor = call(d->status, [&](auto* s) {
            return d->statement->openCursor(s, tra, inMeta, input, d->outMeta, 0);
        });
        return;
    }
    call(d->status, [&](auto* s) {
        d->statement->execute(s, tra, inMeta, input, d->outMeta, d->outMeta ? d->outBuffer.data() : nullptr);
    });
    // RETURNING and procedures give their one row at once.
    d->hasRow = d->outMeta != nullptr;
}

bool Statement::fetch()
{
    if (!d->cursor) {
        // A singleton row is current after execute(); the next fetch ends it.
        if (d->hasRow && !d->singletonDone) {
            // hasRow stays true, so the row remains readable until the following fetch().
            d->singletonDone = true;
            return true;
        }
        d->hasRow = false;
        return false;
    }
    // Each row overwrites the one before in the same buffer, so values have to be taken out before
    // the next call.
    const int rc = call(d->status, [&](auto* s) { return d->cursor->fetchNext(s, d->outBuffer.data()); });
    d->hasRow = rc == Firebird::IStatus::RESULT_OK;
    // With the cursor gone, a further call takes the branch above and answers false again.
    if (!d->hasRow)
        d->closeCursor();
    return d->hasRow;
}

int Statement::columnCount() const
{
    return int(d->columns.size());
}

QStringList Statement::columnNames() const
{
    return d->names;
}

int Statement::columnIndex(const QString& name) const
{
    for (int i = 0; i < d->names.size(); ++i) {
        // At most one name matches, since numberRepeatedNames() has made the names differ without
        // regard to case.
        if (d->names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(QStringLiteral("The result has no column %1.").arg(name));
}

bool Statement::isNull(int column) const
{
    return d->isNull(d->column(column));
}

QVariant Statement::value(int index) const
{
    const Column& c = d->column(index);
    // NULL is an invalid QVariant whatever the column's type, which the typed getters turn into an
    // empty optional.
    if (d->isNull(c))
        return {};
    const unsigned char* p = &d->outBuffer[c.offset];
    switch (c.type) {
    case SQL_INT64: {
        qint64 v;
        std::memcpy(&v, p, sizeof v);
        // The variant's type depends on the value: 2147483647 comes as an int, 2147483648 as a
        // qlonglong.
        if (v >= INT_MIN && v <= INT_MAX)
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQL_DOUBLE: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, sizeof len);
        // Bytes without a character set, such as a RDB$DB_KEY, must not be decoded as text.
        if (c.charSet == kCharSetOctets)
            return QByteArray(reinterpret_cast<const char*>(p + sizeof len), len);
        return QString::fromUtf8(reinterpret_cast<const char*>(p + sizeof len), len);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return fromTimestamp(ts);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        unsigned h, m, s, f;
        util()->decodeTime(t, &h, &m, &s, &f);
        // The fraction is in units of 1/10000 second, so 1234 becomes 123 ms.
        return QTime(int(h), int(m), int(s), int(f / 10));
    }
    case SQL_BOOLEAN:
        return QVariant(*p != 0);
    case SQL_BLOB: {
        const QByteArray bytes = d->readBlob(c);
        // Subtype 1 marks a text blob, which is read as UTF-8; other blobs come as bytes.
        if (c.subType == 1)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    default:
        break;
    }
    throw DbError(
        QStringLiteral("Column %1 has a type this program does not read.").arg(d->names.value(index)));
}

QVariantList Statement::row() const
{
    QVariantList out;
    out.reserve(columnCount());
    // Each value is copied out of the buffer, blobs with their whole content, so the list stays
    // valid after the next fetch().
    for (int i = 0; i < columnCount(); ++i)
        out << value(i);
    return out;
}

std::optional<qint64> Statement::getInt(int column) const
{
    // Whole numbers come as BIGINT: read them straight from the message.
    if (const Column& c = d->column(column); c.type == SQL_INT64) {
        if (d->isNull(c))
            return std::nullopt;
        qint64 n;
        std::memcpy(&n, &d->outBuffer[c.offset], sizeof n);
        return n;
    }
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    // Other types are converted by QVariant: the text "12" gives 12, while "abc" is an error and
    // not a zero.
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Column %1 is not a number.").arg(d->names.value(column)));
    return n;
}

std::optional<double> Statement::getDouble(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Column %1 is not a number.").arg(d->names.value(column)));
    return n;
}

std::optional<QString> Statement::getText(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    // Columns that are not text are converted, so a number comes as its digits.
    return v.toString();
}

std::optional<QDate> Statement::getDate(int column) const
{
    // The day of a TIMESTAMP without a local date-time, whose making asks the system's time zone.
    if (const Column& c = d->column(column); c.type == SQL_TIMESTAMP) {
        if (d->isNull(c))
            return std::nullopt;
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, &d->outBuffer[c.offset], sizeof ts);
        // Only the day number is used, and a time of day is left out.
        return QDate::fromJulianDay(qint64(ts.timestamp_date) + kEngineDayZero);
    }
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toDateTime().date();
}

std::optional<QDateTime> Statement::getDateTime(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toDateTime();
}

std::optional<QByteArray> Statement::getBlob(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    // A text comes back as its UTF-8 bytes, so this also reads text blobs.
    return v.toByteArray();
}

QStringList numberRepeatedNames(const QStringList& names)
{
    QSet<QString> taken;
    // All given names are reserved first, so that a made-up name cannot take one that comes later.
    // "A", "a", "A1" become "A", "a2", "A1": the candidate "a1" is passed over because of the
    // third name.
    for (const QString& n : names)
        taken.insert(n.toUpper());
    QSet<QString> used;
    QStringList out;
    for (const QString& n : names) {
        // The first bearer of a name keeps it unchanged; only later ones get a number.
        if (!used.contains(n.toUpper())) {
            used.insert(n.toUpper());
            out << n;
            continue;
        }
        for (int k = 1;; ++k) {
            const QString candidate = n + QString::number(k);
            if (!taken.contains(candidate.toUpper()) && !used.contains(candidate.toUpper())) {
                used.insert(candidate.toUpper());
                out << candidate;
                break;
            }
        }
    }
    return out;
}

#include "core/db/statement.h"

#include <QSet>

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

struct Bound {
    enum class Kind { Unset, Null, Int, Double, Text, Timestamp, Blob } kind = Kind::Unset;
    qint64 i = 0;
    double d = 0;
    QByteArray bytes{};
    ISC_TIMESTAMP ts{};
};

ISC_TIMESTAMP toTimestamp(const QDateTime& dt)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    ISC_TIMESTAMP ts;
    ts.timestamp_date =
        util()->encodeDate(unsigned(date.year()), unsigned(date.month()), unsigned(date.day()));
    ts.timestamp_time = util()->encodeTime(unsigned(time.hour()), unsigned(time.minute()),
                                           unsigned(time.second()), unsigned(time.msec()) * 10);
    return ts;
}

QDateTime fromTimestamp(const ISC_TIMESTAMP& ts)
{
    unsigned y, mo, d, h, mi, s, frac;
    util()->decodeDate(ts.timestamp_date, &y, &mo, &d);
    util()->decodeTime(ts.timestamp_time, &h, &mi, &s, &frac);
    return QDateTime(QDate(int(y), int(mo), int(d)), QTime(int(h), int(mi), int(s), int(frac / 10)));
}

// Releases an engine interface pointer.
template <typename T> void releaseQuietly(T*& p) noexcept
{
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
    builder->setScale(s, index, 0);
    builder->setLength(s, index, length);
}

struct Column {
    unsigned type = 0;
    int scale = 0;
    int subType = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
};

} // namespace

struct Statement::Impl {
    Transaction* transaction = nullptr;
    Firebird::IStatement* statement = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    Firebird::IMessageMetadata* inMeta = nullptr;
    Firebird::IMessageMetadata* outMeta = nullptr;
    unsigned statementType = 0;
    std::vector<Bound> bound;
    std::vector<Column> columns;
    QStringList names;
    std::vector<unsigned char> outBuffer;
    bool hasRow = false;
    bool singletonDone = false;

    ~Impl()
    {
        releaseQuietly(cursor);
        releaseQuietly(inMeta);
        releaseQuietly(outMeta);
        if (statement) {
            Status status;
            try {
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
            Status status;
            try {
                cursor->close(status.get());
                cursor = nullptr;
            } catch (const Firebird::FbException&) {
                releaseQuietly(cursor);
            }
        }
        hasRow = false;
    }

    // Output columns with simple buffer types: texts as UTF-8 VARCHAR, integers as
    // BIGINT, scaled numbers and floats as DOUBLE, dates as TIMESTAMP, blobs as ids.
    void describeOutput()
    {
        auto* meta = call([&](auto* s) { return statement->getOutputMetadata(s); });
        const unsigned count = call([&](auto* s) { return meta->getCount(s); });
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
            Column& c = columns[i];
            call([&](auto* s) {
                c.type = outMeta->getType(s, i) & ~1u;
                c.scale = outMeta->getScale(s, i);
                c.subType = outMeta->getSubType(s, i);
                c.offset = outMeta->getOffset(s, i);
                c.nullOffset = outMeta->getNullOffset(s, i);
                c.length = outMeta->getLength(s, i);
            });
        }
        outBuffer.assign(call([&](auto* s) { return outMeta->getMessageLength(s); }), 0);
        names = numberRepeatedNames(raw);
    }

    const Column& column(int index) const
    {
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
                if (rc == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                out.append(chunk, int(got));
            }
            call([&](auto* s) { blob->close(s); });
        } catch (...) {
            blob->release();
            throw;
        }
        return out;
    }

    ISC_QUAD writeBlob(const QByteArray& bytes)
    {
        ISC_QUAD id;
        auto* blob = call([&](auto* s) {
            return transaction->database().handle()->createBlob(s, transaction->handle(), &id, 0, nullptr);
        });
        try {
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
    const QByteArray text = sql.toUtf8();
    Database& db = transaction.database();
    d->statement = call([&](auto* s) {
        return db.handle()->prepare(s, transaction.handle(), unsigned(text.size()), text.constData(),
                                    db.dialect(), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    });
    d->statementType = call([&](auto* s) { return d->statement->getType(s); });
    d->inMeta = call([&](auto* s) { return d->statement->getInputMetadata(s); });
    d->bound.resize(call([&](auto* s) { return d->inMeta->getCount(s); }));
    d->describeOutput();
}

Statement::~Statement() = default;
Statement::Statement(Statement&&) noexcept = default;

int Statement::parameterCount() const
{
    return int(d->bound.size());
}

namespace {
Bound& slot(std::vector<Bound>& bound, int index)
{
    if (index < 0 || index >= int(bound.size()))
        throw DbError(QStringLiteral("Parameter %1 does not exist.").arg(index));
    return bound[size_t(index)];
}
} // namespace

Statement& Statement::setNull(int index)
{
    slot(d->bound, index) = Bound{Bound::Kind::Null};
    return *this;
}

Statement& Statement::setInt(int index, std::optional<qint64> value)
{
    if (!value)
        return setNull(index);
    Bound b{Bound::Kind::Int};
    b.i = *value;
    slot(d->bound, index) = b;
    return *this;
}

Statement& Statement::setDouble(int index, std::optional<double> value)
{
    if (!value)
        return setNull(index);
    Bound b{Bound::Kind::Double};
    b.d = *value;
    slot(d->bound, index) = b;
    return *this;
}

Statement& Statement::setText(int index, const std::optional<QString>& value)
{
    if (!value)
        return setNull(index);
    Bound b{Bound::Kind::Text};
    b.bytes = value->toUtf8();
    // The longest text a parameter carries; a longer one is refused, never cut.
    if (b.bytes.size() > 32765)
        throw DbError(QStringLiteral("Parameter %1 is a text of %2 bytes, longer than a statement takes.")
                          .arg(index)
                          .arg(b.bytes.size()));
    slot(d->bound, index) = b;
    return *this;
}

Statement& Statement::setDate(int index, const std::optional<QDate>& value)
{
    if (!value || !value->isValid())
        return setNull(index);
    return setDateTime(index, QDateTime(*value, QTime(0, 0)));
}

Statement& Statement::setDateTime(int index, const std::optional<QDateTime>& value)
{
    if (!value || !value->isValid())
        return setNull(index);
    Bound b{Bound::Kind::Timestamp};
    b.ts = toTimestamp(*value);
    slot(d->bound, index) = b;
    return *this;
}

Statement& Statement::setBlob(int index, const std::optional<QByteArray>& value)
{
    if (!value)
        return setNull(index);
    Bound b{Bound::Kind::Blob};
    b.bytes = *value;
    slot(d->bound, index) = b;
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
        return setInt(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return setDouble(index, value.toDouble());
    case QMetaType::QString:
        return setText(index, value.toString());
    case QMetaType::QDate:
        return setDate(index, value.toDate());
    case QMetaType::QDateTime:
        return setDateTime(index, value.toDateTime());
    case QMetaType::QByteArray:
        return setBlob(index, value.toByteArray());
    default:
        break;
    }
    throw DbError(QStringLiteral("Parameter %1 has a type that cannot be bound (%2).")
                      .arg(index)
                      .arg(QString::fromLatin1(value.typeName())));
}

Statement& Statement::bindAll(const QVariantList& values)
{
    if (values.size() != qsizetype(d->bound.size()))
        throw DbError(QStringLiteral("The statement takes %1 parameters, %2 given.")
                          .arg(d->bound.size())
                          .arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        setValue(i, values[i]);
    return *this;
}

void Statement::execute()
{
    d->closeCursor();
    d->singletonDone = false;

    // Input message shaped by the bound values; the engine converts to the columns' types.
    Firebird::IMessageMetadata* inMeta = nullptr;
    std::vector<unsigned char> inBuffer;
    const unsigned count = unsigned(d->bound.size());
    if (count > 0) {
        auto* builder = call([&](auto* s) { return d->inMeta->getBuilder(s); });
        try {
            for (unsigned i = 0; i < count; ++i) {
                const Bound& b = d->bound[i];
                if (b.kind == Bound::Kind::Unset)
                    throw DbError(QStringLiteral("Parameter %1 is not bound.").arg(i));
                call([&](auto* s) {
                    switch (b.kind) {
                    case Bound::Kind::Int:
                        setFixedType(builder, s, i, SQL_INT64, sizeof(qint64));
                        break;
                    case Bound::Kind::Double:
                        setFixedType(builder, s, i, SQL_DOUBLE, sizeof(double));
                        break;
                    case Bound::Kind::Text:
                        // UTF-8 lengths are whole characters of up to four bytes.
                        builder->setType(s, i, SQL_VARYING + 1);
                        builder->setCharSet(s, i, kCharSetUtf8);
                        builder->setLength(s, i,
                                           unsigned(std::max<qsizetype>(4, (b.bytes.size() + 3) / 4 * 4)));
                        break;
                    case Bound::Kind::Timestamp:
                        setFixedType(builder, s, i, SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
                        break;
                    case Bound::Kind::Blob:
                        setFixedType(builder, s, i, SQL_BLOB, sizeof(ISC_QUAD));
                        builder->setSubType(s, i, 0);
                        builder->setCharSet(s, i, kCharSetOctets);
                        break;
                    default:
                        break; // NULL keeps the parameter's own type
                    }
                });
            }
            inMeta = call([&](auto* s) { return builder->getMetadata(s); });
        } catch (...) {
            builder->release();
            throw;
        }
        builder->release();
    }
    std::unique_ptr<Firebird::IMessageMetadata, void (*)(Firebird::IMessageMetadata*)> inGuard(
        inMeta, [](Firebird::IMessageMetadata* m) {
            if (m)
                m->release();
        });
    if (inMeta) {
        inBuffer.assign(call([&](auto* s) { return inMeta->getMessageLength(s); }), 0);
        for (unsigned i = 0; i < count; ++i) {
            const Bound& b = d->bound[i];
            unsigned offset = 0, nullOffset = 0;
            call([&](auto* s) {
                offset = inMeta->getOffset(s, i);
                nullOffset = inMeta->getNullOffset(s, i);
            });
            short nullFlag = b.kind == Bound::Kind::Null ? -1 : 0;
            std::memcpy(&inBuffer[nullOffset], &nullFlag, sizeof nullFlag);
            unsigned char* p = &inBuffer[offset];
            switch (b.kind) {
            case Bound::Kind::Int:
                std::memcpy(p, &b.i, sizeof b.i);
                break;
            case Bound::Kind::Double:
                std::memcpy(p, &b.d, sizeof b.d);
                break;
            case Bound::Kind::Text: {
                const unsigned short len = static_cast<unsigned short>(b.bytes.size());
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + sizeof len, b.bytes.constData(), len);
                break;
            }
            case Bound::Kind::Timestamp:
                std::memcpy(p, &b.ts, sizeof b.ts);
                break;
            case Bound::Kind::Blob: {
                const ISC_QUAD id = d->writeBlob(b.bytes);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            default:
                break;
            }
        }
    }

    Firebird::ITransaction* tra = d->transaction->handle();
    if (!tra)
        throw DbError(QStringLiteral("The transaction is no longer active."));
    if (d->statementType == isc_info_sql_stmt_select ||
        d->statementType == isc_info_sql_stmt_select_for_upd) {
        d->cursor = call([&](auto* s) {
            return d->statement->openCursor(s, tra, inMeta, inBuffer.empty() ? nullptr : inBuffer.data(),
                                            d->outMeta, 0);
        });
        return;
    }
    call([&](auto* s) {
        d->statement->execute(s, tra, inMeta, inBuffer.empty() ? nullptr : inBuffer.data(), d->outMeta,
                              d->outMeta ? d->outBuffer.data() : nullptr);
    });
    // RETURNING and procedures give their one row at once.
    d->hasRow = d->outMeta != nullptr;
}

bool Statement::fetch()
{
    if (!d->cursor) {
        // A singleton row is current after execute(); the next fetch ends it.
        if (d->hasRow && !d->singletonDone) {
            d->singletonDone = true;
            return true;
        }
        d->hasRow = false;
        return false;
    }
    const int rc = call([&](auto* s) { return d->cursor->fetchNext(s, d->outBuffer.data()); });
    d->hasRow = rc == Firebird::IStatus::RESULT_OK;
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
        if (d->names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Statement::isNull(int column) const
{
    return d->isNull(d->column(column));
}

QVariant Statement::value(int index) const
{
    const Column& c = d->column(index);
    if (d->isNull(c))
        return {};
    const unsigned char* p = &d->outBuffer[c.offset];
    switch (c.type) {
    case SQL_INT64: {
        qint64 v;
        std::memcpy(&v, p, sizeof v);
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
        return QTime(int(h), int(m), int(s), int(f / 10));
    }
    case SQL_BOOLEAN:
        return QVariant(*p != 0);
    case SQL_BLOB: {
        const QByteArray bytes = d->readBlob(c);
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
    for (int i = 0; i < columnCount(); ++i)
        out << value(i);
    return out;
}

std::optional<qint64> Statement::getInt(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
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
    return v.toString();
}

std::optional<QDate> Statement::getDate(int column) const
{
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
    return v.toByteArray();
}

QStringList numberRepeatedNames(const QStringList& names)
{
    QSet<QString> taken;
    for (const QString& n : names)
        taken.insert(n.toUpper());
    QSet<QString> used;
    QStringList out;
    for (const QString& n : names) {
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

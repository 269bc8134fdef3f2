/*
 * Reads rows again by the key and version remembered for them. The text helpers build a statement
 * that takes a chunk of keys as one octet parameter; IdentityChunks runs it, matches the rows back
 * to their identities and drops those whose version differs. ListedRowsReader walks a whole list
 * this way, queueing the rows of a chunk until next hands them out.
 */
#include "core/data/row_identity.h"

#include "core/data/row_identities.h"
#include <QHash>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/transaction.h"

RowIdentity identityOf(const QVariantList& row)
{
    // A row of fewer than two values yields an empty key, which fails the size check below before
    // row.last() is reached.
    const QByteArray key = row.size() >= 2 ? row[row.size() - 2].toByteArray() : QByteArray();
    if (key.size() != int(sizeof(quint64)) || row.last().isNull())
        throw DbError(QStringLiteral("A list row has no key of its table."));
    RowIdentity identity;
    // Copied byte for byte, so the number has the machine's own byte order; keyBytes turns it back
    // into the same eight bytes.
    std::memcpy(&identity.key, key.constData(), sizeof identity.key);
    identity.version = row.last().toLongLong();
    return identity;
}

QByteArray keyBytes(quint64 key)
{
    return QByteArray(reinterpret_cast<const char*>(&key), sizeof key);
}

// With 24 bytes of keys the first row takes bytes 1 to 8, the steps from I = 1 and I = 2 take 9 to
// 16 and 17 to 24, and at I = 3 the test 24 < 24 ends the recursion. The parameter is as wide as a
// full chunk, 256 * 8 = 2048 bytes.
QString listedKeysWith()
{
    // The keys' text carries itself along the recursion, a key taken off at each step.
    static const QString with =
        QStringLiteral("with recursive LISTED_KEYS (I, KEYS, DBK) as (select 1, T.KEYS, "
                       "substring(T.KEYS from 1 for 8) from (select cast(? as varchar(%1) character "
                       "set octets) KEYS from RDB$DATABASE) T union all select LK.I + 1, LK.KEYS, "
                       "substring(LK.KEYS from LK.I * 8 + 1 for 8) from LISTED_KEYS LK where LK.I * 8 < "
                       "octet_length(LK.KEYS)) ")
            .arg(IdentityChunks::kRows * 8);
    return with;
}

QString listedKeysFrom(const QString& from)
{
    const QString keyword = QStringLiteral(" from ");
    // The match is exact, leading blank and lower case included, since mid below cuts off just
    // that many characters.
    if (!from.startsWith(keyword))
        throw DbError(QStringLiteral("Not a from clause: ") + from);
    return QStringLiteral(" from LISTED_KEYS cross join ") + from.mid(keyword.size());
}

QString listedKeyCondition(const QString& keyColumn)
{
    return keyColumn + QStringLiteral(" = LISTED_KEYS.DBK");
}

QString byListedKeys(const QString& columns, const QString& from, const QString& keyColumn)
{
    return listedKeysWith() + columns + listedKeysFrom(from) + QStringLiteral(" where ") +
           listedKeyCondition(keyColumn);
}

IdentityChunks::IdentityChunks(Transaction& transaction, const QString& text) : m_statement(transaction, text)
{
}

std::vector<QList<QVariantList>> IdentityChunks::read(std::span<const RowIdentity> identities)
{
    std::vector<QList<QVariantList>> out(identities.size());
    if (identities.empty())
        return out;
    QByteArray keys;
    keys.reserve(qsizetype(identities.size() * sizeof(quint64)));
    // The parameter holds kRows keys at most; identities past that are not asked for and their
    // lists stay empty.
    for (const RowIdentity& identity : identities.first(std::min(identities.size(), size_t(kRows))))
        keys += keyBytes(identity.key);
    m_statement.setOctets(0, keys);
    m_statement.execute();
    // Leads from a key to its place in the result, as rows come in the statement's order; for a
    // repeated key the last place wins.
    QHash<quint64, size_t> at;
    for (size_t i = 0; i < identities.size(); ++i)
        at.insert(identities[i].key, i);
    while (m_statement.fetch()) {
        QVariantList row = m_statement.row();
        const RowIdentity found = identityOf(row);
        const auto i = at.constFind(found.key);
        if (i != at.cend() && identities[*i].version == found.version)
            out[*i].append(std::move(row));
    }
    return out;
}

struct ListedRowsReader::State {
    State(Database& database, std::shared_ptr<const RowIdentities> all, const QString& text)
        : identities(std::move(all)), transaction(database, TransactionOptions::readOnly())
    {
        chunks.emplace(transaction, text);
        columns = chunks->columns().mid(0, chunks->columns().size() - 2);
    }

    std::shared_ptr<const RowIdentities> identities;
    // Declared before chunks and so destroyed after it, as the statement must not outlive its
    // transaction.
    Transaction transaction;
    std::optional<IdentityChunks> chunks;
    QStringList columns;
    size_t next = 0;               // the first identity not read yet
    std::deque<QVariantList> rows; // read, not handed out yet
};

ListedRowsReader::ListedRowsReader(Database& database, std::shared_ptr<const RowIdentities> identities,
                                   const QString& text)
    : d(std::make_unique<State>(database, std::move(identities), text))
{
}

ListedRowsReader::~ListedRowsReader() = default;

QStringList ListedRowsReader::columns() const
{
    return d->columns;
}

bool ListedRowsReader::next(QVariantList& row)
{
    // Goes on past chunks that give no rows, so an empty queue afterwards means the end of the
    // list. 600 identities are read as 256, 256 and 88.
    while (d->rows.empty() && d->next < d->identities->size()) {
        const size_t count = std::min(size_t(IdentityChunks::kRows), d->identities->size() - d->next);
        const std::vector<QList<QVariantList>> read = d->chunks->read(d->identities->slice(d->next, count));
        d->next += count;
        for (const QList<QVariantList>& ofRow : read)
            for (const QVariantList& r : ofRow)
                d->rows.push_back(r.mid(0, r.size() - 2));
    }
    if (d->rows.empty())
        return false;
    row = std::move(d->rows.front());
    d->rows.pop_front();
    return true;
}

/*
 * Deletes listed rows in chunks within one write transaction, then reads their keys once more so
 * that the engine clears away the old versions. The order is fixed: deleteNext until it answers
 * false, commit, then cleanUpNext until it answers false; a step taken too early, or a delete
 * after the commit, throws DbError. deleteNext notes the key and card of each row that really
 * went, and cleanUpNext sorts these notes and works through them. m_tried and m_cleanedUp hold the
 * position in each pass.
 */
#include "core/data/identity_delete.h"

#include <algorithm>
#include <cstring>

#include "core/db/database.h"
#include "core/db/db_error.h"

namespace {

constexpr int kChunk = IdentityDelete::kChunk;

// A chunk of rows a statement: over a server one round trip deletes a page of them. The keys go
// as one parameter of octets, the versions as one of 16 digits each (the dialect has no 64-bit
// integer; a transaction number is exact in a double). Each row deleted comes back with its key
// and the returned column.
QString deleteText(const QString& table, const QString& returned)
{
    // The block cuts both parameters by position: for I = 2 the key is octets 17 to 24 and the
    // version characters 33 to 48. A row that is gone or has another version leaves row_count at 0
    // and is not returned.
    return QStringLiteral(
               "execute block (KEYS varchar(%1) character set octets = ?, VERSIONS varchar(%2) = ?) "
               "returns (DBK char(8) character set octets, RETURNED varchar(40)) as declare I "
               "integer = 0; declare N integer; begin N = octet_length(KEYS) / 8; while (I < N) do "
               "begin DBK = substring(:KEYS from :I * 8 + 1 for 8); delete from %3 where "
               "RDB$DB_KEY = :DBK and RDB$RECORD_VERSION = cast(substring(:VERSIONS from :I * 16 + "
               "1 for 16) as double precision) returning %4 into :RETURNED; if (row_count > 0) "
               "then suspend; I = I + 1; end end")
        .arg(kChunk * 8)
        .arg(kChunk * 16)
        .arg(SqlName::identifier(table), SqlName::identifier(returned));
}

void bindChunk(Statement& remove, std::span<const RowIdentity> chunk)
{
    QByteArray keys;
    QByteArray versions;
    // Both texts must grow in step, 8 octets and 16 digits an identity, or the block would pair a
    // key with another row's version. Version 12345 goes as 0000000000012345. A short last chunk
    // needs no filling, since the block counts its rows from the length of KEYS.
    for (const RowIdentity& identity : chunk) {
        keys += keyBytes(identity.key);
        versions += QByteArray::number(identity.version).rightJustified(16, '0');
    }
    remove.setOctets(0, keys).setText(1, QString::fromLatin1(versions));
}

} // namespace

IdentityDelete::IdentityDelete(Database& database, const SqlName::TableColumn& card,
                               std::shared_ptr<const RowIdentities> identities)
    : m_database(database), m_table(card.table()), m_identities(std::move(identities))
{
    m_transaction.emplace(database, TransactionOptions::write());
    m_delete = std::make_unique<Statement>(*m_transaction, deleteText(card.table(), card.column()));
}

IdentityDelete::~IdentityDelete()
{
    // The statements go before their transactions; one not committed rolls back.
    m_delete.reset();
    m_visit.reset();
}

bool IdentityDelete::deleteNext()
{
    if (m_committed)
        throw DbError(QStringLiteral("The delete is committed."));
    if (m_tried < m_identities->size()) {
        const size_t count = std::min<size_t>(kChunk, m_identities->size() - m_tried);
        bindChunk(*m_delete, m_identities->slice(m_tried, count));
        m_delete->execute();
        while (m_delete->fetch()) {
            Deleted row;
            const QByteArray key = m_delete->value(0).toByteArray();
            std::memcpy(&row.key, key.constData(), std::min<size_t>(sizeof row.key, size_t(key.size())));
            // A null card is taken as empty text, so rows without a card share one number.
            const QString card = m_delete->getText(1).value_or(QString());
            const auto known = m_cardNumbers.constFind(card);
            // Each card text is stored once and rows carry only its number: cards A, B, A give 0,
            // 1, 0.
            if (known != m_cardNumbers.cend()) {
                row.card = *known;
            } else {
                row.card = quint32(m_cards.size());
                m_cardNumbers.insert(card, row.card);
                m_cards << card;
            }
            m_deleted.push_back(row);
            ++m_deletedRows;
        }
        // The position moves only after the whole chunk has been read, so if a statement fails,
        // commit still finds identities left and refuses.
        m_tried += count;
    }
    return m_tried < m_identities->size();
}

void IdentityDelete::commit()
{
    if (m_tried < m_identities->size())
        throw DbError(QStringLiteral("Not every chunk of the delete is deleted."));
    // The statement goes before its transaction ends.
    m_delete.reset();
    m_transaction->commit();
    m_committed = true;
}

bool IdentityDelete::cleanUpNext()
{
    if (!m_committed)
        throw DbError(QStringLiteral("The delete is not committed."));
    if (m_cleanUpDone)
        return false;
    if (!m_visit) {
        // By card, and by key within a card.
        std::vector<quint32> rank(size_t(m_cards.size()));
        {
            std::vector<quint32> byText(rank.size());
            for (quint32 i = 0; i < byText.size(); ++i)
                byText[i] = i;
            std::sort(byText.begin(), byText.end(),
                      [&](quint32 a, quint32 b) { return m_cards[a] < m_cards[b]; });
            // This turns the sorted order into a rank for each card number, so that rows are
            // compared by number instead of text. Cards "30", "10", "20" sort as 1, 2, 0 and get
            // the ranks 2, 0, 1.
            for (quint32 r = 0; r < byText.size(); ++r)
                rank[byText[r]] = r;
        }
        std::sort(m_deleted.begin(), m_deleted.end(), [&](const Deleted& a, const Deleted& b) {
            return rank[a.card] != rank[b.card] ? rank[a.card] < rank[b.card] : a.key < b.key;
        });
        // The sort was the last use of the card texts.
        m_cards.clear();
        m_cardNumbers.clear();
        // Read committed: it keeps no snapshot that would hold the old versions back.
        m_visiting.emplace(m_database, TransactionOptions::readOnly());
        m_visit = std::make_unique<Statement>(
            *m_visiting, listedKeysWith() + QStringLiteral("select count(*)") +
                             listedKeysFrom(QStringLiteral(" from ") + SqlName::identifier(m_table) +
                                            QStringLiteral(" T")) +
                             QStringLiteral(" where ") + listedKeyCondition(QStringLiteral("T.RDB$DB_KEY")));
    }
    if (m_cleanedUp < m_deleted.size()) {
        const size_t count = std::min<size_t>(kChunk, m_deleted.size() - m_cleanedUp);
        QByteArray keys;
        for (size_t i = m_cleanedUp; i < m_cleanedUp + count; ++i)
            keys += keyBytes(m_deleted[i].key);
        m_visit->setOctets(0, keys);
        m_visit->execute();
        // The count itself is not needed; fetching to the end makes the engine visit the rows, and
        // counting spares sending them back.
        while (m_visit->fetch()) {
        }
        m_cleanedUp += count;
    }
    if (m_cleanedUp < m_deleted.size())
        return true;
    m_visit.reset();
    m_visiting->commit();
    m_deleted = {};
    // m_visit is null again here, so without this flag a further call would set up a new visit.
    // m_cleanedUp keeps its final value for the progress display.
    m_cleanUpDone = true;
    return false;
}

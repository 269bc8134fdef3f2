#include "core/data/list_rows.h"

#include <algorithm>
#include <cstring>

#include "core/db/db_error.h"

namespace {

quint64 packedKey(const QVariant& value)
{
    const QByteArray key = value.toByteArray();
    if (key.size() != int(sizeof(quint64)))
        throw DbError(QStringLiteral("A list row has no key of its table."));
    quint64 packed;
    std::memcpy(&packed, key.constData(), sizeof packed);
    return packed;
}

QByteArray keyBytes(quint64 packed)
{
    return QByteArray(reinterpret_cast<const char*>(&packed), sizeof packed);
}

} // namespace

ListRows::ListRows() = default;
ListRows::~ListRows() = default;
ListRows::ListRows(ListRows&&) noexcept = default;
ListRows& ListRows::operator=(ListRows&&) noexcept = default;

ListRows::ListRows(std::unique_ptr<ListCursor> cursor) : m_cursor(std::move(cursor))
{
    readMore();
}

int ListRows::readMore()
{
    if (!canReadMore())
        return 0;
    const int first = count();
    // The last page may be short: it is filled up first, so that pages stay aligned.
    if (first % kPageRows != 0) {
        if (!row(first - 1))
            return 0;
        Page& last = m_pages.back();
        const QList<QVariantList> more = m_cursor->next(kPageRows - first % kPageRows);
        for (const QVariantList& r : more) {
            m_keys.push_back(packedKey(r.last()));
            last.rows.append(r);
        }
        return int(more.size());
    }
    Page page{first / kPageRows, m_cursor->next(kPageRows)};
    for (const QVariantList& r : page.rows)
        m_keys.push_back(packedKey(r.last()));
    const int read = int(page.rows.size());
    if (read > 0)
        keep(std::move(page));
    return read;
}

const QVariantList* ListRows::row(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    const int number = index / kPageRows;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].number == number) {
            if (i + 1 != m_pages.size())
                std::rotate(m_pages.begin() + qsizetype(i), m_pages.begin() + qsizetype(i) + 1,
                            m_pages.end());
            return &m_pages.back().rows[index % kPageRows];
        }
    }
    Page page{number, {}};
    const int end = std::min(count(), (number + 1) * kPageRows);
    for (int r = number * kPageRows; r < end; ++r) {
        QVariantList again = m_cursor->rowByKey(keyBytes(m_keys[size_t(r)]));
        // The snapshot holds every row it listed; an empty row only if that fails.
        page.rows.append(again);
    }
    return &keep(std::move(page)).rows[index % kPageRows];
}

ListRows::Page& ListRows::keep(Page page)
{
    if (int(m_pages.size()) >= kKeptPages)
        m_pages.erase(m_pages.begin());
    m_pages.push_back(std::move(page));
    return m_pages.back();
}

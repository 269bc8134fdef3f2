/*
 * Hands out a cursor's rows page by page and keeps the last used pages in m_pages, the most recent
 * at the back. m_count is what was handed out and may lag behind the cursor's rowsRead when
 * identities were read ahead. readMore first catches up with those rows and only then fetches new
 * ones, while row loads a missing page through rowsAt.
 */
#include "core/data/list_rows.h"

#include <algorithm>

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
    // With 300 rows handed out, 212 are wanted, which ends the page at 512.
    const int first = count();
    // Up to the end of the page, so that pages stay aligned.
    const int wanted = kPageRows - first % kPageRows;
    // Rows whose identities are read already come as their page is read again.
    if (first < m_cursor->rowsRead()) {
        const int read = std::min(wanted, m_cursor->rowsRead() - first);
        m_count += read;
        return read;
    }
    if (first % kPageRows != 0) {
        // Asking for the last row handed out brings its page, complete up to count(), to the back,
        // so the new rows continue it without a gap.
        if (!row(first - 1))
            return 0;
        Page& last = m_pages.back();
        const QList<QVariantList> more = m_cursor->next(wanted);
        last.rows.append(more);
        m_count += int(more.size());
        return int(more.size());
    }
    Page page{first / kPageRows, m_cursor->next(kPageRows)};
    const int read = int(page.rows.size());
    m_count += read;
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
        if (m_pages[i].number != number)
            continue;
        // A page kept before more of its rows were handed out is read again whole.
        if (index % kPageRows >= m_pages[i].rows.size()) {
            m_pages.erase(m_pages.begin() + qsizetype(i));
            break;
        }
        // Moves the page to the back and keeps the order of the others, which decides what keep
        // drops next.
        if (i + 1 != m_pages.size())
            std::rotate(m_pages.begin() + qsizetype(i), m_pages.begin() + qsizetype(i) + 1, m_pages.end());
        return &m_pages.back().rows[index % kPageRows];
    }
    const int first = number * kPageRows;
    // Cut at count(), so a page never holds rows not yet handed out, which readMore would append
    // twice.
    Page page{number, m_cursor->rowsAt(first, std::min(count(), first + kPageRows) - first)};
    return &keep(std::move(page)).rows[index % kPageRows];
}

bool ListRows::holds(int index) const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [&](const Page& page) {
        return page.number == index / kPageRows && index % kPageRows < page.rows.size();
    });
}

ListRows::Page& ListRows::keep(Page page)
{
    if (int(m_pages.size()) >= kKeptPages)
        m_pages.erase(m_pages.begin());
    m_pages.push_back(std::move(page));
    return m_pages.back();
}

#pragma once

#include <QList>
#include <QVariantList>

#include <memory>
#include <vector>

#include "core/data/list_cursor.h"

// The rows of a ListCursor as a grid shows them: the key of every row read so far, and the
// rows of the few pages last used. A page that was let go is read again by its keys, from the
// same snapshot, so a list of a million rows holds little more than what is on the screen.
class ListRows {
public:
    static constexpr int kPageRows = 256;
    static constexpr int kKeptPages = 8;

    ListRows();
    ~ListRows();
    // Reads the first page.
    explicit ListRows(std::unique_ptr<ListCursor> cursor);
    ListRows(ListRows&&) noexcept;
    ListRows& operator=(ListRows&&) noexcept;

    int count() const { return int(m_keys.size()); }
    bool canReadMore() const { return m_cursor && !m_cursor->atEnd(); }
    // Reads the next page; answers how many rows came.
    int readMore();
    // The row at the index (read again when its page was let go); null outside the rows.
    const QVariantList* row(int index);
    // Pages held now.
    int keptPages() const { return int(m_pages.size()); }
    // The list's cursor and snapshot; null for no list.
    ListCursor* cursor() const { return m_cursor.get(); }

private:
    struct Page {
        int number = 0;
        QList<QVariantList> rows;
    };
    Page& keep(Page page);

    std::unique_ptr<ListCursor> m_cursor;
    std::vector<quint64> m_keys;
    std::vector<Page> m_pages; // the most recently used last
};

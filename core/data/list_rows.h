#pragma once

#include <QList>
#include <QVariantList>

#include <memory>
#include <vector>

#include "core/data/list_cursor.h"

// The rows of a ListCursor as a grid shows them: the rows of the few pages last used, the
// cursor keeping every row's identity. A page that was let go is read again by its keys in one
// statement, so a list of a million rows holds little more than what is on the screen.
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

    // The rows handed to the grid so far.
    int count() const { return m_count; }
    bool canReadMore() const { return m_cursor && (m_count < m_cursor->rowsRead() || !m_cursor->atEnd()); }
    // Hands the grid the rest of the page (reading it when the cursor has not); answers how
    // many rows came.
    int readMore();
    // The row at the index (read again when its page was let go); null outside the rows, empty
    // for a row no longer as listed.
    const QVariantList* row(int index);
    // Whether the row is held now, read without the database.
    bool holds(int index) const;
    // Pages held now.
    int keptPages() const { return int(m_pages.size()); }
    // Every page is read again by its keys when next asked for.
    void dropPages() { m_pages.clear(); }
    // The list's cursor and snapshot; null for no list.
    ListCursor* cursor() const { return m_cursor.get(); }

private:
    struct Page {
        int number = 0;
        QList<QVariantList> rows;
    };
    Page& keep(Page page);

    std::unique_ptr<ListCursor> m_cursor;
    int m_count = 0;
    std::vector<Page> m_pages; // the most recently used last
};

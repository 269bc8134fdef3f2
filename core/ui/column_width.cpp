/*
 * Measures the widest of the given texts in the view's font, adds the room a cell takes around it,
 * and widens the result to the header's size hint when the header shows.
 */
#include "core/ui/column_width.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace {

// Null for a view that is neither table nor tree; the texts alone then decide the width.
const QHeaderView* headerOf(const QAbstractItemView& view)
{
    if (const auto* grid = qobject_cast<const QTableView*>(&view))
        return grid->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->header();
    return nullptr;
}

} // namespace

int columnWidthFor(const QAbstractItemView& view, int column, const QStringList& texts, bool bold)
{
    QFont font = view.font();
    font.setBold(bold);
    const QFontMetrics metrics(font);
    int text = 0;
    for (const QString& t : texts)
        text = std::max(text, metrics.horizontalAdvance(t));
    // The item view's text margin on both sides, and a grid line.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // With a focus margin of 2, margin is 3 and a text of 40 pixels needs 40 + 6 + 2 = 48.
    int width = text + 2 * margin + 2;
    const QHeaderView* header = headerOf(view);
    if (header && !header->isHidden())
        width = std::max(width, header->sectionSizeHint(column));
    return width;
}

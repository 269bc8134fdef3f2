#pragma once

#include <QStringList>

class QAbstractItemView;

// The width a column of a grid or a tree needs to show each of the texts whole in its cells,
// in the view's font or in bold, and its caption whole when the header shows. Neither is
// elided then.
//
//     grid->horizontalHeader()->resizeSection(3, columnWidthFor(*grid, 3, {"30 Eyl 2026 Çrş"}));
int columnWidthFor(const QAbstractItemView& view, int column, const QStringList& texts, bool bold = false);

/*
 * Rewrites the display text of three detail columns on its way from the file system model to the
 * view, and fits the column widths to those texts. Other roles, names and the size cell of a
 * folder pass through unchanged, as does everything when the source is not a QFileSystemModel.
 */
#include "core/ui/turkish_file_list.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

#include "core/platform/turkish_format.h"
#include "core/ui/column_width.h"

namespace {
// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;
} // namespace

QVariant TurkishFileList::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file model knows only its own indexes, so the proxy's index is translated before it is
    // asked about the file.
    const QModelIndex file = mapToSource(index);
    if (file.column() == kDateColumn) {
        const QDateTime modified = files->lastModified(file);
        return TurkishFormat::shortDate(modified.date()) + u' ' +
               modified.time().toString(QStringLiteral("HH:mm"));
    }
    if (file.column() == kSizeColumn && !files->isDir(file))
        return TurkishFormat::locale().formattedDataSize(files->size(file));
    if (file.column() == kTypeColumn && files->isDir(file))
        return QStringLiteral("Klasör");
    return QIdentityProxyModel::data(index, role);
}

void TurkishFileList::showWhole(QTreeView& view)
{
    const std::pair<int, QString> widest[] = {{kSizeColumn, QStringLiteral("1.023,99 KiB")},
                                              {kTypeColumn, QStringLiteral("düz metin belgesi")},
                                              {kDateColumn, QStringLiteral("00.00.0000 00:00")}};
    QHeaderView* header = view.header();
    int others = 0;
    // Sections only grow here: one already wider than its sample text keeps its width, and others
    // sums the final widths.
    for (const auto& [column, text] : widest) {
        header->resizeSection(column,
                              std::max(header->sectionSize(column), columnWidthFor(view, column, {text})));
        others += header->sectionSize(column);
    }
    // The names give up what the others took, down to a name of some length.
    const int room = view.width() - 2 * view.frameWidth() - view.verticalScrollBar()->sizeHint().width();
    // With a room of 600 and others at 380 the names may keep 220; if the sample name needs 250,
    // 250 wins and the columns exceed the room.
    const int names = std::max(room - others, columnWidthFor(view, 0, {QStringLiteral("Tulvanex_2026.gbk")}));
    header->resizeSection(0, std::min(header->sectionSize(0), names));
}

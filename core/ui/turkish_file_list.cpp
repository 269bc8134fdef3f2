#include "core/ui/turkish_file_list.h"

#include <QFileSystemModel>

#include "core/platform/turkish_format.h"

namespace {
// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;
} // namespace

QVariant TurkishFileList::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    if (file.column() == kDateColumn) {
        const QDateTime modified = files->lastModified(file);
        return TurkishFormat::shortDate(modified.date()) + u' ' +
               modified.time().toString(QStringLiteral("HH:mm"));
    }
    if (file.column() == kSizeColumn && !files->isDir(file))
        return TurkishFormat::locale().formattedDataSize(files->size(file));
    return QIdentityProxyModel::data(index, role);
}

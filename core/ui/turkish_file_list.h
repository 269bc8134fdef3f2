#pragma once

#include <QIdentityProxyModel>

class QTreeView;

// A file dialog's list with the dates and sizes of its files in Turkish ("04.12.2026 09:30",
// "1,50 KiB") and its folders as "Klasör": Qt's file system model writes the first in the
// desktop's language, and its Turkish translation lacks the last.
class TurkishFileList : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Widens the dialog's detail view where its columns would cut these texts.
    static void showWhole(QTreeView& view);
};

#pragma once

#include <QIdentityProxyModel>

// A file dialog's list with the dates and sizes of its files in Turkish ("04.12.2026 09:30",
// "1,50 KiB"): Qt's file system model writes them in the desktop's language.
class TurkishFileList : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
